// The orthographic camera's screen/world mapping, the main camera lookup and
// the virtual camera's follow and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/screen.h"
#include "platform/looks/virtual_camera.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60.0;

void ExpectNear(Vector2 got, Vector2 want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

TEST(LooksCamera, ScreenAndWorldPointsMapBothWays) {
    Engine e;
    GameObject& go = e.CreateObject("cam");
    auto& cam = e.AddComponent<Camera>(go);
    cam.orthographicSize = 5.625f;  // 64 px per unit: 4 per art pixel
    go.transform().setPosition({10, -2, -10});
    e.Activate(go);
    EXPECT_EQ(ScreenSize(e), Vector2(1280, 720));

    struct Case {
        const char* what;
        Vector2 screen;
        Vector2 world;
    };
    // 720 px are 11.25 units, so 1280 px are 20 units.
    const float halfW = 10;
    const Case cases[] = {
        {"centre", {640, 360}, {10, -2}},
        {"top-left", {0, 0}, {10 - halfW, 3.625f}},
        {"bottom-right", {1280, 720}, {10 + halfW, -7.625f}},
        {"quarter", {320, 540}, {10 - halfW / 2, -4.8125f}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, 1e-4f, c.what);
        ExpectNear(cam.WorldToScreenPoint(Vector3(c.world)), c.screen, 1e-2f, c.what);
    }

    // A square screen and a bigger view change the mapping, not the round trip.
    SetScreenSize(e, {800, 800});
    cam.orthographicSize = 12.5f;  // 32 px per unit
    EXPECT_FLOAT_EQ(cam.aspect(), 1);
    ExpectNear(cam.ScreenToWorldPoint({0, 0}), {-2.5f, 10.5f}, 1e-4f, "square top-left");
    for (Vector2 s : {Vector2{13, 770}, Vector2{400, 1}, Vector2{799, 799}})
        ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 1e-2f, "round trip");
}

TEST(LooksCamera, ViewIsNudgedToWholeScreenPixelsPerArtPixel) {
    struct Case {
        float asked, screenHeight, shown;
    };
    const Case cases[] = {
        {6, 720, 5.625f},                              // 3.75 screen pixels per art pixel become 4
        {5.625f, 720, 5.625f}, {11.25f, 720, 11.25f},  // 2
        {5, 720, 4.5f},                                // 4.5 rounds up to 5
        {7, 720, 7.5f},                                // 3.2 becomes 3
        {500, 720, 22.5f},                             // never below one screen pixel per art pixel
        {0, 720, 0.01f},                               // a zero size does not divide by zero
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SnappedHalfHeight(c.asked, c.screenHeight), c.shown, 1e-4f)
            << c.asked << " on " << c.screenHeight;
        float perArt = c.screenHeight / (2 * c.shown) / kArtPixelsPerUnit;
        EXPECT_NEAR(perArt, std::round(perArt), 1e-4f);
    }
}

TEST(LooksCamera, MainIsTheTaggedCameraElseTheFirst) {
    Engine e;
    GameObject& a = e.CreateObject("a");
    GameObject& b = e.CreateObject("b");
    auto& ca = e.AddComponent<Camera>(a);
    auto& cb = e.AddComponent<Camera>(b);
    e.Activate(a);
    e.Activate(b);
    EXPECT_EQ(Camera::Main(e), &ca);
    b.setTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(e), &cb);
    b.SetActive(false);
    EXPECT_EQ(Camera::Main(e), &ca);
}

struct Follow {
    Engine e;
    GameObject& camGo = e.CreateObject("Main Camera");
    Camera& cam = e.AddComponent<Camera>(camGo);
    GameObject& hero = e.CreateObject("hero");
    GameObject& rig = e.CreateObject("vcam");
    VirtualCamera& vcam = e.AddComponent<VirtualCamera>(rig);

    Follow() {
        camGo.setTag(Camera::kMainCameraTag);
        camGo.transform().setPosition({0, 0, -10});
        hero.transform().setPosition({4, 1, 0});
        vcam.follow = &hero.transform();
        vcam.offset = {0, 1};
    }
    void Start() {
        e.Activate(camGo);
        e.Activate(hero);
        e.Activate(rig);
        e.Step(kDt);
    }
    Vector2 camAt() const { return cam.transform().position(); }
};

