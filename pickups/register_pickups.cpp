#include "pickups/register_pickups.h"

#include "pickups/bullets_drop.h"
#include "pickups/drop.h"
#include "pickups/energy_drink.h"

namespace jb {
namespace {

template <class T>
TypeBuilder<T> RegisterPickup(ComponentRegistry& r, const char* name) {
    TypeBuilder<T> b = r.Add<T>(name);
    b.Field("startTimeDrop", &T::startTimeDrop)
        .Field("timeDrop", &T::timeDrop)
        .Field("bossLevel", &T::bossLevel);
    return b;
}

}  // namespace

void RegisterPickupComponents(ComponentRegistry& registry) {
    RegisterPickup<drop>(registry, "drop");
    RegisterPickup<bulletsDrop>(registry, "bulletsDrop");
    RegisterPickup<EnergyDrink>(registry, "EnergyDrink").Field("energy", &EnergyDrink::energy);
}

}  // namespace jb
