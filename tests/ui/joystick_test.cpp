// The on-screen joystick: deflection, dead zone, the floating base, feeding
// the virtual axes, and sharing the screen with a button under another finger.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/on_screen_joystick.h"
#include "tests/ui/ui_test_util.h"

namespace jb {
namespace {

using uitest::kDt;
using uitest::Widget;

// Drives a joystick and a jump button through simulated fingers and checks what the stick reports.
// Each test queues presses, moves and releases on the engine's input, calls Step to have them
// handled, then reads the stick. The members initialise in declaration order, so the engine must
// stay first: the references below it point into it. The stick is read in two ways, as its own
// deflection and through the engine's virtual axes, which must not mix.
struct Pad {
    Engine e;
    Input& in = e.input();
    // Fixed: base centre (200, 520).
    GameObject& go = Widget(e, "joystick", {100, 420, 200, 200});
    OnScreenJoystick& stick = e.AddComponent<OnScreenJoystick>(go);
    GameObject& jumpGo = Widget(e, "jump", {1000, 450, 150, 150});
    Button& jump = e.AddComponent<Button>(jumpGo);
    int jumps = 0;

    // The mode and area are set before the objects are activated, and one step runs before a test
    // sends any input. The click listener keeps this, so the Pad must stay where it was built.
    explicit Pad(JoystickMode mode = JoystickMode::Fixed) {
        stick.mode = mode;
        stick.radius = 100;
        stick.deadZone = 0.2f;
        if (mode == JoystickMode::Floating) {
            // The left half of the screen.
            auto* r = go.GetComponent<UiRect>();
            // The area is 640 by 720 from the origin, which puts its centre, the resting base, at
            // (320, 360).
            r->anchoredPosition = {0, 0};
            r->sizeDelta = {640, 720};
        }
        jump.onClick.AddListener(nullptr, [this](const MethodArg&) { ++jumps; });
        InstallUiHitTest(e);
        e.Activate(go);
        e.Activate(jumpGo);
        e.Step(kDt);
    }
    Vector2 axes() const { return {stick.Horizontal(), stick.Vertical()}; }
    Vector2 virtualAxes() const { return {in.GetAxis("Horizontal"), in.GetAxis("Vertical")}; }
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(UiJoystick, DeflectionHasADeadZoneAndStaysInTheUnitCircle) {
    Pad p;
    const Vector2 base{200, 520};
    p.in.PointerPress(0, base);
    p.e.Step(kDt);
    ASSERT_TRUE(p.stick.isHeld());
    struct Case {
        const char* what;
        Vector2 offset;  // screen pixels from the base
        Vector2 want;    // up is positive
    };
    // Offsets are divided by the radius of 100 and y is flipped, since screen y grows downwards.
    // (15, -10) is about 18 long, under the dead zone of 0.2 * 100 = 20, so it gives zero. Past
    // the dead zone the deflection is not rescaled: 50 px gives 0.5. Longer pulls keep their
    // direction at length 1, so (300, -300) gives 0.70711 on both axes.
    const Case cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"inside the dead zone", {15, -10}, {0, 0}},
        {"half right", {50, 0}, {0.5f, 0}},
        {"half up", {0, -50}, {0, 0.5f}},
        {"down left", {-60, 80}, {-0.6f, -0.8f}},
        {"far right clamps", {300, 0}, {1, 0}},
        {"far diagonal clamps", {300, -300}, {0.70711f, 0.70711f}},
    };
    for (const Case& c : cases) {
        p.in.PointerMove(0, base + c.offset);
        p.e.Step(kDt);
        ExpectNear(p.stick.Direction(), c.want, c.what);
        ExpectNear(p.axes(), c.want, c.what);
        // The drawn handle stays within the radius of 100 even when the finger is 300 px away; the
        // extra 0.01 allows for rounding.
        EXPECT_LE((p.stick.handlePosition() - base).magnitude(), 100.01f) << c.what;
    }
}

TEST(UiJoystick, GivesItsDeflectionWhileHeldAndLeavesTheVirtualAxesAlone) {
    struct Case {
        const char* what;
        bool disable;  // let go by disabling instead of lifting the finger
    };
    for (Case c : {Case{"finger lifted", false}, Case{"disabled", true}}) {
        Pad p;
        p.in.PointerPress(0, {200, 520});
        // Press and move are queued together and one step handles both: 60 px of 100 gives 0.6.
        p.in.PointerMove(0, {260, 520});
        p.e.Step(kDt);
        EXPECT_NEAR(p.stick.Horizontal(), 0.6f, 1e-4f) << c.what;
        // The controller reads the stick and the axes as two sources.
        ExpectNear(p.virtualAxes(), {0, 0}, c.what);
        if (c.disable)
            p.stick.setEnabled(false);
        else
            p.in.PointerRelease(0, {260, 520});
        p.e.Step(kDt);
        EXPECT_FALSE(p.stick.isHeld()) << c.what;
        ExpectNear(p.axes(), {0, 0}, c.what);
        // Compared exactly: letting go resets the deflection to zero instead of leaving a small
        // remainder.
        EXPECT_EQ(p.stick.Direction(), Vector2{}) << c.what;
    }
}

TEST(UiJoystick, FloatingBaseAppearsWhereThePointerLands) {
    Pad p(JoystickMode::Floating);
    p.in.PointerPress(0, {900, 300});  // outside the area
    p.e.Step(kDt);
    EXPECT_FALSE(p.stick.isHeld());
    p.in.PointerRelease(0, {900, 300});
    p.e.Step(kDt);

    p.in.PointerPress(1, {300, 200});
    p.e.Step(kDt);
    ASSERT_TRUE(p.stick.isHeld());
    EXPECT_EQ(p.stick.pointerId(), 1);
    EXPECT_EQ(p.stick.baseCenter(), Vector2(300, 200));
    ExpectNear(p.axes(), {0, 0}, "no deflection where it landed");
    // 40 px below the new base is 0.4 of the radius, past the dead zone, and negative because down
    // is negative.
    p.in.PointerMove(1, {300, 240});
    p.e.Step(kDt);
    ExpectNear(p.axes(), {0, -0.4f}, "pulled down");
    p.in.PointerRelease(1, {300, 240});
    p.e.Step(kDt);
    EXPECT_FALSE(p.stick.isHeld());
    EXPECT_EQ(p.stick.baseCenter(), Vector2(320, 360)) << "back at rest";

    // A button over the area keeps its presses.
    GameObject& pauseGo = Widget(p.e, "pause", {20, 20, 60, 60});
    auto& pause = p.e.AddComponent<Button>(pauseGo);
    p.e.Activate(pauseGo);
    p.e.Step(kDt);
    // (50, 50) is inside both the pause button and the joystick's area; the button, created later,
    // wins the press.
    p.in.PointerPress(2, {50, 50});
    p.e.Step(kDt);
    EXPECT_FALSE(p.stick.isHeld());
    EXPECT_TRUE(pause.isPressed());
}

TEST(UiJoystick, AnotherFingerPressesAButtonMeanwhile) {
    Pad p;
    p.in.PointerPress(0, {200, 520});
    p.in.PointerMove(0, {300, 520});
    p.e.Step(kDt);
    ExpectNear(p.axes(), {1, 0}, "running right");

    p.in.PointerPress(1, {1050, 500});
    p.e.Step(kDt);
    EXPECT_TRUE(p.jump.isPressed());
    p.in.PointerPress(2, {210, 530});  // a third finger on the stick is ignored
    p.in.PointerRelease(1, {1050, 500});
    p.e.Step(kDt);
    EXPECT_EQ(p.jumps, 1);
    // Had the third finger taken over, its offset of (10, 10) would fall in the dead zone and the
    // axes would read zero.
    EXPECT_EQ(p.stick.pointerId(), 0);
    ExpectNear(p.axes(), {1, 0}, "still running during the jump");

    p.in.PointerRelease(2, {210, 530});
    p.e.Step(kDt);
    EXPECT_TRUE(p.stick.isHeld()) << "the other finger's release is not ours";
    p.in.PointerRelease(0, {300, 520});
    p.e.Step(kDt);
    ExpectNear(p.axes(), {0, 0}, "stopped");
    // Lifting the stick's finger must not count as another click on the button.
    EXPECT_EQ(p.jumps, 1);
}

}  // namespace
}  // namespace jb
