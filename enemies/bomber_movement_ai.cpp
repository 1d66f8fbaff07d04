/*
 * Hovers around the starting height and, while the hero is nearer than deadline, starts a throw
 * each time the cooldown runs out. Update picks the side and starts ShootTiming, which plays the
 * attack and releases the bomb partway through. A touch by the hero sets isDissolving, which stops
 * new throws while Update keeps stepping the dissolve, until the delayed DestroyMinion removes the
 * object.
 */
#include "enemies/bomber_movement_ai.h"

#include "enemies/dissolve.h"
#include "enemies/hover.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void bomberMovementAI::Awake() {
    RegisterMethod(calls::DestroyMinion, [this] { DestroyMinion(); });
    if (!anim) anim = GetComponent<Animator>();
}

void bomberMovementAI::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    rb = GetComponent<Rigidbody2D>();
    // The spawn height is the reference for the hover, so the object must be in place before
    // Start.
    high = transform().position().y;
    material = GetComponent<SpriteRenderer>();
}

void bomberMovementAI::Update() {
    Vector3 pos = transform().position();
    Hover(rb.get(), pos.y, high, margen_inf, velLEv);

    // With no hero the distance equals deadline, which fails the strict test below, so the bomber
    // only hovers.
    float d = player ? Vector2::Distance(Xy(pos), Xy(player->position())) : deadline;
    if (d < deadline && !isDissolving) {
        shouldShot = true;
        // A bomber at x 10 with the hero at 14 gives -4, so it throws right; equal x counts as
        // left.
        shotRight = (pos.x - player->position().x) < 0;
        if (RunOut(timeBtwShots)) {
            StartRoutine(ShootTiming());
            timeBtwShots = startTimeBtwShots;
        } else {
            // The cooldown counts only in range; leaving pauses it rather than resetting it.
            timeBtwShots -= time().deltaTime();
        }
    } else {
        shouldShot = false;
    }

    StepDissolve(isDissolving, fade, time().deltaTime(), material);
}

Routine bomberMovementAI::ShootTiming() {
    if (anim) anim->SetBool(anim::attack_n, true);
    co_await WaitForSecondsRealtime(0.125f);
    Vector3 p = transform().position();
    // shotRight is read after the wait, so a hero who crosses over during the wind-up in range is
    // still thrown at on his new side. The waits use real time, while the cooldown uses the
    // engine's frame time.
    engine().Instantiate(shotRight ? projectileR : projectileL, {p.x, p.y - 1.4f, 0}, Quaternion{});
    co_await WaitForSecondsRealtime(0.25f);
    if (anim) anim->SetBool(anim::attack_n, false);
}

// No guard on purpose: each touch during the dissolve heals again.
void bomberMovementAI::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player)) return;
    isDissolving = true;
    // The delay keeps the object alive so Update can go on stepping the dissolve.
    Invoke(calls::DestroyMinion, calls::kDestroyMinionDelay);
    HurtHero(engine(), playerMovement, -15);
    IncrementAchievement(engine(), AchievementNames::Bomberhunter);
}

void bomberMovementAI::DestroyMinion() {
    engine().Destroy(&gameObject());
}

void bomberMovementAI::Register(ComponentRegistry& r) {
    r.Add<bomberMovementAI>("bomberMovementAI")
        .Field("deadline", &bomberMovementAI::deadline)
        .Field("player", &bomberMovementAI::player)
        .Field("rb", &bomberMovementAI::rb)
        .Field("high", &bomberMovementAI::high)
        .Field("margen_inf", &bomberMovementAI::margen_inf)
        .Field("velLEv", &bomberMovementAI::velLEv)
        .Field("timeBtwShots", &bomberMovementAI::timeBtwShots)
        .Field("startTimeBtwShots", &bomberMovementAI::startTimeBtwShots)
        .Field("shouldShot", &bomberMovementAI::shouldShot)
        .Field("shotRight", &bomberMovementAI::shotRight)
        .Field("projectileR", &bomberMovementAI::projectileR)
        .Field("projectileL", &bomberMovementAI::projectileL)
        .Field("anim", &bomberMovementAI::anim)
        .Field("material", &bomberMovementAI::material)
        .Field("isDissolving", &bomberMovementAI::isDissolving)
        .Field("fade", &bomberMovementAI::fade);
}

}  // namespace jb
