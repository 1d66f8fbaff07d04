/*
 * Heals the hero when the base class reports a pick-up.
 */
#include "pickups/energy_drink.h"

#include "hero/player_movement.h"
#include "platform/core/engine.h"

namespace jb {

void EnergyDrink::PickedUp() {
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    // Healing is negative damage: an energy of 15 calls TakeDamage(-15).
    if (playerMovement) playerMovement->TakeDamage(-energy);
}

void EnergyDrink::Register(ComponentRegistry& r) {
    RegisterRainedPickup<EnergyDrink>(r, "EnergyDrink").Field("energy", &EnergyDrink::energy);
}

}  // namespace jb
