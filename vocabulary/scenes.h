#pragma once
// Scene build indices; scenes are always loaded by index, never by name.

namespace jb::scenes {

inline constexpr int Title = 0;   // main menu, data store, restore panel
inline constexpr int Arcade = 1;  // the run after platform levels 1 to 5
inline constexpr int GameOver = 2;
inline constexpr int Level1 = 3;
inline constexpr int Level2 = 4;
inline constexpr int Level3 = 5;
inline constexpr int Level4 = 6;
inline constexpr int Level5 = 7;
inline constexpr int Level6 = 8;
inline constexpr int LevelZero = 9;    // "LevelCharged" 0
inline constexpr int Boss = 10;        // level 7
inline constexpr int OtherLevel = 11;  // any other "LevelCharged"
inline constexpr int kSceneCount = 12;

// The scene a launch or a checkpoint restart loads for a "LevelCharged" value.
constexpr int ForLevelCharged(int levelCharged) {
    if (levelCharged >= 1 && levelCharged <= 6) return Level1 + levelCharged - 1;
    if (levelCharged == 0) return LevelZero;
    if (levelCharged == 7) return Boss;
    return OtherLevel;
}

}  // namespace jb::scenes
