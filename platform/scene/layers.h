#pragma once
// Physics layers by name, so data files can say "Ground" instead of 8.
#include <string_view>

namespace jb::layers {

inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;
inline constexpr int Player = 9;
inline constexpr int Enemy = 10;
inline constexpr int Pickup = 11;
inline constexpr int Trigger = 12;
inline constexpr int Shot = 13;
inline constexpr int Scenery = 14;
// What a falling thing stands on the ground with: the game lets it touch the ground only.
inline constexpr int Drop = 15;

// -1 when the name is unknown.
int FromName(std::string_view name);
const char* Name(int layer);  // "" for unnamed layers

}  // namespace jb::layers
