#pragma once
// An event other objects listen to: bindings written in scene data (a target
// component and one of its methods by name) and listeners added in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/method.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

namespace jb {

class Component;

class Event {
public:
    struct Binding {
        Ref<Component> target;
        std::string method;
        bool hasArgument = false;  // a fixed argument from the data instead of the caller's
        MethodArg argument;
    };

    void Invoke(const MethodArg& arg = {});
    void AddListener(const Lifetime* owner, std::function<void(const MethodArg&)> fn) {
        listeners_.Connect(owner, std::move(fn));
    }
    void RemoveListeners(const Lifetime& owner) { listeners_.DisconnectAll(owner); }
    void AddBinding(Binding b) { bindings.push_back(std::move(b)); }

    std::vector<Binding> bindings;

private:
    Signal<const MethodArg&> listeners_;
};

}  // namespace jb
