// The test scenes play through: checkpoints to the unlocked door and out,
// the arcade markers to the win, the boss arena's five stages to the win,
// and a rope cut by a scripted swipe in the headless runner.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/headless.h"
#include "enemies/evil_movement_ai.h"
#include "hud/timer.h"
#include "platform/looks/animator.h"
#include "platform/ui/text.h"
#include "tests/run/run_fixture.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

class TestScenes : public RunflowTest {
protected:
    void Load(const char* file) {
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow(
            {-1, std::string(JB_SOURCE_ASSETS) + "/scenes/test/" + file}, &error))
            << error;
        engine->Step(kFrame);
        hero = engine->FindWithTag(tags::Player);
        ASSERT_NE(hero, nullptr);
    }
    void Teleport(float x, float y = 1) {
        hero->GetComponent<Rigidbody2D>()->setPosition({x, y});
        Run(0.2);
    }
    void AddBrain() {
        GameObject& b = engine->CreateObject("Brain");
        engine->AddComponent<Brain>(b);
        engine->Activate(b);
    }
    GameObject* hero = nullptr;
};

TEST_F(TestScenes, PlatformLevelCheckpointsUnlockTheDoor) {
    Load("runflow_platform_level.json");
    auto& player = *hero->GetComponent<PlayerMovement>();
    const Timer& timer = *engine->FindObjectOfType<Timer>();
    float lastTime = -1;
    // Each checkpoint stores its number, the hero's health and the level time of the contact.
    auto reach = [&](int number, float x, int damage) {
        if (damage) player.TakeDamage(damage);
        const float before = timer.time;
        Teleport(x);
        EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), number);
        EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), player.currentHealth) << number;
        const float stored = prefs().GetFloat(prefs::LastCheckPointTime, -1);
        EXPECT_GE(stored, before) << number;  // the contact comes before the frame's tick
        EXPECT_LE(stored, timer.time) << number;
        EXPECT_GT(stored, lastTime) << number;
        lastTime = stored;
    };
    Run(1);
    reach(1, 15, 0);
    reach(2, 30, 20);
    reach(3, 45, 10);
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 70);
    Animator* door = engine->Find("Door")->GetComponent<Animator>();
    EXPECT_FALSE(door->GetBool(anim::Unlocked));
    reach(4, 75, 5);
    EXPECT_TRUE(door->GetBool(anim::Unlocked));
    Teleport(20, 0);
    EXPECT_EQ(manager::score, 1);
    EXPECT_EQ(engine->Find("PlacedScrew"), nullptr);

    // Through the door of a level up to 5: on to the arcade run, the thread left at 4.
    Teleport(80);
    EXPECT_TRUE(content->requested.empty());
    Run(1.5);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::Arcade});
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 4);
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 65);
    EXPECT_FLOAT_EQ(prefs().GetFloat(prefs::LastCheckPointTime, -1), lastTime);
}

TEST_F(TestScenes, ArcadeRunEndsAtTheLastMarker) {
    AddBrain();
    Load("runflow_arcade_run.json");
    Run(2);
    for (float x : {30.f, 60.f}) Teleport(x);
    EXPECT_EQ(MarcadoresArcade::level, 3);
    EXPECT_TRUE(content->requested.empty());
    Teleport(90);
    EXPECT_EQ(prefs().GetInt(prefs::youWin, 0), 1);
    EXPECT_EQ(prefs().GetInt(prefs::EL, 0), 4);
    EXPECT_EQ(engine->Find("Barrido"), nullptr);
    Run(2);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
}

