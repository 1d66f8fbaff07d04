#pragma once
// What the hero's shots hurt. Hits on the boxes tagged "evil" and
// "evilCapsule" go to the scene's one shot target, whichever class it is.
#include <concepts>

#include "platform/core/component.h"

namespace jb {

class ShotTarget {
public:
    virtual void TakeDamage(int damage) = 0;

protected:
    ~ShotTarget() = default;
};

// Lets a Ref watch a shot target; every one is also a component.
template <std::same_as<ShotTarget> T>  // exactly: a component class has its own
const Lifetime& lifetimeOf(const T* t) {
    return dynamic_cast<const Component&>(*t).lifetime();
}

}  // namespace jb
