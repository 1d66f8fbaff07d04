#pragma once
// A screw or a nut rained by the run manager: one point of score. Rained
// copies vanish after their lifetime; placed ones (bossLevel off) stay.
#include "pickups/rained_pickup.h"

namespace jb {

class manager;

class drop : public RainedPickup {
public:
    static void Register(ComponentRegistry& r);
    Ref<manager> acces2manager;

    drop() : RainedPickup(3.f, 5.f) {}

private:
    void PickedUp() override;
};

}  // namespace jb