TEST_F(TestScenes, BossArenaFifthStageUpWinsTheRun) {
    AddBrain();
    Load("runflow_boss_arena.json");
    auto& evil = *engine->FindObjectOfType<EvilMovementAI>();
    auto& run = *engine->FindObjectOfType<manager>();
    auto& player = *hero->GetComponent<PlayerMovement>();
    ASSERT_TRUE(evil.checkPoint);
    GameObject& marker = *evil.checkPoint;
    // A hero's shot from just left of the chaser's body, flying right into it.
    auto shoot = [&] {
        Vector3 at = evil.transform().position();
        ASSERT_NE(Spawn("player/bullet", {at.x - 1.5f, at.y - 0.3f, 0}), nullptr);
        Run(0.16);
    };
    auto stageShown = [&](int stage) {
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(engine->FindIncludingInactive("Stage" + std::to_string(i))->activeSelf(),
                      i == stage)
                << "stage " << stage << ", scenery " << i;
    };
    Run(1);
    EXPECT_EQ(Levels::level, 1);
    stageShown(1);
    for (int stage = 1; stage <= 5; ++stage) {
        ASSERT_FALSE(evil.isKnockedOut) << stage;
        ASSERT_EQ(evil.currentHealth, evil.maxHealth) << stage;
        // Three body hits of 25 knock it out and switch the marker on.
        for (int hit = 1; hit <= 3; ++hit) {
            EXPECT_FALSE(marker.activeSelf()) << stage << "/" << hit;
            shoot();
            EXPECT_EQ(evil.currentHealth, 75 - 25 * hit) << stage << "/" << hit;
        }
        EXPECT_TRUE(evil.isKnockedOut) << stage;
        EXPECT_TRUE(marker.activeSelf()) << stage;
        Teleport(-3);  // into the marker, 0.2 s
        Run(0.2);
        EXPECT_EQ(Levels::level, stage) << "half a second in the marker is not up yet";
        Run(0.2);
        EXPECT_EQ(Levels::level, stage + 1);
        EXPECT_FALSE(marker.activeSelf());
        EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 0), stage + 1);
        EXPECT_EQ(prefs().GetInt(prefs::LastHealth, -1), player.currentHealth);
        EXPECT_EQ(prefs().GetInt(prefs::LastBullets, -1), player.currentBullets);
        if (stage == 5) break;
        Teleport(0);  // back behind the shield
        Run(0.3);
        stageShown(stage + 1);
        Run(2.6);  // 3 s after the stage-up the chaser is back for the next stage
        EXPECT_EQ(Cues(cues::EnemyLevelUp), stage);
    }

    // Stage 6 is the win, half a second after the fifth stage-up.
    int frames = 0;
    while (!run.gameHasEnded && frames++ < 50) engine->Step(kFrame);
    ASSERT_TRUE(run.gameHasEnded);
    EXPECT_EQ(prefs().GetInt(prefs::youWin, 0), 1);
    EXPECT_EQ(prefs().GetInt(prefs::EL, 0), 6);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEL, 0), 6);
    EXPECT_EQ(engine->Find("StageText")->GetComponent<Text>()->text, "6");
    stageShown(5);
    const double endedAt = engine->time().timeAsDouble();
    const float delay = run.restartDelay;  // the run manager goes with its scene
    frames = 0;
    while (content->requested.empty() && frames++ < 200) engine->Step(kFrame);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
    EXPECT_NEAR(engine->time().timeAsDouble() - endedAt, delay, 1e-6);
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(Cues(cues::EnemyLevelUp), 4) << "the last stage-up's revival never comes";
    engine->Step(kFrame);
    EXPECT_EQ(engine->activeSceneIndex(), scenes::GameOver);
}

// The rope scene in the headless runner: a scripted swipe across one link
// frees the weight, the links above it stay up.
TEST(RopeScene, ScriptedSwipeCutsTheRopeHeadless) {
    namespace fs = std::filesystem;
    fs::path dir = UniqueTestDir("jb-rope-scene");
    fs::create_directories(dir);
    fs::path script = dir / "swipe.txt", dump = dir / "dump.jsonl";
    // 72 screen pixels per world unit around (640, 360): across link 3 at y = 1.25, x -4 to 4.
    std::ofstream(script) << "60 dump\n"
                             "61 pointer-down-at 352 270\n"
                             "62 pointer-move-at 928 270\n"
                             "63 pointer-up-at 928 270\n";
    const std::string scene = std::string(JB_SOURCE_ASSETS) + "/scenes/test/runflow_rope.json";
    ASSERT_EQ(RunHeadless({"--headless", "--scene", scene, "--seconds", "3", "--script",
                           script.string(), "--dump", dump.string()}),
              0);
    std::ifstream in(dump);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(in, line);) dumps.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);
    ASSERT_EQ(dumps.size(), 2u);
    auto y = [](const nlohmann::json& d, const std::string& name) {
        for (const auto& o : d["objects"])
            if (o["name"] == name) return o["position"][1].get<double>();
        ADD_FAILURE() << "no " << name;
        return 0.0;
    };
    const auto& before = dumps[0];
    const auto& after = dumps[1];
    EXPECT_GT(y(before, "Weight"), -1) << "the rope holds its weight";
    // Link i hangs at 3 - (i + 0.5) * 0.5: links 0 to 2 stay, link 3 was cut and fell with
    // everything below it.
    for (int i = 0; i < 6; ++i) {
        const std::string link = "RopeLink" + std::to_string(i);
        const double hung = 3 - (i + 0.5) * 0.5;
        EXPECT_NEAR(y(before, link), hung, 0.05) << link;
        if (i < 3)
            EXPECT_NEAR(y(after, link), hung, 0.05) << link;
        else
            EXPECT_LT(y(after, link), -3) << link;
    }
    EXPECT_LT(y(after, "Weight"), -3) << "the weight fell";
}

}  // namespace
}  // namespace jb::testing
