#include "platform/looks/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/scene/tile_layer.h"

namespace jb {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Unrelated frequencies so the sum never visibly repeats; weights sum to 1,
// which bounds the shake by the amplitude.
constexpr float kOctaveFrequency[] = {1.f, 2.31f, 4.77f};
constexpr float kOctaveWeight[] = {0.55f, 0.3f, 0.15f};

// Slower than this (units per second) the target keeps its height: standing, or hovering.
constexpr float kStillSpeed = 0.5f;

// The target leaves the dead zone only by its overshoot.
float DeadZone(float aim, float target, float above, float below) {
    if (target > aim + above) return target - above;
    if (target < aim - below) return target + below;
    return aim;
}

float DeadZone(float aim, float target, float half) {
    return DeadZone(aim, target, half, half);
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
        const Vector2 speed = (now - lastTarget_) / dt;
        lastTarget_ = now;
        const float want = std::clamp(speed.x * lookAheadTime, -lookAheadMax, lookAheadMax);
        lead_ = Damp(lead_, want, leadVelocity_, lookAheadSmoothing, dt);
        goal.x += lead_;
        // Only a fall below the dead zone looks down: a hop back onto the same floor does not.
        const float below = deadZoneDown < 0 ? deadZone.y : deadZoneDown;
        const bool dropping = goal.y < aim_.y - below && speed.y < -kStillSpeed;
        const float fall =
            dropping ? std::min(std::max(-speed.y * lookDownTime, lookDownMin), lookDownMax) : 0.f;
        drop_ = Damp(drop_, fall, dropVelocity_, lookDownSmoothing, dt);
        goal.y -= drop_;
        still_ = std::fabs(speed.y) < kStillSpeed ? still_ + dt : 0;
    }
    if (target) {
        const bool settled = settleTime > 0 && still_ >= settleTime;
        const float below = deadZoneDown < 0 ? deadZone.y : deadZoneDown;
        goal.x = DeadZone(aim_.x, goal.x, deadZone.x);
        if (!settled) {
            const float wanted = goal.y;
            goal.y = DeadZone(aim_.y, goal.y, deadZone.y, below);
            // Held by the dead zone, the view stops rather than coasting away from the target.
            if (goal.y == aim_.y && velocity_.y * (wanted - aim_.y) < 0) velocity_.y = 0;
        }
        if (settled) {
            // Landed: the look down is over at once, not eased back from below the floor.
            goal.y += drop_;
            drop_ = dropVelocity_ = 0;
        }
        const float dampY = goal.y < aim_.y && dampingDown >= 0 ? dampingDown : damping.y;
        aim_ = {Damp(aim_.x, goal.x, velocity_.x, damping.x, dt),
                Damp(aim_.y, goal.y, velocity_.y, dampY, dt)};
    }
    if (confineToMap) Confine(*cam);
    shake_ = NoiseAt(noiseTime_);
    cam->transform().setPosition({aim_.x + shake_.x, aim_.y + shake_.y, camPos.z});
}

void VirtualCamera::Confine(const Camera& cam) {
    if (!mapKnown_) {
        mapKnown_ = true;
        bool any = false;
        for (const TileLayer* t : engine().FindObjectsOfType<TileLayer>()) {
            // A layer's corner is its top-left; it reaches right and down.
            const Vector3 o = t->transform().position();
            const Vector2 lo{o.x, o.y - static_cast<float>(t->height) * t->tileSize};
            const Vector2 hi{o.x + static_cast<float>(t->width) * t->tileSize, o.y};
            mapMin_ = any ? Vector2{std::min(mapMin_.x, lo.x), std::min(mapMin_.y, lo.y)} : lo;
            mapMax_ = any ? Vector2{std::max(mapMax_.x, hi.x), std::max(mapMax_.y, hi.y)} : hi;
            any = true;
        }
        if (!any) confineToMap = false;
        if (!any) return;
    }
    const Vector2 half = cam.halfExtents();
    auto confine = [](float& aim, float& velocity, float lo, float hi, float h) {
        const float held = hi - lo <= 2 * h ? (lo + hi) / 2 : std::clamp(aim, lo + h, hi - h);
        if (held != aim) velocity = 0;  // at the edge the view stops, it does not press on
        aim = held;
    };
    confine(aim_.x, velocity_.x, mapMin_.x, mapMax_.x, half.x);
    confine(aim_.y, velocity_.y, mapMin_.y, mapMax_.y, half.y);
}

}  // namespace jb
