// The camera-shake service, its strength setting and its fade-out.
#include <gtest/gtest.h>

#include "camera/camera_shake.h"
#include "camera/camera_shake_settings.h"
#include "platform/core/engine.h"
#include "platform/looks/virtual_camera.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

// Tests camera shake from the call that starts it to the fade that ends it. A shake starts at its
// intensity times the stored multiplier and is written to the virtual camera's amplitude gain,
// which each engine step then lowers in scaled time until it reaches zero. The settings component
// shares nothing with the shake but the preference key. Steps are counted against the shake's
// length, so changing either kDt or a duration means working out the frame counts again.
constexpr double kDt = 1.0 / 32;  // exact in binary, so frame counts land on the limits

// The shake and the virtual camera sit on one object, which is how the shake finds its camera.
// SetUp ends with a step so that start-up is over before a test begins.
struct HeroPartsCameraShake : ::testing::Test {
    Engine engine;
    VirtualCamera* vcam = nullptr;
    CameraShake* shake = nullptr;

    void SetUp() override {
        GameObject& go = engine.CreateObject("CM vcam");
        vcam = &engine.AddComponent<VirtualCamera>(go);
        shake = &engine.AddComponent<CameraShake>(go);
        engine.Activate(go);
        engine.Step(kDt);
    }
    float gain() const { return vcam->amplitudeGain; }
};

TEST_F(HeroPartsCameraShake, InstanceIsTheLiveServiceOnTheCamerasObject) {
    EXPECT_EQ(CameraShake::Instance.get(), shake);
    EXPECT_EQ(shake->virtualCamera.get(), vcam);
    engine.Destroy(&shake->gameObject());
    // Destroy takes effect at the end of a frame, so a step is needed before Instance reads as
    // empty.
    engine.Step(kDt);
    EXPECT_FALSE(CameraShake::Instance);
}

TEST_F(HeroPartsCameraShake, StrengthFollowsTheStoredMultiplier) {
    struct Case {
        const char* what;
        int stored;  // -1: never written
        float intensity;
        float start;
    };
    // The expected start is stored multiplier times intensity, as in 5 * 2 = 10. With nothing
    // stored the multiplier is 3, so 6 becomes 18.
    const Case cases[] = {
        {"default multiplier 3", -1, 6, 18},
        {"off", 0, 6, 0},
        {"one", 1, 3, 3},
        {"five", 5, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an engine of its own, so no stored multiplier leaks into the next. The
        // fixture's shake is alive too, which is why the calls go through cs and not Instance.
        Engine e;
        if (c.stored >= 0) e.prefs().SetInt(prefs::CSMultiplier, c.stored);
        GameObject& go = e.CreateObject("vcam");
        auto& vc = e.AddComponent<VirtualCamera>(go);
        auto& cs = e.AddComponent<CameraShake>(go);
        e.Activate(go);
        e.Step(kDt);
        cs.ShakeCamera(c.intensity, 1.05f);
        EXPECT_FLOAT_EQ(vc.amplitudeGain, c.start);
        EXPECT_FLOAT_EQ(cs.startingIntensity, c.start);
        EXPECT_EQ(cs.multiplier, c.stored >= 0 ? c.stored : 3);
        e.Steps(10, kDt);
        EXPECT_LE(vc.amplitudeGain, c.start);
        if (c.start == 0) {
            EXPECT_EQ(vc.amplitudeGain, 0.f);
        }
    }
}

// Death shake: 6 for 1.05 s at the default multiplier.
TEST_F(HeroPartsCameraShake, FadesLinearlyToExactlyZeroAndStaysThere) {
    shake->ShakeCamera(6, 1.f);
    float previous = gain();
    EXPECT_FLOAT_EQ(previous, 18);
    // 32 frames of 1/32 s make up the whole second. After frame 8, for example, a quarter is gone
    // and the gain should be 18 * 0.75 = 13.5.
    for (int frame = 1; frame <= 32; ++frame) {
        engine.Step(kDt);
        EXPECT_NEAR(gain(), 18.f * (1 - frame / 32.f), 1e-4f) << frame;
        EXPECT_LT(gain(), previous);
        previous = gain();
    }
    EXPECT_EQ(gain(), 0.f);
    engine.Steps(20, kDt);
    EXPECT_EQ(gain(), 0.f);
    EXPECT_LE(shake->shakeTimer, 0.f);
}

TEST_F(HeroPartsCameraShake, HalfwayThroughTheDeathShakeIsNine) {
    shake->ShakeCamera(6, 1.05f);
    engine.Steps(21, 0.025);  // 0.525 s
    EXPECT_NEAR(gain(), 9, 1e-3f);
    // 43 frames of 0.025 s come to 1.075 s, just past the 1.05 s end, so the gain must stop at
    // zero and not go below it.
    engine.Steps(22, 0.025);
    EXPECT_EQ(gain(), 0.f);
}

TEST_F(HeroPartsCameraShake, NewShakeReplacesTheOneInProgress) {
    shake->ShakeCamera(10, 1);
    engine.Steps(4, kDt);
    // The first shake starts at 10 * 3 = 30 and after 0.125 s of its one second stands at 26.25,
    // so it is still far stronger than the one that replaces it.
    ASSERT_GT(gain(), 20);
    shake->ShakeCamera(1, 0.25f);  // weaker and shorter: still wins
    EXPECT_FLOAT_EQ(gain(), 3);
    engine.Steps(8, kDt);
    EXPECT_EQ(gain(), 0.f);
}

TEST_F(HeroPartsCameraShake, PausedGameHoldsTheShake) {
    shake->ShakeCamera(2, 0.5f);
    engine.Steps(4, kDt);
    const float held = gain();
    engine.time().setTimeScale(0);
    engine.Steps(30, kDt);
    EXPECT_FLOAT_EQ(gain(), held);
    engine.time().setTimeScale(1);
    // 0.125 s had passed before the pause, leaving 0.375 s. These 16 frames give 0.5 s, enough to
    // finish the fade.
    engine.Steps(16, kDt);
    EXPECT_EQ(gain(), 0.f);
}

// A zero-length shake would never be faded out; it does nothing instead.
TEST_F(HeroPartsCameraShake, ZeroLengthShakeLeavesNoAmplitude) {
    shake->ShakeCamera(5, 0);
    engine.Step(kDt);
    EXPECT_EQ(gain(), 0.f);
}

TEST_F(HeroPartsCameraShake, SettingsStoreTheMultiplierForTheNextShake) {
    GameObject& ui = engine.CreateObject("ShakeSetting");
    auto& settings = engine.AddComponent<CameraShakeSettings>(ui);
    engine.Activate(ui);
    settings.SetMultiplier(2);
    EXPECT_EQ(engine.prefs().GetInt(prefs::CSMultiplier, -1), 2);
    // The shake component started before the 2 was stored, so 4 * 2 = 8 shows that it does not
    // stay with the multiplier it had at start-up.
    shake->ShakeCamera(4, 0.3f);
    EXPECT_FLOAT_EQ(gain(), 8);
    // Bound by name from the settings scene, with an int or a slider's float.
    ASSERT_TRUE(settings.CallMethod("SetMultiplier", MethodArg{0}));
    EXPECT_EQ(engine.prefs().GetInt(prefs::CSMultiplier, -1), 0);
    ASSERT_TRUE(settings.CallMethod("SetMultiplier", MethodArg{4.f}));
    EXPECT_EQ(engine.prefs().GetInt(prefs::CSMultiplier, -1), 4);
}

}  // namespace
}  // namespace jb
