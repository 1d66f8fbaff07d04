#pragma once
// An ammunition box: three shots for the hero. Rained copies vanish after
// their lifetime; placed ones (bossLevel off) stay.
#include "pickups/rained_pickup.h"

namespace jb {

class PlayerMovement;

class bulletsDrop : public RainedPickup {
public:
    static void Register(ComponentRegistry& r);
    Ref<PlayerMovement> playerMovement;

    bulletsDrop() : RainedPickup(6.5f, 0) {}

private:
    void PickedUp() override;
};

}  // namespace jb
