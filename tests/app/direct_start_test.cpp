// A play scene started by its build index is a new game of its level: what an
// earlier run left in the preferences (its checkpoint, time, energy, results)
// is not resumed or shown again; the arcade run is the one the level select opens
// and the game-over scene keeps them. Either way the run has the objects the title
// would have made for it, so its end lands in the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/run_state.h"
#include "gameover/game_over_manager.h"
#include "hud/timer.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "progression/cloud_save.h"
#include "progression/data_manager.h"
#include "run/brain.h"
#include "run/manager.h"
#include "sound/audio_manager.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

// What a finished level 5 and its arcade run leave behind.
void LeaveAnEarlierRun(PrefsStore& p) {
    // These values are chosen to differ from those of a new game, so a key that is not reset shows
    // up: checkpoint 3 against 0, enemyCheckpoint 4 against 1, Score 42 against 0, EL 3 against 1.
    p.SetInt(prefs::LevelCharged, 5);
    p.SetInt(prefs::CheckPointNumber, 3);
    p.SetInt(prefs::LastHealth, 20);
    p.SetFloat(prefs::LastCheckPointTime, 88.f);
    p.SetInt(prefs::enemyCheckpoint, 4);
    p.SetInt(prefs::youWin, 1);
    p.SetInt(prefs::Score, 42);
    p.SetInt(prefs::EL, 3);
}

// Starts the scene as a direct start does, then steps one frame so its objects have run once. The
// order matters: the class-wide state is reset before the engine exists, and the old preferences
// are in place before AddRunWideObjects, so whatever the start clears or keeps is seen against
// them. The load is checked with EXPECT because a fatal gtest assertion cannot be used in a
// function that returns a value.
std::unique_ptr<Engine> StartDirectly(int index, bool earlierRun = true) {
    ResetRunState();
    GameSetup setup;
    setup.assets = JB_SOURCE_ASSETS;
    auto engine = CreateGameEngine(setup);
    if (earlierRun) LeaveAnEarlierRun(engine->prefs());
    AddRunWideObjects(*engine, {index, ""});
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow({index, ""}, &error)) << index << ": " << error;
    engine->Step(1.0 / 60);
    return engine;
}

// The scene is checked before each step, so nothing is stepped if it is already active. Running
// out of frames is not reported; the caller has to check the active scene itself.
void StepUntilScene(Engine& engine, int index, int frames) {
    for (int f = 0; f < frames && engine.activeSceneIndex() != index; ++f) engine.Step(1.0 / 60);
}

