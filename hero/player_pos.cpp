/*
 * Reads the saved checkpoint number once at start and moves its own object to the matching
 * checkpoint.
 */
#include "hero/player_pos.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void PlayerPos::Start() {
    number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    // Checkpoint 4 restarts in the arcade run, so only 1 to 3 are placed here.
    const Ref<GameObject>* target = number == 1   ? &checkpoint1
                                    : number == 2 ? &checkpoint2
                                    : number == 3 ? &checkpoint3
                                                  : nullptr;
    // The first test covers numbers outside 1 to 3, the second a checkpoint left unset in the
    // scene. In both cases the object stays where it was placed.
    if (target && *target) transform().setPosition((*target)->transform().position());
}

void PlayerPos::Register(ComponentRegistry& r) {
    r.Add<PlayerPos>("PlayerPos")
        .Field("checkpoint1", &PlayerPos::checkpoint1)
        .Field("checkpoint2", &PlayerPos::checkpoint2)
        .Field("checkpoint3", &PlayerPos::checkpoint3)
        .Field("number", &PlayerPos::number);
}

}  // namespace jb
