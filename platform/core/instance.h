#pragma once
// The class-wide instance of a component that lives for the whole run: the
// first copy registers itself and survives scene loads, any later copy
// removes its own object at the end of the frame.
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace jb {

// Call on creation. False for a later copy, which is then on its way out.
template <class T>
bool ClaimInstance(T*& slot, T* self) {
    if (slot && slot != self) {
        self->engine().Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    self->engine().DontDestroyOnLoad(self->gameObject());
    return true;
}

// Call on destruction, so the next run (or test) starts clean.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace jb
