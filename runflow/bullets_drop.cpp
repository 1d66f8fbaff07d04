/*
 * Sounds the bullets cue, then gives three shots to the PlayerMovement the engine finds; with none
 * found, only the cue plays.
 */
#include "runflow/bullets_drop.h"

#include "platform/core/engine.h"
#include "player/player_movement.h"
#include "runflow/run_services.h"
#include "vocabulary/sound_cues.h"

namespace jb {

void bulletsDrop::PickedUp() {
    runflow::PlayCue(engine(), cues::Bullets);
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    if (playerMovement) playerMovement->TakeBullets(3);
}

}  // namespace jb
