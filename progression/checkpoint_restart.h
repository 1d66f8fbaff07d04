#pragma once
// Resumes a run at the checkpoint the preferences hold. The menu knows how
// (which scene, which ad first); the game-over screen asks for it after the
// player buys energy, without knowing the menu.
#include <concepts>

#include "platform/core/component.h"

namespace jb {

class CheckpointRestart {
public:
    virtual void LoadCheckPoint() = 0;

protected:
    ~CheckpointRestart() = default;
};

// Lets a Ref watch it; every one is also a component.
template <std::same_as<CheckpointRestart> T>  // exactly: a component class has its own
const Lifetime& lifetimeOf(const T* r) {
    return dynamic_cast<const Component&>(*r).lifetime();
}

}  // namespace jb
