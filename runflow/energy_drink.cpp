/*
 * Heals by passing the negated `energy` as damage, so 15 becomes TakeDamage(-15); without a hero
 * nothing happens.
 */
#include "runflow/energy_drink.h"

#include "platform/core/engine.h"
#include "player/player_movement.h"

namespace jb {

void EnergyDrink::PickedUp() {
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    if (playerMovement) playerMovement->TakeDamage(-energy);
}

}  // namespace jb
