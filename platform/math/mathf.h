#pragma once
// Scalar and vector helpers with the semantics game code expects from an
// engine: clamped Lerp, Sign(0) == 1, Repeat for negative input, and so on.
#include "platform/math/vec.h"

namespace jb::mathf {

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// t is clamped to [0, 1]; use LerpUnclamped to extrapolate.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);

// Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Steps towards target by at most maxDelta and lands exactly on it instead of
// passing it. A negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

// Critically damped spring towards target, reaching it in roughly smoothTime
// seconds. currentVelocity is the caller's state between frames; start it at
// zero. No speed limit. Never passes the target: when a step would, it lands
// on it and the velocity is zeroed.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                   float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime);

// 1 for zero and positive values (including -0), -1 for negative ones.
float Sign(float value);

// Equal within a relative tolerance of one part in a million.
bool Approximately(float a, float b);

// t wrapped into [0, length], also for negative t.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// Shortest signed turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace jb::mathf
