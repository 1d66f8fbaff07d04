// The play scenes of the catalog: they load and run, a platform level's first
// checkpoint is reachable by running right, level 1's replay runs through it, the boss level has
// its stage progression and chaser, the arcade run its sweeping wall and markers; the death
// effect follows the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_setup.h"
#include "app/script.h"
#include "app/script_player.h"
#include "enemies/evil_movement_ai.h"
#include "hero/death_effect.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "run/barrido.h"
#include "run/checkpoint.h"
#include "run/levels.h"
#include "run/marcadores_arcade.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

struct PlayScenes : ::testing::Test {
    fs::path data = jb::testing::UniqueTestDir("jb-levels");
    void TearDown() override { fs::remove_all(data); }
    std::unique_ptr<Engine> Load(int index) {
        fs::remove_all(data);
        fs::create_directories(data);
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        setup.dataDir = data;
        auto engine = CreateGameEngine(setup);
        Log::Clear();
        std::string error;
        EXPECT_TRUE(engine->LoadSceneNow({index, ""}, &error)) << index << ": " << error;
        return engine;
    }
};

void ExpectNoErrors(int index) {
    for (const LogLine& l : Log::Lines()) {
        // A fresh data dir has no save file yet; that is the one error expected.
        if (l.text.rfind("Save file not found in", 0) == 0) continue;
        EXPECT_NE(l.level, LogLevel::Error) << "scene " << index << ": " << l.text;
    }
}

TEST_F(PlayScenes, EveryPlaySceneLoadsAndRuns) {
    for (int index :
         {scenes::Arcade, scenes::Level1, scenes::Level2, scenes::Level3, scenes::Level4,
          scenes::Level5, scenes::Level6, scenes::LevelZero, scenes::Boss, scenes::OtherLevel}) {
        auto engine = Load(index);
        engine->Steps(180, kDt);
        ExpectNoErrors(index);
        Log::Clear();
    }
}

TEST_F(PlayScenes, RunningRightReachesTheFirstCheckpoint) {
    for (int index : {scenes::Level1, scenes::Level6}) {
        auto engine = Load(index);
        engine->input().SetAxis(input::Horizontal, AxisSource::Script, 1);
        engine->Steps(8 * 60, kDt);
        EXPECT_EQ(engine->prefs().GetInt(prefs::CheckPointNumber, -1), 1) << index;
    }
}

// A level resumed at a checkpoint (an energy drink bought, a restart) gives the
// hero a moment: standing still where he comes back, nothing hurts him in the
// first two and a half seconds.
TEST_F(PlayScenes, AResumedCheckpointLetsTheHeroLookAroundFirst) {
    auto engine = Load(scenes::Level1);
    for (int index : {scenes::Level1, scenes::Level2, scenes::Level3, scenes::Level4,
                      scenes::Level5, scenes::Level6, scenes::LevelZero, scenes::OtherLevel}) {
        for (int checkpoint : {1, 2, 3}) {
            engine->prefs().SetInt(prefs::CheckPointNumber, checkpoint);
            engine->prefs().SetInt(prefs::LastHealth, 100);
            std::string error;
            ASSERT_TRUE(engine->LoadSceneNow({index, ""}, &error)) << error;
            engine->Step(kDt);
            GameObject* hero = engine->FindWithTag(tags::Player);
            ASSERT_NE(hero, nullptr);
            auto* pm = hero->GetComponent<PlayerMovement>();
            const int health = pm->currentHealth;
            engine->Steps(150, kDt);
            EXPECT_EQ(pm->currentHealth, health)
                << "scene " << index << " resumed at checkpoint " << checkpoint << ", hero at "
                << hero->transform().position().x << ", " << hero->transform().position().y;
        }
    }
}

// Level 2's lift stands in a notch two tiles deep at the foot of the cliff: a
// hero on foot who drops in beside the lift hops onto the step by the cliff,
// from there onto the lift when it comes down, and rides it to the top.
TEST_F(PlayScenes, LevelTwosNotchIsLeftOnFootByTheStepAndTheLift) {
    auto engine = Load(scenes::Level2);
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        ParseScript("30 place Player 62 7.1\n"  // in the notch, the lift high
                    "40 axis Horizontal 1\n50 tap Jump\n75 axis Horizontal 0\n"
                    "100 axis Horizontal -1\n101 tap Jump\n112 axis Horizontal 0\n"
                    "320 axis Horizontal 1\n",
                    "notch", events, &error))
        << error;
    ScriptPlayer player(*engine, nullptr, events, kDt);
    for (int frame = 1; frame <= 360; ++frame) {
        player.BeforeFrame(frame);
        engine->Step(kDt);
        player.AfterFrame();
    }
    const Vector3 hero = engine->FindWithTag(tags::Player)->transform().position();
    EXPECT_GT(hero.x, 66) << "past the cliff's edge";
    EXPECT_GT(hero.y, 13.5) << "on the cliff top, feet at 13";
}

