#pragma once
// Sounds by cue name, for game code that must not know who plays them. The
// run's sound player answers; with none in the scene a cue plays nothing.
#include <string_view>

#include "platform/core/request.h"

namespace jb {

struct CuePlayer : Service {
    Request<std::string_view> play;
};

// False when no sound player took the cue.
inline bool PlayCue(Engine& engine, std::string_view cue) {
    auto* cues = engine.service<CuePlayer>();
    return cues && cues->play(cue);
}

}  // namespace jb
