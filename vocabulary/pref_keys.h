#pragma once
// Keys of the preferences store: everything a scene hands to the next one,
// plus the player's settings. Each key keeps one type (int or float) for good.
#include <array>

namespace jb::prefs {

// Level being played: 1..6 platform levels, 7 the boss level, others menu levels.
inline constexpr const char* LevelCharged = "LevelCharged";
// Last checkpoint reached in the level: 0 none, 4 the one before the exit door.
inline constexpr const char* CheckPointNumber = "CheckPointNumber";
inline constexpr const char* LastHealth = "LastHealth";
inline constexpr const char* LastBullets = "LastBullets";
inline constexpr const char* LastCheckPointTime = "LastCheckPointTime";  // float, seconds
inline constexpr const char* enemyCheckpoint = "enemyCheckpoint";
inline constexpr const char* HighestEC = "HighestEC";  // best boss-level stage
inline constexpr const char* HighestEL = "HighestEL";  // best stage of the other runs
inline constexpr const char* EL = "EL";                // stage of the run just ended
inline constexpr const char* Score = "Score";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* youWin = "youWin";
inline constexpr const char* TimeRecord1 = "TimeRecord1";
inline constexpr const char* TimeRecord2 = "TimeRecord2";
inline constexpr const char* TimeRecord3 = "TimeRecord3";
inline constexpr const char* TimeRecord4 = "TimeRecord4";
inline constexpr const char* TimeRecord5 = "TimeRecord5";
inline constexpr const char* TimeRecord6 = "TimeRecord6";
inline constexpr const char* isFirstTime = "isFirstTime";
inline constexpr const char* Joystick = "Joystick";
inline constexpr const char* Help = "Help";
inline constexpr const char* BGMVolume = "BGMVolume";  // float, decibels
inline constexpr const char* SEVolume = "SEVolume";    // float, decibels
inline constexpr const char* CSMultiplier = "CSMultiplier";

inline constexpr std::array<const char*, 6> kTimeRecordKeys = {
    TimeRecord1, TimeRecord2, TimeRecord3, TimeRecord4, TimeRecord5, TimeRecord6};

// Levels 1 to 5 keep their own record; every other level number shares the sixth.
constexpr const char* TimeRecordKeyForLevel(int level) {
    return level >= 1 && level <= 5 ? kTimeRecordKeys[level - 1] : TimeRecord6;
}

// Values of the two switch settings.
inline constexpr int kJoystickFloating = 2;
inline constexpr int kJoystickFixed = 1;
inline constexpr int kHelpShown = 2;
inline constexpr int kHelpHidden = 1;

// The hero's maximum energy for a player level: written to "LastHealth" at a new
// launch, and the game-over screen's default when it reads "LastHealth".
constexpr int StartingEnergy(int playerLevel) {
    return playerLevel >= 7 ? 132 : playerLevel >= 3 ? 115 : 100;
}

// Defaults passed at read. Where readers disagree, the name says who reads with which.
namespace defaults {
inline constexpr int LevelCharged = 1;
inline constexpr int CheckPointNumber = 0;
inline constexpr int LastHealthForHero = 100;
// The game-over screen reads "LastHealth" with its own maximum energy, StartingEnergy(level),
// and the hero reads "LastBullets" with its maxBullets: neither is a fixed number.
inline constexpr float LastCheckPointTimeForTimer = 0.f;
inline constexpr float LastCheckPointTimeForDoor = 0.f;
// A fresh install thus shows a level time and a record of 1000 s, and breaks no record.
inline constexpr float LastCheckPointTimeForGameOver = 1000.f;
inline constexpr int enemyCheckpoint = 1;
inline constexpr int HighestEC = 1;
inline constexpr int HighestEL = 1;
inline constexpr int EL = 1;
inline constexpr int Score = 0;
inline constexpr int HighScore = 0;
inline constexpr int youWin = 0;
inline constexpr int TimeRecord = 1000;  // every "TimeRecordN"
inline constexpr int isFirstTime = 1;
inline constexpr int Joystick = kJoystickFloating;
inline constexpr int Help = kHelpShown;
inline constexpr float BGMVolume = -18.f;
inline constexpr float SEVolume = -35.f;
inline constexpr int CSMultiplier = 3;
}  // namespace defaults

struct KeyInfo {
    const char* name;
    bool isFloat;
};

// Every key, so the headless runner can dump the whole store.
inline constexpr std::array<KeyInfo, 24> kAllKeys = {{
    {LevelCharged, false}, {CheckPointNumber, false},  {LastHealth, false},
    {LastBullets, false},  {LastCheckPointTime, true}, {enemyCheckpoint, false},
    {HighestEC, false},    {HighestEL, false},         {EL, false},
    {Score, false},        {HighScore, false},         {youWin, false},
    {TimeRecord1, false},  {TimeRecord2, false},       {TimeRecord3, false},
    {TimeRecord4, false},  {TimeRecord5, false},       {TimeRecord6, false},
    {isFirstTime, false},  {Joystick, false},          {Help, false},
    {BGMVolume, true},     {SEVolume, true},           {CSMultiplier, false},
}};

// Desktop settings: the window and the assists. Ints; each is read with its default below.
inline constexpr const char* Fullscreen = "Fullscreen";  // 1 fullscreen, 0 a window
inline constexpr const char* Vsync = "Vsync";            // 1 wait for the display, 0 capped
inline constexpr const char* WindowWidth = "WindowWidth";
inline constexpr const char* WindowHeight = "WindowHeight";
inline constexpr const char* WindowX = "WindowX";  // kWindowCentered: centred
inline constexpr const char* WindowY = "WindowY";
inline constexpr const char* GameSpeed = "GameSpeed";  // percent, 50 to 100
// 1 when the player last played by touch: the next start shows the touch controls at once.
inline constexpr const char* TouchControls = "TouchControls";

inline constexpr int kWindowCentered = -100000;
inline constexpr int kFullscreenDefault = 0;
inline constexpr int kVsyncDefault = 1;
inline constexpr int kWindowWidthDefault = 1280;
inline constexpr int kWindowHeightDefault = 720;
inline constexpr int kGameSpeedMin = 50;
inline constexpr int kGameSpeedFull = 100;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
inline constexpr int kTouchControlsDefault = 1;  // a phone plays by touch
#else
inline constexpr int kTouchControlsDefault = 0;
#endif

inline constexpr std::array<const char*, 8> kDesktopKeys = {
    Fullscreen, Vsync, WindowWidth, WindowHeight, WindowX, WindowY, GameSpeed, TouchControls};

// Key and pad bindings: ints named "Bind" + action + "Key1".."Key3" (SDL scancodes)
// and "Bind" + action + "Pad" (SDL pad buttons); -1 is a slot the player emptied.
inline constexpr const char* BindingPrefix = "Bind";

// How fast the game runs for a stored "GameSpeed": 0.5 to 1, anything else clamped.
constexpr double GameSpeedFactor(int percent) {
    return (percent < kGameSpeedMin    ? kGameSpeedMin
            : percent > kGameSpeedFull ? kGameSpeedFull
                                       : percent) /
           100.0;
}

}  // namespace jb::prefs
