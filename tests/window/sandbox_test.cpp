// The playable sandbox: the box follows the push input, the shake button
// shakes the camera, the slider sets the effects volume, the frame rate shows,
// and impacts make a sound.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>

#include "app/game_setup.h"
#include "app/sandbox_components.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/looks/virtual_camera.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60.0;

struct SandboxTest : ::testing::Test {
    fs::path dir = jb::testing::UniqueTestDir("jb-sandbox");
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        fs::remove_all(dir);
        Trace::Clear();
        GameSetup setup;
        setup.dataDir = dir;
        engine = CreateGameEngine(setup);
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow(
            {-1, std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj"}, &error))
            << error;
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    GameObject& Object(const char* name) {
        GameObject* go = engine->Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
};

TEST_F(SandboxTest, BoxFollowsThePushInputUpToItsSpeed) {
    engine->Steps(60, kDt);  // settle on the ground
    GameObject& box = Object("PushBox");
    float x0 = box.transform().position().x;
    engine->input().SetAxis(input::Horizontal, AxisSource::Keyboard, -1);
    engine->Steps(90, kDt);
    auto* body = box.GetComponent<Rigidbody2D>();
    EXPECT_LT(box.transform().position().x, x0 - 3);
    EXPECT_LT(body->velocity().x, -1);
    EXPECT_GT(body->velocity().x, -box.GetComponent<BoxPusher>()->maxSpeed - 0.5f);
}

TEST_F(SandboxTest, ShakeButtonSliderAndFrameRate) {
    engine->Steps(60, kDt);
    GameObject& button = Object("ShakeButton");
    engine->QueuePointerOnObject(button, 0, true);
    engine->Step(kDt);
    engine->QueuePointerOnObject(button, 0, false);
    engine->Step(kDt);
    EXPECT_EQ(Object("SandboxUi").GetComponent<SandboxPanel>()->shakes, 1);
    EXPECT_GT(Object("CM vcam").GetComponent<VirtualCamera>()->amplitudeGain, 0);

    // A quarter along the slider of -80..0 dB: its 40-high rect's knob travels from 12 px
    // past the left end to 12 px before the right.
    Input& in = engine->input();
    const float quarter = 1256 - 320 + 12 + (320 - 24) / 4.f;
    in.PointerPress(0, {quarter, 78});
    engine->Step(kDt);
    in.PointerRelease(0, {quarter, 78});
    engine->Step(kDt);
    EXPECT_NEAR(engine->prefs().GetFloat(prefs::SEVolume, 0), -60, 0.5);

    EXPECT_EQ(Object("FpsText").GetComponent<Text>()->text, "60 fps  16.7 ms");
}

TEST_F(SandboxTest, LandingBoxesMakeRateLimitedSounds) {
    engine->Steps(120, kDt);
    std::vector<std::string> cues = Trace::TakeCues();
    long long n = std::count(cues.begin(), cues.end(), std::string(cues::Bullets));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 12) << "rate-limited: a few per box, not one per contact";
}

}  // namespace
}  // namespace jb
