/*
 * Asks the engine's clock service first and falls back when it is absent or its function is empty.
 */
#include "platform/core/wall_clock.h"

namespace jb {

std::chrono::system_clock::time_point WallNow(const Engine& engine) {
    const WallClockService* clock = engine.service<WallClockService>();
    return clock && clock->now ? clock->now() : std::chrono::system_clock::now();
}

}  // namespace jb
