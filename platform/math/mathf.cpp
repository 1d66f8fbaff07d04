/*
 * Stateless float math for scalars and for 2D and 3D vectors. The vector Lerps run the scalar
 * LerpUnclamped on each component, while the vector MoveTowards overloads share a template that
 * works on the length of the whole offset. Each SmoothDamp derives its decay terms once, puts
 * every axis through the same spring step and then tests for overshoot; the velocity reference is
 * the only thing carried from one call to the next. PingPong and DeltaAngle are both built on
 * Repeat.
 */
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jb::mathf {
namespace {

// Shared by the smoothing functions: a tiny smoothTime would blow omega up.
constexpr float kMinSmoothTime = 0.0001f;

// Depends only on smoothTime and deltaTime, so one value serves all axes of a vector. omega is the
// spring's rate, exp the share of the offset that survives the step.
struct DampTerms {
    float omega;
    float exp;
};

// The usual cubic fit to exp(-omega * dt), cheap and stable for large steps.
DampTerms Damp(float smoothTime, float deltaTime) {
    float omega = 2.f / std::max(kMinSmoothTime, smoothTime);
    // With smoothTime 0.2 and deltaTime 0.1, omega is 10 and x is 1, so exp is 1 / 2.715, about
    // 0.368, close to e^-1.
    float x = omega * deltaTime;
    return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// One axis of the spring; the caller decides about overshoot.
float DampAxis(float current, float target, float& velocity, DampTerms d, float deltaTime) {
    float change = current - target;
    // temp takes in the old velocity, which the next line overwrites. From 10 towards 0 at rest,
    // with omega 10, deltaTime 0.1 and exp 0.368, temp is 10, the velocity becomes about -36.8 and
    // the result about 7.37.
    float temp = (velocity + d.omega * change) * deltaTime;
    velocity = (velocity - d.omega * temp) * d.exp;
    return target + (change + temp) * d.exp;
}

template <typename V>
V MoveTowardsVec(V current, V target, float maxDelta) {
    V to = target - current;
    float sqr = to.sqrMagnitude();
    // The sign of maxDelta is tested because squaring hides it: -5 would otherwise pass as a reach
    // of 5. The zero test avoids dividing by a zero length below.
    if (sqr == 0.f || (maxDelta >= 0.f && sqr <= maxDelta * maxDelta)) return target;
    return current + to / std::sqrt(sqr) * maxDelta;
}

}  // namespace

float Clamp(float value, float min, float max) {
    // Not std::clamp: that is undefined when min > max, callers pass what they get.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, value = 2.5 gives -7.5 /
    // -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    return MoveTowardsVec(current, target, maxDelta);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    return MoveTowardsVec(current, target, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime) {
    DampTerms d = Damp(smoothTime, deltaTime);
    float output = DampAxis(current, target, currentVelocity, d, deltaTime);
    // Kept as engines write it, so a spring sitting on its target with a
    // velocity pointing back snaps to rest rather than drifting off.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        currentVelocity = 0.f;
    }
    return output;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                   float deltaTime) {
    DampTerms d = Damp(smoothTime, deltaTime);
    Vector2 output{DampAxis(current.x, target.x, currentVelocity.x, d, deltaTime),
                   DampAxis(current.y, target.y, currentVelocity.y, d, deltaTime)};
    // Passed the target when the step ends on the far side of it.
    if (Vector2::Dot(target - current, output - target) > 0.f) {
        output = target;
        currentVelocity = {};
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime) {
    DampTerms d = Damp(smoothTime, deltaTime);
    Vector3 output{DampAxis(current.x, target.x, currentVelocity.x, d, deltaTime),
                   DampAxis(current.y, target.y, currentVelocity.y, d, deltaTime),
                   DampAxis(current.z, target.z, currentVelocity.z, d, deltaTime)};
    // A positive dot means the step ended beyond the target along the original direction. Testing
    // the whole vector makes all three axes land together.
    if (Vector3::Dot(target - current, output - target) > 0.f) {
        output = target;
        currentVelocity = {};
    }
    return output;
}

float Sign(float value) {
    return value >= 0.f ? 1.f : -1.f;
}

bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // The denormal floor keeps the tolerance above zero, so 0 compares equal to 0 despite the
    // strict less-than.
    return std::abs(b - a) <
           std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

float Repeat(float t, float length) {
    // floor rounds down, so negative t wraps upwards: t = -1, length = 3 gives -1 + 3 = 2. The
    // clamp catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    // One full bounce is two lengths: t = 5, length = 3 stays 5 and comes back as 3 - 2 = 1.
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it stays 340 and becomes -20 below.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

}  // namespace jb::mathf
