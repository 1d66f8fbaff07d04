#pragma once
// The boss level's replay: a small player drives the real hero headless through
// the stages, climbing to the ledges level with the chaser, shooting it when it
// bobs into his line, hopping over its shots, fetching ammunition and standing
// in the stage marker once it is knocked out. The inputs it gave are the script.
#include <filesystem>
#include <string>
#include <vector>

#include "app/levels/driver.h"

namespace jb::levels {

// Plays until the boss level reaches `stage`; false with where it got stuck.
bool DriveBoss(const std::filesystem::path& assets, const std::filesystem::path& map,
               int playerLevel, int stage, std::vector<ScriptLine>& out, std::string* error);

}  // namespace jb::levels
