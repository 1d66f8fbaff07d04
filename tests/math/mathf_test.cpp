/*
 * Checks the scalar and vector math helpers against values worked out by hand. Simple functions go
 * through tables of named cases that share one tolerance; vector results with exact float values
 * are compared for equality. The smoothing tests come last: they pass a velocity by reference from
 * call to call, and check single steps against the closed form, then the clamp at the target and
 * the behaviour over many frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/mathf.h"

namespace jb {
namespace {

// One table row: the result is computed while the table is built, and the name tells which row
// failed.
struct Case {
    const char* what;
    float got;
    float want;
};

// The tolerance is absolute, which suits the small values in the tables. A failed row does not
// stop the rest.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

// Lerp holds t within 0 to 1, while LerpUnclamped extends the line: at t = 1.5, 2 + 8 * 1.5 = 14.
// InverseLerp over an empty range gives 0 instead of dividing by zero.
TEST(Mathf, ClampAndLerp) {
    using namespace mathf;
    ExpectCases({
        {"clamp below", Clamp(-2.f, -1.f, 3.f), -1.f},
        {"clamp above", Clamp(5.f, -1.f, 3.f), 3.f},
        {"clamp inside", Clamp(0.5f, -1.f, 3.f), 0.5f},
        {"clamp01 above", Clamp01(1.5f), 1.f},
        {"clamp01 below", Clamp01(-0.1f), 0.f},
        {"lerp quarter", Lerp(2.f, 10.f, 0.25f), 4.f},
        {"lerp clamps t above", Lerp(2.f, 10.f, 1.5f), 10.f},
        {"lerp clamps t below", Lerp(2.f, 10.f, -1.f), 2.f},
        {"unclamped extrapolates", LerpUnclamped(2.f, 10.f, 1.5f), 14.f},
        {"unclamped backwards", LerpUnclamped(2.f, 10.f, -0.5f), -2.f},
        {"inverse lerp", InverseLerp(2.f, 10.f, 4.f), 0.25f},
        {"inverse lerp reversed", InverseLerp(10.f, 2.f, 4.f), 0.75f},
        {"inverse lerp clamps", InverseLerp(2.f, 10.f, 20.f), 1.f},
        {"inverse lerp empty range", InverseLerp(3.f, 3.f, 3.f), 0.f},
    });
    // Clamp works on integers as well.
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(-7, 0, 5), 0);

    EXPECT_EQ(Lerp(Vector2{0, 10}, Vector2{4, 20}, 0.5f), (Vector2{2, 15}));
    EXPECT_EQ(Lerp(Vector2{0, 10}, Vector2{4, 20}, 3.f), (Vector2{4, 20}));
    EXPECT_EQ(Lerp(Vector3{0, 0, 8}, Vector3{4, -4, 0}, -1.f), (Vector3{0, 0, 8}));
    EXPECT_EQ(Lerp(Vector3{0, 0, 8}, Vector3{4, -4, 0}, 0.25f), (Vector3{1, -1, 6}));
    EXPECT_EQ(LerpUnclamped(Vector2{0, 10}, Vector2{4, 20}, 2.f), (Vector2{8, 30}));
}

// Repeat wraps into 0 up to but not including the length, for negative input too: -1 in 3 gives 2.
// PingPong runs up and back with a period of twice the length, so 4 in 3 gives 6 - 4 = 2.
// DeltaAngle takes the shorter way round: -90 to 180 is 270, which becomes -90, while a half turn
// stays +180.
TEST(Mathf, SignRepeatPingPongDeltaAngle) {
    using namespace mathf;
    ExpectCases({
        {"sign of zero is positive", Sign(0.f), 1.f},
        {"sign of negative zero", Sign(-0.f), 1.f},
        {"sign negative", Sign(-0.001f), -1.f},
        {"sign positive", Sign(42.f), 1.f},
        {"repeat inside", Repeat(2.5f, 3.f), 2.5f},
        {"repeat wraps", Repeat(7.f, 3.f), 1.f},
        {"repeat negative", Repeat(-1.f, 3.f), 2.f},
        {"repeat multiple", Repeat(6.f, 3.f), 0.f},
        {"pingpong rising", PingPong(1.f, 3.f), 1.f},
        {"pingpong falling", PingPong(4.f, 3.f), 2.f},
        {"pingpong next lap", PingPong(7.f, 3.f), 1.f},
        {"pingpong negative", PingPong(-1.f, 3.f), 1.f},
        {"delta angle plain", DeltaAngle(10.f, 30.f), 20.f},
        {"delta angle across zero", DeltaAngle(350.f, 10.f), 20.f},
        {"delta angle backwards across zero", DeltaAngle(10.f, 350.f), -20.f},
        {"delta angle half turn", DeltaAngle(0.f, 180.f), 180.f},
        {"delta angle many turns", DeltaAngle(0.f, 720.f + 90.f), 90.f},
        {"delta angle negative input", DeltaAngle(-90.f, 180.f), -90.f},
    });
}

// Near 1 a gap of 5e-7 passes and 1e-5 fails; near 1e6 a gap of 0.5 passes and 2 fails. At zero
// the relative band shrinks to almost nothing, so even 1e-30 counts as different.
TEST(Mathf, Approximately) {
    using mathf::Approximately;
    EXPECT_TRUE(Approximately(0.f, 0.f));
    EXPECT_TRUE(Approximately(1.f, 1.f + 5e-7f));
    EXPECT_FALSE(Approximately(1.f, 1.00001f));
    // Relative: big numbers get a proportionally wider band.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.f));
    EXPECT_FALSE(Approximately(0.f, 1e-30f));
}

// A step longer than the distance left lands on the target itself: 9 + 3 would be 12, but the
// result is 10. Vectors move along the straight line, with the step as its length and not as a
// limit per axis.
TEST(Mathf, MoveTowardsStepsAndLandsWithoutOvershoot) {
    using namespace mathf;
    ExpectCases({
        {"step up", MoveTowards(0.f, 10.f, 3.f), 3.f},
        {"step down", MoveTowards(0.f, -10.f, 3.f), -3.f},
        {"land exactly", MoveTowards(9.f, 10.f, 3.f), 10.f},
        {"already there", MoveTowards(10.f, 10.f, 3.f), 10.f},
        {"negative delta moves away", MoveTowards(5.f, 10.f, -1.f), 4.f},
    });
    // 3-4-5 triangle: a step of 2 along (3, 4) is (1.2, 1.6).
    Vector2 v = MoveTowards(Vector2{0, 0}, Vector2{3, 4}, 2.f);
    EXPECT_NEAR(v.x, 1.2f, 1e-5f);
    EXPECT_NEAR(v.y, 1.6f, 1e-5f);
    EXPECT_EQ(MoveTowards(Vector2{2, 3}, Vector2{3, 4}, 5.f), (Vector2{3, 4}));
    Vector3 w = MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 11}, 4.f);
    EXPECT_EQ(w, (Vector3{1, 1, 5}));
    EXPECT_EQ(MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 2}, 4.f), (Vector3{1, 1, 2}));
}

// omega = 2 / 1, x = 0.2, exp = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.8189472.
// From 0 towards 10 at rest: temp = -2, velocity = 4 * exp, output = 10 - 12 * exp.
constexpr float kExp = 0.8189472f;

// The arguments after the velocity are the smoothing time, 1, and the time step, 0.1. The velocity
// is both input and output, so the caller has to keep it between calls.
TEST(Mathf, SmoothDampFollowsTheClosedForm) {
    float velocity = 0;
    float x = mathf::SmoothDamp(0.f, 10.f, velocity, 1.f, 0.1f);
    EXPECT_NEAR(x, 10.f - 12.f * kExp, 1e-4f);
    EXPECT_NEAR(velocity, 4.f * kExp, 1e-4f);
    // The velocity carries over: second step, worked the same way.
    x = mathf::SmoothDamp(x, 10.f, velocity, 1.f, 0.1f);
    // Second step: the distance is -9.82737 and temp is (3.27579 - 2 * 9.82737) * 0.1 = -1.63789,
    // so x = 10 - 11.46526 * exp = 0.61056.
    EXPECT_NEAR(x, 0.6105577f, 1e-4f);
    EXPECT_NEAR(velocity, 5.3653956f, 1e-4f);

    Vector2 v2{};
    Vector2 p2 = mathf::SmoothDamp(Vector2{0, 0}, Vector2{10, -20}, v2, 1.f, 0.1f);
    EXPECT_NEAR(p2.x, 10.f - 12.f * kExp, 1e-4f);
    // The formula is linear in the distance, so a target of -20 gives -2 times the result for 10,
    // in position and velocity alike.
    EXPECT_NEAR(p2.y, -2.f * (10.f - 12.f * kExp), 1e-4f);
    EXPECT_NEAR(v2.y, -8.f * kExp, 1e-4f);

    Vector3 v3{};
    Vector3 p3 = mathf::SmoothDamp(Vector3{0, 0, 0}, Vector3{0, 0, 10}, v3, 1.f, 0.1f);
    EXPECT_NEAR(p3.z, 10.f - 12.f * kExp, 1e-4f);
    EXPECT_NEAR(v3.z, 4.f * kExp, 1e-4f);
    EXPECT_EQ(p3.x, 0.f);
}

// A step that would pass the target ends exactly on it and the velocity is cleared; kept, it would
// carry the next step beyond. The vector forms do the same, whatever the direction of travel.
TEST(Mathf, SmoothDampClampsAtTheTargetInsteadOfPassingIt) {
    // 0.1 short of the target but moving at 50: the step would end near 14.
    float velocity = 50;
    EXPECT_EQ(mathf::SmoothDamp(9.9f, 10.f, velocity, 1.f, 0.1f), 10.f);
    EXPECT_EQ(velocity, 0.f);

    Vector2 v2{50, 0};
    EXPECT_EQ(mathf::SmoothDamp(Vector2{9.9f, 3}, Vector2{10, 3}, v2, 1.f, 0.1f), (Vector2{10, 3}));
    EXPECT_EQ(v2, (Vector2{0, 0}));

    Vector3 v3{0, -50, 0};
    EXPECT_EQ(mathf::SmoothDamp(Vector3{1, 0.1f, 2}, Vector3{1, 0, 2}, v3, 1.f, 0.1f),
              (Vector3{1, 0, 2}));
    EXPECT_EQ(v3, (Vector3{0, 0, 0}));
}

// Three seconds are ten smoothing times, enough to come within 0.01 of a target 1000 away without
// a step back or past it.
TEST(Mathf, SmoothDampSettlesMonotonicallyWithNoSpeedLimit) {
    float x = 0, velocity = 0;
    float previous = x;
    for (int frame = 0; frame < 180; ++frame) {  // three seconds at 60 Hz
        x = mathf::SmoothDamp(x, 1000.f, velocity, 0.3f, 1.f / 60.f);
        ASSERT_GE(x, previous);
        ASSERT_LE(x, 1000.f);
        previous = x;
    }
    EXPECT_NEAR(x, 1000.f, 0.01f);
    // No cap: the spring is linear, so a target a million times further is
    // covered in the same time, at a million times the speed.
    float near = 0, vNear = 0, far = 0, vFar = 0;
    // Only six frames, a tenth of a second, so both are compared while still on their way; once
    // settled, they would agree even with a speed cap.
    for (int frame = 0; frame < 6; ++frame) {
        near = mathf::SmoothDamp(near, 1.f, vNear, 0.3f, 1.f / 60.f);
        far = mathf::SmoothDamp(far, 1e6f, vFar, 0.3f, 1.f / 60.f);
    }
    EXPECT_NEAR(far / 1e6f, near, 1e-5f);
    EXPECT_NEAR(vFar / 1e6f, vNear, 1e-5f);
    // A zero step leaves position and velocity alone.
    float vz = 3.f;
    // With no time passed, temp is 0 and exp is 1, so the formula returns the position and
    // velocity it was given.
    EXPECT_EQ(mathf::SmoothDamp(2.f, 10.f, vz, 0.3f, 0.f), 2.f);
    EXPECT_EQ(vz, 3.f);
}

}  // namespace
}  // namespace jb