TEST(LooksVirtualCamera, FollowsWithDampingAndADeadZone) {
    Follow f;
    f.vcam.deadZone = {1, 0};
    f.Start();
    ExpectNear(f.camAt(), {4, 2}, 1e-5f, "snapped on the first frame");
    EXPECT_EQ(f.cam.transform().position().z, -10) << "keeps its depth";

    f.hero.transform().setPosition({4.8f, 1, 0});
    f.e.Steps(30, kDt);
    ExpectNear(f.camAt(), {4, 2}, 1e-5f, "inside the dead zone");

    f.hero.transform().setPosition({10, 1, 0});
    f.e.Step(kDt);
    float x1 = f.camAt().x;
    EXPECT_GT(x1, 4);
    EXPECT_LT(x1, 8) << "damped, not a jump";
    f.e.Steps(120, kDt);
    ExpectNear(f.camAt(), {9, 2}, 1e-2f, "settles a dead zone's width behind");
}

// The shipped rig's values: at run speed the view leads, a turn swings it over without a
// jump, and a hop inside the vertical dead zone leaves the view still.
TEST(LooksVirtualCamera, LeadsTheRunTurnsSmoothlyAndIgnoresHops) {
    Follow f;
    f.vcam.damping = {0.25f, 0.2f};
    f.vcam.deadZone = {0.5f, 1.4f};
    f.vcam.lookAheadTime = 0.7f;
    f.vcam.lookAheadMax = 6;
    f.vcam.lookAheadSmoothing = 0.6f;
    f.Start();
    const float run = 8;  // units per second
    auto runFor = [&](float seconds, float v, float hopHeight = 0) {
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            Vector3 p = f.hero.transform().position();
            // A hop: up and back down once over the run, as a mini-jump does.
            float y = 1 + hopHeight * std::sin(3.14159f * static_cast<float>(i) / n);
            f.hero.transform().setPosition({p.x + v * static_cast<float>(kDt), y, 0});
            f.e.Step(kDt);
        }
    };
    runFor(3, run);
    float ahead = f.camAt().x - f.hero.transform().position().x;
    // 20 units of screen: the hero about a third in from the trailing edge.
    EXPECT_GT(ahead, 2.5f);
    EXPECT_LT(ahead, 4.5f);

    float last = f.camAt().x, biggest = 0;
    const int n = 90;
    for (int i = 0; i < n; ++i) {
        runFor(1.f / 60, -run);
        biggest = std::max(biggest, std::fabs(f.camAt().x - last));
        last = f.camAt().x;
    }
    runFor(2, -run);
    EXPECT_LT(f.camAt().x - f.hero.transform().position().x, -2.5f) << "leads the other way";
    EXPECT_LT(biggest, 0.5f) << "no frame jumps the view by more than half a unit";

    const float y = f.camAt().y;
    runFor(0.6f, run, 1.2f);
    EXPECT_NEAR(f.camAt().y, y, 1e-4f) << "a mini-jump does not bob the view";
    runFor(1.0f, run, 5);
    EXPECT_GT(f.camAt().y, y + 1) << "a flight is followed";
}

TEST(LooksVirtualCamera, NoiseIsExactlyZeroAtGainZeroAndBoundedOtherwise) {
    Follow f;
    f.Start();
    for (int i = 0; i < 100; ++i) {
        f.e.Step(kDt);
        ASSERT_EQ(f.vcam.shakeOffset(), Vector2{});
        ASSERT_EQ(f.camAt(), f.vcam.followPoint());
    }

    f.vcam.amplitudeGain = 2;
    f.vcam.frequencyGain = 1.5f;
    const float bound = 2 * f.vcam.noiseAmplitude;
    float maxX = 0, maxY = 0, maxStep = 0;
    Vector2 prev = f.camAt();
    for (int i = 0; i < 600; ++i) {
        f.e.Step(kDt);
        Vector2 s = f.vcam.shakeOffset();
        maxX = std::max(maxX, std::fabs(s.x));
        maxY = std::max(maxY, std::fabs(s.y));
        ExpectNear(f.camAt() - f.vcam.followPoint(), s, 1e-5f, "shake on top of the follow");
        // The gain itself switches on at once; from then on the noise is smooth.
        if (i > 0) maxStep = std::max(maxStep, (f.camAt() - prev).magnitude());
        prev = f.camAt();
    }
    EXPECT_LE(maxX, bound);
    EXPECT_LE(maxY, bound);
    EXPECT_GT(maxX, bound * 0.3f) << "it does shake";
    EXPECT_GT(maxY, bound * 0.3f);
    EXPECT_LT(maxStep, bound * 0.6f) << "smooth: no jumps between frames";

    f.vcam.amplitudeGain = 0;
    f.e.Step(kDt);
    EXPECT_EQ(f.camAt(), f.vcam.followPoint());
}

}  // namespace
}  // namespace jb
