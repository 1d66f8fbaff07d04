#pragma once
// What each player level costs and the texts that describe its ability, in
// English and Spanish side by side.
#include <cstdint>
#include <optional>

namespace jb::profile {

inline constexpr int kMaxLevel = 9;

struct LevelCost {
    int32_t points;
    int32_t coins;
};

struct TextPair {
    const char* en;
    const char* es;
};

// Cost of leaving `level` for the next one; none outside 1 to 9.
std::optional<LevelCost> CostToLeave(int level);
// The level-up pop-up after reaching `level` ("coming soon" for any level without an ability).
TextPair LevelUpTexts(int level);
// The description on badge `badge`, which is the ability of level badge + 1; none outside 1 to 8.
std::optional<TextPair> BadgeTexts(int badge);

}  // namespace jb::profile
