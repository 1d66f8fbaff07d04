#pragma once
// An energy drink: heals the hero by `energy`. Rained copies vanish after
// their lifetime; placed ones (bossLevel off) stay.
#include "platform/core/component.h"

namespace jb {

class PlayerMovement;

class EnergyDrink : public Component {
public:
    float startTimeDrop = 5.5f;
    float timeDrop = 0;
    bool bossLevel = true;
    int energy = 15;
    Ref<PlayerMovement> playerMovement;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void DestroyDrop();
};

}  // namespace jb
