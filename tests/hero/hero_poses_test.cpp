// The shipped hero shows his hits and his death: a hit plays the hurt pose and
// goes back to what he was doing, the death pose stays whatever is pressed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/input_names.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

struct HeroPoses : ::testing::Test {
    fs::path data = jb::testing::UniqueTestDir("jb-hero-poses");
    std::unique_ptr<Engine> engine;
    PlayerMovement* hero = nullptr;
    Animator* anim = nullptr;

    void SetUp() override {
        fs::create_directories(data);
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        setup.dataDir = data;
        engine = CreateGameEngine(setup);
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
        engine->Steps(60, kDt);  // settled on the ground
        hero = engine->FindObjectOfType<PlayerMovement>();
        ASSERT_NE(hero, nullptr);
        anim = hero->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(data);
    }
};

TEST_F(HeroPoses, AHitShowsTheHurtPoseThenWhatHeWasDoing) {
    struct Case {
        float run;  // the Horizontal axis held through the hit
        const char* before;
    };
    for (const Case& c : {Case{0, "idle"}, Case{1, "run"}}) {
        SCOPED_TRACE(c.before);
        engine->input().SetAxis(input::Horizontal, AxisSource::Script, c.run);
        engine->Steps(10, kDt);
        ASSERT_EQ(anim->currentState(), c.before);
        hero->TakeDamage(10);
        engine->Step(kDt);
        EXPECT_EQ(anim->currentState(), "hurt");
        EXPECT_EQ(hero->GetComponent<SpriteRenderer>()->sprite, "hero/hurt");
        engine->Steps(30, kDt);  // the pose lasts a fifth of a second
        EXPECT_EQ(anim->currentState(), c.before);
    }
    // Healing is no hit.
    hero->TakeDamage(-15);
    engine->Step(kDt);
    EXPECT_NE(anim->currentState(), "hurt");
}

TEST_F(HeroPoses, TheDeathPoseStaysWhateverIsPressed) {
    hero->TakeDamage(hero->currentHealth + 5);
    engine->Step(kDt);
    EXPECT_EQ(anim->currentState(), "death");
    for (const char* b : {input::Jump, input::Push, input::Crouch}) engine->input().PressButton(b);
    engine->input().SetAxis(input::Horizontal, AxisSource::Script, 1);
    hero->TakeDamage(10);           // hits after death change nothing on screen either
    for (int i = 0; i < 18; ++i) {  // until just before he is taken away
        engine->Step(kDt);
        EXPECT_EQ(anim->currentState(), "death") << "frame " << i;
    }
    EXPECT_EQ(hero->GetComponent<SpriteRenderer>()->sprite, "hero/death");
}

}  // namespace
}  // namespace jb
