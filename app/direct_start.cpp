#include "app/direct_start.h"

#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
constexpr int kArcadeCheckPoint = 4;
}  // namespace

int LevelForPlayScene(int buildIndex) {
    if (buildIndex >= scenes::Level1 && buildIndex <= scenes::Level6)
        return buildIndex - scenes::Level1 + 1;
    if (buildIndex == scenes::LevelZero) return 0;
    if (buildIndex == scenes::Boss) return 7;
    return -1;
}

void StartFreshRun(PrefsStore& prefs, int buildIndex, int playerLevel) {
    if (buildIndex == scenes::Arcade) {
        // The level select opens the arcade run only past a level's last checkpoint, and
        // clears the last win; the game over reads both to pick the arcade's panel.
        if (prefs.GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber) <
            kArcadeCheckPoint)
            prefs.SetInt(prefs::CheckPointNumber, kArcadeCheckPoint);
        prefs.SetInt(prefs::youWin, 0);
        return;
    }
    const int level = LevelForPlayScene(buildIndex);
    // The scene for any other level number keeps the number it was given.
    if (level < 0 && buildIndex != scenes::OtherLevel) return;
    if (level >= 0) prefs.SetInt(prefs::LevelCharged, level);
    // What the menu's Play writes before it loads a level.
    prefs.SetInt(prefs::CheckPointNumber, 0);
    prefs.SetInt(prefs::LastHealth, prefs::StartingEnergy(playerLevel));
    prefs.SetInt(prefs::enemyCheckpoint, 1);
    prefs.SetInt(prefs::youWin, 0);
    // The last run's results, so a death before any checkpoint shows none.
    prefs.SetInt(prefs::Score, 0);
    prefs.SetInt(prefs::EL, 1);
}

}  // namespace jb
