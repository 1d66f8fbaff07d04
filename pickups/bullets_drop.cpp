/*
 * Plays the bullets cue and gives the hero three shots when the base class reports a pick-up.
 */
#include "pickups/bullets_drop.h"

#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/services/service_calls.h"
#include "vocabulary/sound_cues.h"

namespace jb {

void bulletsDrop::PickedUp() {
    services::PlayCue(engine(), cues::Bullets);
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    // Without a PlayerMovement only the cue is played.
    if (playerMovement) playerMovement->TakeBullets(3);
}

void bulletsDrop::Register(ComponentRegistry& r) {
    RegisterRainedPickup<bulletsDrop>(r, "bulletsDrop");
}

}  // namespace jb
