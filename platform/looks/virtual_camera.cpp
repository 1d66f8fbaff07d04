#include "platform/looks/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace jb {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Unrelated frequencies so the sum never visibly repeats; weights sum to 1,
// which bounds the shake by the amplitude.
constexpr float kOctaveFrequency[] = {1.f, 2.31f, 4.77f};
constexpr float kOctaveWeight[] = {0.55f, 0.3f, 0.15f};

// The target leaves the dead zone only by its overshoot.
float DeadZone(float aim, float target, float half) {
    if (target > aim + half) return target - half;
    if (target < aim - half) return target + half;
    return aim;
}

float Damp(float current, float target, float& velocity, float time, float dt) {
    if (time <= 0) {
        velocity = 0;
        return target;
    }
    return mathf::SmoothDamp(current, target, velocity, time, dt);
}

}  // namespace

void VirtualCamera::Awake() {
    for (float& p : phases_) p = GameRandom().Range(0.f, kTwoPi);
}

Vector2 VirtualCamera::NoiseAt(float t) const {
    if (amplitudeGain == 0) return {};
    Vector2 n;
    for (int i = 0; i < kOctaves; ++i) {
        float a = kTwoPi * kOctaveFrequency[i] * t;
        n.x += kOctaveWeight[i] * std::sin(a + phases_[i]);
        n.y += kOctaveWeight[i] * std::sin(a + phases_[kOctaves + i]);
    }
    return n * (amplitudeGain * noiseAmplitude);
}

void VirtualCamera::LateUpdate() {
    Camera* cam = Camera::Main(engine());
    const float dt = time().deltaTime();
    // Advancing time rather than scaling it keeps a change of frequency from jumping.
    noiseTime_ += dt * noiseFrequency * frequencyGain;
    if (!cam) return;
    Vector3 camPos = cam->transform().position();
    Transform* target = follow.get();
    Vector2 goal = target ? Vector2(target->position()) + offset : aim_;
    if (!placed_) {
        aim_ = target && snapOnStart ? goal : Vector2(camPos);
        if (target) lastTarget_ = Vector2(target->position());
        placed_ = true;
    }
    if (target && dt > 0) {
        const Vector2 now(target->position());
        const float speed = (now.x - lastTarget_.x) / dt;
        lastTarget_ = now;
        const float want = std::clamp(speed * lookAheadTime, -lookAheadMax, lookAheadMax);
        lead_ = Damp(lead_, want, leadVelocity_, lookAheadSmoothing, dt);
        goal.x += lead_;
    }
    if (target) {
        goal = {DeadZone(aim_.x, goal.x, deadZone.x), DeadZone(aim_.y, goal.y, deadZone.y)};
        aim_ = {Damp(aim_.x, goal.x, velocity_.x, damping.x, dt),
                Damp(aim_.y, goal.y, velocity_.y, damping.y, dt)};
    }
    shake_ = NoiseAt(noiseTime_);
    cam->transform().setPosition({aim_.x + shake_.x, aim_.y + shake_.y, camPos.z});
}

}  // namespace jb
