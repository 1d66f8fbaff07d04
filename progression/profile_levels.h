#pragma once
// What each player level costs and which texts describe its ability.
#include <cstdint>
#include <optional>
#include <string>

namespace jb::profile {

inline constexpr int kMaxLevel = 9;

struct LevelCost {
    int32_t points;
    int32_t coins;
};

// Cost of leaving `level` for the next one; none outside 1 to 9.
std::optional<LevelCost> CostToLeave(int level);
// The text key of the level-up pop-up after reaching `level` ("coming soon" for any level
// without an ability).
std::string LevelUpTextKey(int level);
// The text key on badge `badge`, which is the ability of level badge + 1; none outside 1 to 8.
std::optional<std::string> BadgeTextKey(int badge);

}  // namespace jb::profile
