#pragma once
// Fire-and-forget calls to the sound player and the game services. Either
// may be missing from a scene under test; then the call does nothing.
#include <string_view>

#include "platform/core/engine.h"
#include "platform/services/cue_player.h"
#include "platform/services/game_services.h"

namespace jb::services {

using jb::PlayCue;

inline void UnlockAchievement(Engine& engine, AchievementNames id) {
    if (auto* s = engine.service<GameServices>()) s->UnlockAchievement(id);
}

inline void IncrementAchievement(Engine& engine, AchievementNames id, int steps) {
    if (auto* s = engine.service<GameServices>()) s->IncrementAchievement(id, steps);
}

}  // namespace jb::services