// The names of the objects that outlive a scene load, sorted.
std::vector<std::string> RunWideNames(Engine& engine) {
    std::vector<std::string> names;
    // Only roots count: a child of a persistent object lives on through its parent.
    for (GameObject* go : engine.AllObjects())
        if (go->persistent() && go->transform().parent() == nullptr) names.push_back(go->name());
    // std::unique drops only neighbouring repeats, hence the sort first. Two objects of one name
    // therefore look like one here, so duplicates have to be counted by type instead.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(DirectStart, APlaySceneIsANewGameOfItsLevel) {
    const struct {
        int scene, level;
    } cases[] = {{scenes::Level1, 1}, {scenes::Level5, 5}, {scenes::Level6, 6}, {scenes::Boss, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        auto engine = StartDirectly(c.scene);
        PrefsStore& p = engine->prefs();
        // The fallback of -1 is none of the values expected below, so a key that was not written
        // at all fails as well.
        EXPECT_EQ(p.GetInt(prefs::LevelCharged, -1), c.level);
        EXPECT_EQ(p.GetInt(prefs::CheckPointNumber, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::LastHealth, -1), prefs::StartingEnergy(1));
        EXPECT_EQ(p.GetInt(prefs::enemyCheckpoint, -1), 1);
        EXPECT_EQ(p.GetInt(prefs::youWin, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::Score, -1), 0);
        EXPECT_EQ(p.GetInt(prefs::EL, -1), 1);
        // A scene without a Timer skips this check. The earlier run left 88 seconds, and after a
        // single step of 1/60 s a time that starts again is still below 1.
        if (auto* timer = engine->FindObjectOfType<Timer>()) {
            EXPECT_LT(timer->time, 1.f) << "the level time starts again";
        }
    }
}

TEST(DirectStart, ArcadeIsTheLevelSelectsAndGameOverKeepsWhatTheRunLeft) {
    const struct {
        int scene;
        bool earlierRun;
        int checkpoint, youWin;
    } cases[] = {
        {scenes::Arcade, true, 4, 0},    // past the last checkpoint, the old win cleared
        {scenes::Arcade, false, 4, 0},   // a fresh data folder
        {scenes::GameOver, true, 3, 1},  // shows the run that led here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << (c.earlierRun ? " after a run" : " fresh"));
        auto engine = StartDirectly(c.scene, c.earlierRun);
        PrefsStore& p = engine->prefs();
        // For the arcade the 3 left by the earlier run turns into 4, and a fresh folder gives the
        // same 4; the game-over scene leaves the 3 alone.
        EXPECT_EQ(p.GetInt(prefs::CheckPointNumber, -1), c.checkpoint);
        EXPECT_EQ(p.GetInt(prefs::youWin, -1), c.youWin);
        // Without an earlier run there is no level 5 or energy of 20 to be kept.
        if (c.earlierRun) {
            EXPECT_EQ(p.GetInt(prefs::LevelCharged, -1), 5);
            EXPECT_EQ(p.GetInt(prefs::LastHealth, -1), 20);
        }
    }
}

TEST(DirectStart, HasTheTitlesRunWideObjectsOnceEvenAfterTheTitle) {
    // What the title leaves for the run, seen from the level it opens.
    ResetRunState();
    // The expected list is taken from the real path, title first and then Level1, rather than
    // written out here. Whatever else the title makes is gone once the level has loaded.
    GameSetup setup;
    setup.assets = JB_SOURCE_ASSETS;
    auto viaTitle = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(viaTitle->LoadSceneNow({scenes::Title, ""}, &error)) << error;
    viaTitle->Step(1.0 / 60);
    ASSERT_TRUE(viaTitle->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    viaTitle->Step(1.0 / 60);
    const std::vector<std::string> expected = RunWideNames(*viaTitle);
    // Guards the comparisons below, which two equally incomplete lists would also pass.
    for (const char* name : {"DataManager", "PlayService", "Brain", "AudioManager"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
    // Brain::instance and DataManager::instance are static and so shared by all engines in the
    // process; this engine goes before the next one sets them.
    viaTitle.reset();

    for (int scene : {scenes::Arcade, scenes::GameOver, scenes::Level1, scenes::Boss}) {
        SCOPED_TRACE(scene);
        auto engine = StartDirectly(scene);
        EXPECT_EQ(RunWideNames(*engine), expected);
        Brain* brain = Brain::instance;
        DataManager* data = DataManager::instance;
        ASSERT_NE(brain, nullptr);
        // Loading the title on top of a direct start gives it the chance to make its own set of
        // run-wide objects; the pointers taken above tell whether the first ones stay in charge.
        ASSERT_TRUE(engine->LoadSceneNow({scenes::Title, ""}, &error)) << error;
        engine->Step(1.0 / 60);
        engine->Step(1.0 / 60);
        EXPECT_EQ(Brain::instance, brain) << "the first brain stays the run's";
        EXPECT_EQ(DataManager::instance, data);
        // The counts catch a second copy under the same name, which RunWideNames would hide.
        EXPECT_EQ(engine->FindObjectsOfType<Brain>().size(), 1u);
        EXPECT_EQ(engine->FindObjectsOfType<PlayService>().size(), 1u);
        EXPECT_EQ(engine->FindObjectsOfType<AudioManager>().size(), 1u);
        EXPECT_EQ(engine->FindObjectsOfType<DataManager>().size(), 1u);
    }
}

TEST(DirectStart, ARunEndedThereShowsItsResults) {
    const struct {
        int scene;
        int score;
    } cases[] = {{scenes::Arcade, 7}, {scenes::Boss, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        auto engine = StartDirectly(c.scene);
        auto* run = engine->FindObjectOfType<manager>();
        ASSERT_NE(run, nullptr);
        // The score is static and is set just before the end of the run. 7 and 1 both differ from
        // the 42 left in the preferences, so an old result cannot pass for this one.
        manager::score = c.score;
        run->EndGame();
        // Allows ten seconds of game time, 600 frames, for the ending to hand over to the
        // game-over scene.
        StepUntilScene(*engine, scenes::GameOver, 10 * 60);
        ASSERT_EQ(engine->activeSceneIndex(), scenes::GameOver);
        engine->Step(1.0 / 60);
        EXPECT_EQ(engine->prefs().GetInt(prefs::Score, -1), c.score);
        auto* over = engine->FindObjectOfType<GameOverManager>();
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(GameOverManager::score, c.score);
        ASSERT_TRUE(over->bossResults && over->platformResults);
        EXPECT_TRUE(over->bossResults->activeSelf()) << "the run's results";
        EXPECT_FALSE(over->platformResults->activeSelf()) << "no checkpoint to continue from";
        ASSERT_TRUE(over->title);
        // Compared with the catalog's English entry, so rewording the text there does not break
        // the test.
        EXPECT_EQ(over->title->text,
                  GameTexts(*engine).Show(texts::kGameOver, TextLanguages::English));
    }
}

}  // namespace
}  // namespace jb
