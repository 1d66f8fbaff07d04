/*
 * Registers the pickup types through their own Register; a new type needs a line here.
 */
#include "pickups/register_pickups.h"

#include "pickups/bullets_drop.h"
#include "pickups/drop.h"
#include "pickups/energy_drink.h"

namespace jb {

void RegisterPickupComponents(ComponentRegistry& r) {
    drop::Register(r);
    bulletsDrop::Register(r);
    EnergyDrink::Register(r);
}

}  // namespace jb
