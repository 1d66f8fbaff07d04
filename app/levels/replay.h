#pragma once
// Replays generated from proven ways: the validator's way through a map is
// played by a small driver on the real game, headless, and the inputs it gave
// are written as a headless script that finishes the level.
#include <filesystem>
#include <string>
#include <vector>

#include "app/levels/check.h"
#include "app/levels/driver.h"

namespace jb::levels {

// Drives the hero along the report's stages; false with the step that failed.
bool DriveLevel(const std::filesystem::path& assets, const std::filesystem::path& map,
                const LevelReport& report, Envelopes& envelopes, std::vector<ScriptLine>& out,
                std::string* error);

// The validator's way first; where the driver cannot follow it (a flight or a
// dash that lands elsewhere than measured), the way on foot at the same level.

bool WriteReplay(const std::filesystem::path& assets, const std::filesystem::path& map,
                 const std::filesystem::path& out, std::string* error);

}  // namespace jb::levels
