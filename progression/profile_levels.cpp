/*
 * Looks up level prices and text keys by number, checking the range before any table access.
 */
#include "progression/profile_levels.h"

#include "vocabulary/text_keys.h"

namespace jb::profile {

namespace {

// Row 0 belongs to level 1: leaving it costs 20 points and 20 coins.
constexpr LevelCost kCosts[kMaxLevel] = {
    {20, 20},   {30, 35},   {50, 75},    {80, 140},   {130, 290},
    {210, 390}, {330, 700}, {500, 1250}, {900, 2000},
};

}  // namespace

std::optional<LevelCost> CostToLeave(int level) {
    if (level < 1 || level > kMaxLevel) return std::nullopt;
    return kCosts[level - 1];
}

std::string LevelUpTextKey(int level) {
    // Level 1 is the starting level, so no level-up text leads to it.
    if (level < 2 || level > kMaxLevel) return texts::kComingSoon;
    return texts::LevelUp(level);
}

std::optional<std::string> BadgeTextKey(int badge) {
    // Badge 1 stands for level 2, which leaves one badge fewer than levels.
    if (badge < 1 || badge > kMaxLevel - 1) return std::nullopt;
    return texts::Badge(badge);
}

}  // namespace jb::profile
