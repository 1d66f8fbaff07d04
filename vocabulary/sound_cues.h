#pragma once
// Names handed to AudioManager.Play; each must match a sound entry, or the
// call plays nothing and logs a warning.
#include <array>

namespace jb::cues {

// Motor.
inline constexpr const char* Jump = "Jump";
inline constexpr const char* miniJump = "miniJump";
inline constexpr const char* Push = "Push";
inline constexpr const char* Dash = "Dash";
// Damage and healing.
inline constexpr const char* PlayerHurt = "PlayerHurt";
inline constexpr const char* PlayerHealth = "PlayerHealth";
// Shoot button.
inline constexpr const char* NoBullets = "NoBullets";
// Run manager.
inline constexpr const char* increaseScore = "increaseScore";
inline constexpr const char* Resume = "Resume";
// Stage-up jingle.
inline constexpr const char* LevelUp1 = "LevelUp1";
inline constexpr const char* LevelUp2 = "LevelUp2";
inline constexpr const char* LevelUp3 = "LevelUp3";
// Checkpoints, arcade stage markers and switches.
inline constexpr const char* Checkpoint = "Checkpoint";
// Game-over screen (ClickError also in the profile window).
inline constexpr const char* NewHighScore = "NewHighScore";
inline constexpr const char* YouWin = "YouWin";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* ClickError = "ClickError";
// Game-over reward (Coins also in the profile window).
inline constexpr const char* CoinShower = "CoinShower";
inline constexpr const char* Coins = "Coins";
// Level objects, enemies and hazards.
inline constexpr const char* Bullets = "Bullets";
inline constexpr const char* DoorOpening = "DoorOpening";
inline constexpr const char* EnemyLevelUp = "EnemyLevelUp";
inline constexpr const char* Bite = "Bite";
inline constexpr const char* miniExplosion = "miniExplosion";
inline constexpr const char* DeadZone = "DeadZone";
// Profile window.
inline constexpr const char* LevelUp = "LevelUp";
// Main menu.
inline constexpr const char* PlayGame = "PlayGame";

// Every cue once: the sound registry must hold an entry for each.
inline constexpr std::array<const char*, 27> kAllCues = {
    Jump,          miniJump, Push,          Dash,       PlayerHurt, PlayerHealth, NoBullets,
    increaseScore, Resume,   LevelUp1,      LevelUp2,   LevelUp3,   Checkpoint,   NewHighScore,
    YouWin,        GameOver, ClickError,    CoinShower, Coins,      Bullets,      DoorOpening,
    EnemyLevelUp,  Bite,     miniExplosion, DeadZone,   LevelUp,    PlayGame};

}  // namespace jb::cues
