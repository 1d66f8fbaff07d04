#pragma once
// An energy drink: heals the hero by `energy`. Rained copies vanish after
// their lifetime; placed ones (bossLevel off) stay.
#include "pickups/rained_pickup.h"

namespace jb {

class PlayerMovement;

class EnergyDrink : public RainedPickup {
public:
    static void Register(ComponentRegistry& r);
    int energy = 15;
    Ref<PlayerMovement> playerMovement;

    EnergyDrink() : RainedPickup(5.5f, 25.f) {}

private:
    void PickedUp() override;
};

}  // namespace jb