// A hero flying over a checkpoint takes it at any height he can reach in the
// level, up to the map's top row, not only when he walks past the flag.
TEST_F(PlayScenes, FlyingOverACheckpointTakesIt) {
    constexpr float kMapTop = 30;  // 30 rows of 16 pixels in every level
    for (float above : {0.f, 4.f, 12.f, 19.f}) {
        SCOPED_TRACE(above);
        auto engine = Load(scenes::Level1);
        engine->Step(kDt);
        Checkpoint* first = nullptr;
        for (Checkpoint* c : engine->FindObjectsOfType<Checkpoint>())
            if (c->number == 1) first = c;
        ASSERT_NE(first, nullptr);
        const Vector3 flag = first->transform().position();
        GameObject* hero = engine->FindWithTag(tags::Player);
        ASSERT_NE(hero, nullptr);
        auto* rb = hero->GetComponent<Rigidbody2D>();
        const float y = std::min(flag.y + above, kMapTop - 1);
        rb->setPosition({flag.x, y});
        rb->setVelocity({0, 0});
        engine->Steps(2, kDt);
        EXPECT_EQ(engine->prefs().GetInt(prefs::CheckPointNumber, -1), 1) << "hero at y " << y;
    }
}

// Level 1's replay: the four checkpoints store the level's thread, the fourth
// unlocks the exit door, and the door leads into the arcade run.
TEST_F(PlayScenes, LevelOneRunsThroughFourCheckpointsIntoTheArcadeRun) {
    auto engine = Load(scenes::Level1);
    std::ifstream in(fs::path(JB_SOURCE_ASSETS) / "scripts" / "levels" / "level1.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(text.str(), "level1.txt", events, &error)) << error;
    ScriptPlayer player(*engine, nullptr, events, kDt);
    int reached = 0;
    float timeAtFirst = -1;
    bool arcade = false;
    for (int frame = 1; frame <= 40 * 60 && !arcade; ++frame) {
        player.BeforeFrame(frame);
        engine->Step(kDt);
        player.AfterFrame();
        int n = engine->prefs().GetInt(prefs::CheckPointNumber, 0);
        if (n == 1 && reached == 0)
            timeAtFirst = engine->prefs().GetFloat(prefs::LastCheckPointTime, -1);
        EXPECT_GE(n, reached) << "checkpoints only advance";
        reached = n;
        arcade = engine->activeSceneIndex() == scenes::Arcade;
    }
    EXPECT_EQ(reached, 4);
    EXPECT_GT(timeAtFirst, 0) << "the level time is stored with the checkpoint";
    EXPECT_GT(engine->prefs().GetInt(prefs::LastHealth, 0), 0);
    EXPECT_TRUE(arcade) << "the unlocked door leads into the arcade run";
}

// The hero of a play scene dies while he flies up and across: the copy of the level's death-effect
// template finds him by its scene reference and follows him frame by frame until he is
// deactivated, then stays where he was last.
TEST_F(PlayScenes, DeathEffectFollowsTheHeroUntilHeIsGone) {
    auto engine = Load(scenes::Level1);
    engine->Steps(30, kDt);
    GameObject* hero = engine->FindWithTag(tags::Player);
    ASSERT_NE(hero, nullptr);
    auto* pm = hero->GetComponent<PlayerMovement>();
    auto* body = hero->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(pm && body);
    body->setVelocity({4, 9});
    pm->TakeDamage(pm->currentHealth);
    ASSERT_TRUE(pm->alreadyDead);

    Deatheffect* fx = nullptr;
    engine->ForEachObjectOfType<Deatheffect>([&](Deatheffect* d) {
        fx = d;
        return false;
    });
    ASSERT_NE(fx, nullptr) << "the death-effect template carries the follower";
    EXPECT_EQ(fx->player.get(), hero) << "its player reference resolves to the scene's hero";

    Vector3 start = hero->transform().position(), last = start;
    int followed = 0;
    while (hero->activeInHierarchy() && followed < 120) {
        last = hero->transform().position();
        engine->Step(kDt);
        if (!hero->activeInHierarchy()) break;
        Vector3 h = hero->transform().position(), f = fx->transform().position();
        EXPECT_NEAR(f.x, h.x, 1e-4) << "frame " << followed;
        EXPECT_NEAR(f.y, h.y, 1e-4) << "frame " << followed;
        EXPECT_EQ(f.z, 0) << "frame " << followed;
        ++followed;
    }
    EXPECT_FALSE(hero->activeInHierarchy()) << "the hero is deactivated 0.35 s after his death";
    EXPECT_GE(followed, 18);
    EXPECT_GT(last.y - start.y, 0.5f) << "he moved, so following is seen";
    Vector3 left = fx->transform().position();
    engine->Steps(10, kDt);
    EXPECT_EQ(fx->transform().position(), left) << "stays once the hero is gone";
    EXPECT_NEAR(left.x, last.x, 0.5f);
}

TEST_F(PlayScenes, BossLevelHasStagesAndChaser) {
    auto engine = Load(scenes::Boss);
    engine->Steps(2, kDt);
    EXPECT_NE(engine->FindObjectOfType<Levels>(), nullptr);
    EXPECT_NE(engine->FindObjectOfType<EvilMovementAI>(), nullptr);
}

TEST_F(PlayScenes, ArcadeRunHasSweepingWallAndMarkers) {
    auto engine = Load(scenes::Arcade);
    engine->Steps(2, kDt);
    EXPECT_NE(engine->FindObjectOfType<Barrido>(), nullptr);
    int markers = 0, finish = 0;
    for (GameObject* go : engine->AllObjects())
        if (auto* m = go->GetComponent<MarcadoresArcade>()) {
            ++markers;
            finish += m->finish ? 1 : 0;
        }
    EXPECT_GE(markers, 2);
    EXPECT_EQ(finish, 1);
}

}  // namespace
}  // namespace jb
