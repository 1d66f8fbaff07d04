/*
 * Checks quaternion rotations by turning vectors and comparing components, in degrees and within a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/math/vec.h"

namespace jb {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Rotation, HalfTurnAboutVerticalMirrorsX) {
    Quaternion q = Quaternion::Euler(0, 180, 0);
    ExpectNear(q * Vector3{1, 2, 0}, {-1, 2, 0});
}

TEST(Rotation, AngleAxisAboutZTurnsCounterClockwise) {
    ExpectNear(Quaternion::AngleAxis(90, {0, 0, 1}) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 30}, {0, 180, 0}, {10, 20, 30}, {0, 0, 270}, {0, 90, 45}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Different angle triples can describe one rotation, so the test compares where a probe
        // lands, not the angles themselves.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        Vector3 probe{0.3f, -0.7f, 0.2f};
        ExpectNear(q * probe, back * probe);
    }
    // Angles come back wrapped to positive values: -90 reads as 270.
    ExpectNear(Quaternion::Euler(0, 0, -90).eulerAngles(), {0, 0, 270});
}

}  // namespace
}  // namespace jb
