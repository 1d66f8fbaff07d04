#pragma once
// The date and time outside the game, for save dates and other stamps that
// outlast a run. Headless runs install their own so that two runs of one
// script write the same dates; without one it is the system clock.
#include <chrono>
#include <functional>

#include "platform/core/engine.h"

namespace jb {

struct WallClockService : Service {
    explicit WallClockService(std::function<std::chrono::system_clock::time_point()> f)
        : now(std::move(f)) {}
    std::function<std::chrono::system_clock::time_point()> now;
};

std::chrono::system_clock::time_point WallNow(const Engine& engine);

}  // namespace jb
