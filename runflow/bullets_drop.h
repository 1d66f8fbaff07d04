#pragma once
// An ammunition box: three shots for the hero. Rained copies vanish after
// their lifetime; placed ones (bossLevel off) stay.
#include "platform/core/component.h"

namespace jb {

class PlayerMovement;

class bulletsDrop : public Component {
public:
    float startTimeDrop = 6.5f;
    float timeDrop = 0;
    bool bossLevel = true;
    Ref<PlayerMovement> playerMovement;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void DestroyDrop();
};

}  // namespace jb
