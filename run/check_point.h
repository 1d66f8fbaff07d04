#pragma once
// The boss level's stage marker, switched on by the knocked-out chaser:
// half a second inside it (over any number of visits) raises the stage.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Levels;
class PlayerMovement;

class checkPoint : public Component {
public:
    static void Register(ComponentRegistry& r);
    float startTime = 0.5f;
    float time = 0;
    Ref<Levels> levels;
    Ref<PlayerMovement> playerMovement;

    void Start() override;
    void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace jb
