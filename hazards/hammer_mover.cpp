/*
 * Reads in each physics step which target Hammer has switched on and sets the body's velocity
 * towards it. No strike state is kept here, so a switch of targets takes effect at the next step.
 * With both on, the ground target wins.
 */
#include "hazards/hammer_mover.h"

#include "platform/scene/registry.h"

#include <algorithm>

#include "hazards/hammer.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {

void HammerMover::Awake() {
    if (!hammer) hammer = GetComponent<Hammer>();
    rb_ = GetComponent<Rigidbody2D>();
}

// Driven by velocity, not by moving the transform, so the trigger contacts
// with the hero and the ground come from the physics step.
void HammerMover::FixedUpdate() {
    if (!hammer || !rb_) return;
    GameObject* goal = nullptr;
    float speed = 0;
    if (hammer->groundTarget && hammer->groundTarget->activeSelf()) {
        goal = hammer->groundTarget.get();
        speed = downSpeed;
    } else if (hammer->originTarget && hammer->originTarget->activeSelf()) {
        goal = hammer->originTarget.get();
        speed = upSpeed;
    }
    if (!goal) {
        rb_->setVelocity({});
        return;
    }
    Vector2 to = Xy(goal->transform().position()) - rb_->position();
    float dist = to.magnitude();
    float dt = engine().time().fixedDeltaTime();
    // dist / dt is the speed that arrives in exactly one step, so the cap prevents overshoot. With
    // steps of 0.02 s and speed 12, a gap of 1 gives 12, but a gap of 0.1 gives 5.
    float v = std::min(speed, dist / dt);
    // The threshold also keeps a zero distance out of the division.
    rb_->setVelocity(dist > 1e-4f ? to / dist * v : Vector2{});
}

void HammerMover::Register(ComponentRegistry& r) {
    r.Add<HammerMover>("HammerMover")
        .Field("hammer", &HammerMover::hammer)
        .Field("downSpeed", &HammerMover::downSpeed)
        .Field("upSpeed", &HammerMover::upSpeed);
}

}  // namespace jb
