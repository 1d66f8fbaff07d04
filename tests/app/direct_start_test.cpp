// A play scene started by its build index is a new game of its level: what an
// earlier run left in the preferences (its checkpoint, time, energy, results)
// is not resumed or shown again; the arcade run and the game-over scene keep them.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/run_state.h"
#include "hud/timer.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

// What a finished level 5 and its arcade run leave behind.
void LeaveAnEarlierRun(PrefsStore& p) {
    p.SetInt(prefs::LevelCharged, 5);
    p.SetInt(prefs::CheckPointNumber, 3);
    p.SetInt(prefs::LastHealth, 20);
    p.SetFloat(prefs::LastCheckPointTime, 88.f);
    p.SetInt(prefs::enemyCheckpoint, 4);
    p.SetInt(prefs::youWin, 1);
    p.SetInt(prefs::Score, 42);
    p.SetInt(prefs::EL, 3);
}

std::unique_ptr<Engine> StartDirectly(int index) {
    ResetRunState();
    GameSetup setup;
    setup.assets = JB_SOURCE_ASSETS;
    auto engine = CreateGameEngine(setup);
    LeaveAnEarlierRun(engine->prefs());
    AddRunWideObjects(*engine, {index, ""});
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow({index, ""}, &error)) << index << ": " << error;
    engine->Step(1.0 / 60);
    return engine;
}

TEST(DirectStart, APlaySceneIsANewGameOfItsLevel) {
    const struct {
        int scene, level;
    } cases[] = {{scenes::Level1, 1}, {scenes::Level5, 5}, {scenes::Level6, 6}, {scenes::Boss, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        auto engine = StartDirectly(c.scene);
        PrefsStore& p = engine->prefs();
        EXPECT_EQ(p.GetInt(prefs::LevelCharged, -1), c.level);
        EXPECT_EQ(p.GetInt(prefs::CheckPointNumber, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::LastHealth, -1), prefs::StartingEnergy(1));
        EXPECT_EQ(p.GetInt(prefs::enemyCheckpoint, -1), 1);
        EXPECT_EQ(p.GetInt(prefs::youWin, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::Score, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::EL, -1), 1);
        if (auto* timer = engine->FindObjectOfType<Timer>()) {
            EXPECT_LT(timer->time, 1.f) << "the level time starts again";
        }
    }
}

TEST(DirectStart, ArcadeAndGameOverKeepWhatTheRunLeft) {
    for (int scene : {scenes::Arcade, scenes::GameOver}) {
        SCOPED_TRACE(scene);
        auto engine = StartDirectly(scene);
        EXPECT_EQ(engine->prefs().GetInt(prefs::CheckPointNumber, -1), 3);
        EXPECT_EQ(engine->prefs().GetInt(prefs::LevelCharged, -1), 5);
    }
}

}  // namespace
}  // namespace jb
