#pragma once
// Names of a component's own methods called after a delay in scaled time,
// and the delays that are fixed. A delay of 0 runs on a following frame.
#include <array>

namespace jb::calls {

inline constexpr const char* killPlayer = "killPlayer";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* EnemyLevelUp = "EnemyLevelUp";
inline constexpr const char* music = "music";
inline constexpr const char* BossLevel = "BossLevel";
inline constexpr const char* activarInterruptor = "activarInterruptor";
inline constexpr const char* CallLaunch = "CallLaunch";
inline constexpr const char* DestroyObject = "DestroyObject";
inline constexpr const char* DestroyMinion = "DestroyMinion";
inline constexpr const char* DestroyDrop = "DestroyDrop";
inline constexpr const char* Explode = "Explode";
inline constexpr const char* QuitDataPanel = "QuitDataPanel";

inline constexpr std::array<const char*, 12> kAllCalls = {
    killPlayer, Restart,       EnemyLevelUp,  music,       BossLevel, activarInterruptor,
    CallLaunch, DestroyObject, DestroyMinion, DestroyDrop, Explode,   QuitDataPanel};

// Seconds. "Restart" of the falling spike and hammer and "DestroyObject" of
// selfDestroy wait for a scene value instead.
inline constexpr float kKillPlayerDelay = 0.35f;
inline constexpr float kRestartDelay = 2.f;  // restartDelay of the run manager and GameManager
inline constexpr float kEnemyLevelUpDelay = 3.f;
inline constexpr float kMusicDelay = 0.5f;
inline constexpr float kBossLevelDelay = 1.5f;
inline constexpr float kActivarInterruptorDelay = 0.f;
inline constexpr float kCallLaunchDelay = 10.f;
inline constexpr float kDestroyObjectDelayWhenHit = 0.1f;  // destructibles
inline constexpr float kDestroyMinionDelay = 1.f;  // matches the dissolve of bombers and spiders
inline constexpr float kDestroyDropDelay = 0.f;
inline constexpr float kExplodeDelay = 0.f;
inline constexpr float kQuitDataPanelDelayNewUser = 0.5f;
inline constexpr float kQuitDataPanelDelayRestored = 2.f;  // time to read the loaded summary

}  // namespace jb::calls
