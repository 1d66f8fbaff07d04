#include "platform/core/event.h"

#include "platform/core/component.h"

namespace jb {

void Event::Invoke(const MethodArg& arg) {
    // Copy: a listener may add bindings.
    std::vector<Binding> now = bindings;
    for (Binding& b : now)
        if (Component* c = b.target.get())
            c->CallMethod(b.method, b.hasArgument ? b.argument : arg);
    listeners_.Emit(arg);
}

}  // namespace jb
