#pragma once
// The arcade level's sweeping wall: moves along +x at `speed`; the stage
// markers speed it up. It kills the hero it reaches.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;
class Rigidbody2D;

class Barrido : public Component {
public:
    static void Register(ComponentRegistry& r);
    float speed = 0;
    float increaseSpeed = 1;
    Ref<Rigidbody2D> rb;

    void IncreaseSpeed() { speed *= increaseSpeed; }

    void Start() override;
    void Update() override;

private:
    void KillTheHeroItReaches();
    Ref<PlayerMovement> hero_;
};

}  // namespace jb
