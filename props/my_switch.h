#pragma once
// A switch that releases a door; what fires it is wired in the scene.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class mySwitch : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> switchDone;
    Ref<Rigidbody2D> door;

    void Awake() override;
    void openDoor();
};

}  // namespace jb
