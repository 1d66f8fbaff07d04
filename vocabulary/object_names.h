#pragma once
// Names of scene objects, compared on what a ray probe hits (not on its tag).
#include <array>

namespace jb::names {

inline constexpr const char* Player = "Player";  // the hero is tagged and named "Player"
inline constexpr const char* spider = "spider";
inline constexpr const char* Bite = "Bite";
inline constexpr const char* Target = "Target";  // a patrolling spider turns at these

inline constexpr std::array<const char*, 4> kAllNames = {Player, spider, Bite, Target};

// The HUD's pause button: the window presses it on Escape and when it loses focus.
inline constexpr const char* PauseButton = "PauseButton";

}  // namespace jb::names
