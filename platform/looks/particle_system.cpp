/*
 * Ages, moves and emits particles once per Update, steered by the state that Play and Stop set.
 * Living particles are stepped before new ones are spawned, so one born here first moves on the
 * next Update. A cycle clock decides when bursts fall due and when a one-shot ends.
 */
#include "platform/looks/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"

namespace jb {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

void ParticleSystem::Play() {
    // A call while emitting changes nothing; once a one-shot's cycle is done it starts a new one,
    // even with old particles still alive.
    if (isEmitting()) return;
    playing_ = true;
    cycleDone_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstDue_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    cycleDone_ = true;
    burstDue_ = false;
    if (clear) Clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !cycleDone_;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Draw order is fixed so a seeded run gives the same particles.
    Random& rng = GameRandom();
    Particle p;
    p.lifetime = rng.Range(startLifetime.x, startLifetime.y);
    float speed = rng.Range(startSpeed.x, startSpeed.y);
    p.size = rng.Range(startSize.x, startSize.y);
    p.color = randomColor ? Color::Lerp(startColor, startColor2, rng.Value()) : startColor;
    // The cone turns and mirrors with the object, as a jetpack flame should.
    Vector2 dir = Vector2(transform().TransformDirection(direction)).normalized();
    // Without a direction atan2 would give angle 0, which points right, so up is used.
    if (dir == Vector2{}) dir = {0, 1};
    float angle =
        std::atan2(dir.y, dir.x) + rng.Range(-spreadAngle, spreadAngle) * 0.5f * kDegToRad;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
    p.position = transform().position();
    if (shapeRadius > 0) {
        float a = rng.Range(0.f, 360.f) * kDegToRad;
        // The square root spreads births evenly over the disc; a plain random radius would crowd
        // them at the centre.
        float r = shapeRadius * std::sqrt(rng.Value());
        p.position += Vector2{std::cos(a), std::sin(a)} * r;
    }
    particles_.push_back(p);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = time().deltaTime();
    const Vector2 gravity = engine().physics().gravity() * gravityModifier;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });

    if (isEmitting()) {
        if (burstDue_) {
            Emit(burstCount);
            burstDue_ = false;
        }
        // A one-shot emits nothing past its duration, even within a long frame.
        float span = loop ? dt : std::max(0.f, std::min(dt, duration - cycleTime_));
        // The debt carries fractions over: at 10 per second and 0.016 s frames it grows by 0.16,
        // so the first particle comes on the seventh frame.
        emitDebt_ += emissionRate * span;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop) {
                // The overshoot is kept so cycles do not drift; a zero duration skips fmod, which
                // would give NaN.
                cycleTime_ = duration > 0 ? std::fmod(cycleTime_, duration) : 0;
                burstDue_ = true;
            } else {
                cycleTime_ = duration;
                cycleDone_ = true;
            }
        }
    }
    // A one-shot counts as playing until its last particle has died.
    if (playing_ && cycleDone_ && particles_.empty()) playing_ = false;
}

}  // namespace jb
