// The two test scenes play through: checkpoints to the unlocked door, and
// the arcade markers to the win.
#include "platform/looks/animator.h"
#include "tests/runflow/runflow_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

// Plays two small test scenes by moving the hero's body from spot to spot and checking what the
// contacts leave behind in the prefs, the score and the list of requested scenes. Load must come
// first, since it sets the hero that Teleport moves. Each Teleport then runs 0.2 s, so the
// contacts at the new place are handled before the next check.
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
    GameObject* hero = nullptr;
};

TEST_F(TestScenes, PlatformLevelCheckpointsUnlockTheDoor) {
    Load("runflow_platform_level.json");
    for (float x : {15.f, 30.f, 45.f}) Teleport(x);
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 3);
    Animator* door = engine->Find("Door")->GetComponent<Animator>();
    // Three checkpoints are not enough: the door is still locked here and opens with the fourth,
    // at x 75.
    EXPECT_FALSE(door->GetBool(anim::Unlocked));
    Teleport(75);
    EXPECT_TRUE(door->GetBool(anim::Unlocked));
    Teleport(20, 0);
    EXPECT_EQ(manager::score, 1);
    EXPECT_EQ(engine->Find("PlacedScrew"), nullptr);
}

TEST_F(TestScenes, ArcadeRunEndsAtTheLastMarker) {
    GameObject& b = engine->CreateObject("Brain");
    engine->AddComponent<Brain>(b);
    engine->Activate(b);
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
    // Comparing the whole list also catches a second request; it was still empty before the last
    // marker.
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
}

}  // namespace
}  // namespace jb::testing
