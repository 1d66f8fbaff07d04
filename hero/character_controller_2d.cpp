/*
 * Turns a movement command into body velocity, forces and a choice of active colliders.
 * FixedUpdate refreshes m_Grounded from an overlap test at the feet, and Move relies on the latest
 * result for steering, crouching and the ledge hold. The four actions start routines that outlive
 * the call and keep time in real seconds, so changes of time scale do not stretch them. Those
 * routines and the landing test all go through SwitchTo, and whichever calls it last decides which
 * colliders are on.
 */
#include "hero/character_controller_2d.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "platform/services/cue_player.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/sound_cues.h"

namespace jb {

namespace {

Vector2 Xy(const Vector3& p) {
    return {p.x, p.y};
}

// An unassigned collider is skipped, so a hero may lack some of the five.
void SetOn(const Ref<Collider2D>& c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

// Replaces whatever the registered field held. Later uses check for null, so ground tests and
// events still run without a body.
void CharacterController2D::Awake() {
    m_PhysicsBody = GetComponent<Rigidbody2D>();
}

void CharacterController2D::FixedUpdate() {
    // A landing ends the glide, even one whose pulses are still to come.
    if (animator && animator->GetBool(anim::IsLanding)) pushing = false;

    // The old state is kept before the flag is cleared, because a landing is the change from off
    // to on. With no ground check assigned he counts as airborne.
    const bool wasGrounded = m_Grounded;
    m_Grounded = false;
    if (!m_GroundCheck) return;
    auto hits = engine().physics().OverlapCircleAll(Xy(m_GroundCheck->position()), k_GroundedRadius,
                                                    m_WhatIsGround.value);
    for (Collider2D* c : hits) {
        // Our own colliders sit on child objects, so compare bodies too.
        if (&c->gameObject() == &gameObject()) continue;
        // Without the null check, a hero with no body would match ground that has no body either,
        // and would not be grounded on it.
        if (m_PhysicsBody && c->attachedRigidbody() == m_PhysicsBody.get()) continue;
        m_Grounded = true;
        if (!wasGrounded) {
            OnLandEvent.Invoke();
            SwitchTo(ColliderSet::Ground);
        }
    }
}

// The stages depend on their order: the ceiling test can force a crouch, a crouch scales the
// command, steering uses the scaled value, and the ledge hold is settled before a dash adds its
// force.
void CharacterController2D::Move(float move, bool crouch, bool jump, bool glide, bool dash,
                                 bool miniJump) {
    // No standing up under a low ceiling.
    if (!crouch && m_CeilingCheck &&
        engine().physics().OverlapCircle(Xy(m_CeilingCheck->position()), k_CeilingRadius,
                                         m_WhatIsGround.value))
        crouch = true;

    // Airborne without air control, he keeps his velocity, facing and crouch state.
    if (m_Grounded || m_AirControl) {
        if (crouch) {
            // The remembered state makes the event fire on the change only, not on each crouched
            // step.
            if (!m_wasCrouching) {
                m_wasCrouching = true;
                OnCrouchEvent.Invoke(true);
            }
            move *= m_CrouchSpeed;
            SetOn(m_CrouchDisableCollider, false);
        } else {
            // In the air the upper body stays off until the next grounded step.
            if (m_CrouchDisableCollider && m_Grounded) m_CrouchDisableCollider->setEnabled(true);
            if (m_wasCrouching) {
                m_wasCrouching = false;
                OnCrouchEvent.Invoke(false);
            }
        }

        if (m_PhysicsBody) {
            Vector2 v = m_PhysicsBody->velocity();
            // A move of 0.4 aims at 4 units per second, or 1.44 when crouched at the default
            // factor 0.36. The target keeps the current vertical speed, so gravity and jump forces
            // are not eased away.
            Vector3 target{move * 10.f, v.y, 0};
            Vector3 smoothed = mathf::SmoothDamp(Vector3{v.x, v.y, 0}, target, m_Velocity,
                                                 m_MovementSmoothing, time().deltaTime());
            m_PhysicsBody->setVelocity({smoothed.x, smoothed.y});
        }

        if ((move > 0 && !m_FacingRight) || (move < 0 && m_FacingRight)) Flip();
    }

    // Stopped on a ledge with his middle past the edge, he stays put: his round feet
    // would otherwise slide off the tile corner. Only at rest and only there, so
    // stopping from a run and everything on flat ground play as before.
    if (m_PhysicsBody && m_GroundCheck) {
        const bool idle = m_Grounded && move == 0 && !jump && !glide && !dash && !miniJump;
        // The ray runs from 0.1 above the check point to 0.2 below it, as deep as the ground
        // circle reaches. Circle hit but ray missed means that only his side is supported.
        const bool hold =
            idle && std::fabs(m_PhysicsBody->velocity().x) < kRestSpeed &&
            !engine().physics().Raycast(Xy(m_GroundCheck->position()) + Vector2{0, 0.1f}, {0, -1},
                                        0.3f, m_WhatIsGround.value);
        // A reference, so the assignment below writes to the body. Only the X bit changes; other
        // constraints survive, and a step that is not a hold releases it.
        int& c = m_PhysicsBody->constraints;
        c = hold ? (c | kFreezePositionX) : (c & ~kFreezePositionX);
    }

    // Adds no force: the climb comes from DetectFly while the button is held.
    if (jump) StartRoutine(waiterForce());
    if (glide) {
        PlayCue(cues::Push);
        StartRoutine(waiterGlide());
    }
    if (miniJump) StartRoutine(waiterMiniForce());
    // Only the sign of the command matters, so a crouched dash is as strong as a standing one.
    // Force mode acts over a physics step and Impulse at once, so the two vectors cannot be
    // compared by size.
    if (dash && move != 0) {
        const float side = move > 0 ? 1.f : -1.f;
        SwitchTo(ColliderSet::Dash);
        PlayCue(cues::Dash);
        if (m_PhysicsBody) {
            if (bossLevel)
                m_PhysicsBody->AddForce({side * kBossDashForce.x, kBossDashForce.y},
                                        ForceMode2D::Force);
            else
                m_PhysicsBody->AddForce({side * kDashImpulse.x, kDashImpulse.y},
                                        ForceMode2D::Impulse);
        }
        StartRoutine(waiterDash());
    }
}

// Writes all five colliders, so the result does not depend on the set before. Ground and Jump turn
// the upper body on even during a crouch; the next crouched steering step turns it off again.
void CharacterController2D::SwitchTo(ColliderSet set) {
    const bool ground = set == ColliderSet::Ground, jumpSet = set == ColliderSet::Jump;
    SetOn(m_CapsuleBaseCollider, ground || jumpSet);
    SetOn(m_CrouchDisableCollider, ground || jumpSet);
    SetOn(m_JumpEnableCollider, jumpSet);
    SetOn(m_DashEnableCollider, set == ColliderSet::Dash);
    SetOn(m_GlideEnableCollider, set == ColliderSet::Glide);
}

// A half turn about y reverses the right-hand axis, which a bullet spawned with the fire point's
// rotation flies along. The flag must match the starting pose, since each turn is relative.
void CharacterController2D::Flip() {
    m_FacingRight = !m_FacingRight;
    transform().Rotate(0, 180, 0);
}

void CharacterController2D::PlayCue(const char* cue) {
    // The jb:: is needed: the member of the same name hides the free function here.
    jb::PlayCue(engine(), cue);
}

void CharacterController2D::SetAnimBool(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

Routine CharacterController2D::waiterForce() {
    PlayCue(cues::Jump);
    SwitchTo(ColliderSet::Jump);
    co_await WaitForSecondsRealtime(0.005f);
    SetAnimBool(anim::TakeOff, false);
}

Routine CharacterController2D::waiterMiniForce() {
    SwitchTo(ColliderSet::Ground);
    PlayCue(cues::miniJump);
    if (m_PhysicsBody) m_PhysicsBody->AddForce({0, m_miniJumpForce}, ForceMode2D::Force);
    co_await WaitForSecondsRealtime(0.3f);
}

Routine CharacterController2D::waiterGlide() {
    SwitchTo(ColliderSet::Glide);
    co_await WaitForSecondsRealtime(0.005f);
    SetAnimBool(anim::Glide, false);
    pushing = true;
    for (int i = 0; i < 5; ++i) {
        // When a landing clears the flag, the remaining turns pass without waiting. Uninterrupted,
        // the default 0.15 s gives pulses at 0, 0.15, 0.3, 0.45 and 0.6 s, and the glide ends at
        // 0.75 s.
        if (!pushing) continue;
        if (m_PhysicsBody) m_PhysicsBody->AddForce({0, m_GlideForce}, ForceMode2D::Force);
        co_await WaitForSecondsRealtime(m_GlideTime);
    }
    pushing = false;
    SwitchTo(ColliderSet::Jump);
}

// The dash colliders stay for about 0.2 s unless a landing restores the Ground set sooner.
Routine CharacterController2D::waiterDash() {
    co_await WaitForSecondsRealtime(0.005f);
    SetAnimBool(anim::Dash, false);
    co_await WaitForSecondsRealtime(0.2f);
    SwitchTo(ColliderSet::Ground);
}

void CharacterController2D::Register(ComponentRegistry& r) {
    using CC = CharacterController2D;
    r.Add<CharacterController2D>("CharacterController2D")
        .Field("bossLevel", &CC::bossLevel)
        .Field("pushing", &CC::pushing)
        .Field("animator", &CC::animator)
        .Field("m_miniJumpForce", &CC::m_miniJumpForce)
        .Field("m_GlideForce", &CC::m_GlideForce)
        .Field("m_GlideTime", &CC::m_GlideTime)
        .Field("m_CrouchSpeed", &CC::m_CrouchSpeed)
        .Field("m_MovementSmoothing", &CC::m_MovementSmoothing)
        .Field("m_AirControl", &CC::m_AirControl)
        .Field("m_WhatIsGround", &CC::m_WhatIsGround)
        .Field("m_GroundCheck", &CC::m_GroundCheck)
        .Field("m_CeilingCheck", &CC::m_CeilingCheck)
        .Field("m_CrouchDisableCollider", &CC::m_CrouchDisableCollider)
        .Field("m_CapsuleBaseCollider", &CC::m_CapsuleBaseCollider)
        .Field("m_JumpEnableCollider", &CC::m_JumpEnableCollider)
        .Field("m_DashEnableCollider", &CC::m_DashEnableCollider)
        .Field("m_GlideEnableCollider", &CC::m_GlideEnableCollider)
        .Field("m_Grounded", &CC::m_Grounded)
        .Field("m_PhysicsBody", &CC::m_PhysicsBody)
        .Field("m_FacingRight", &CC::m_FacingRight)
        .Field("m_Velocity", &CC::m_Velocity)
        .Field("OnLandEvent", &CC::OnLandEvent)
        .Field("OnCrouchEvent", &CC::OnCrouchEvent)
        .Field("m_wasCrouching", &CC::m_wasCrouching);
}

}  // namespace jb
