#pragma once
// A zone that sets something off when the hero (or, with `byShot`, his shot)
// enters it: it switches `target` on, sends its body off at `launch`, and calls
// `method` on it (a door switch's "openDoor"). Fires once.
#include <string>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace jb {

class ComponentRegistry;

class TouchTrigger : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> target;
    std::string method;
    Vector2 launch;  // zero: the body is left as it is
    bool byShot = false;
    bool fired = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    void Fire();
};

}  // namespace jb
