#pragma once
// The end of a run, asked for by whatever ends it (the hero's death, the kill
// zone, the last stage); the scene's run manager answers.
#include "platform/core/request.h"

namespace jb {

struct RunEnd : Service {
    Request<> end;
};

inline void EndRun(Engine& engine) {
    if (auto* run = engine.service<RunEnd>()) run->end();
}

}  // namespace jb
