/*
 * Runs a patrolling spider from ray casts and trigger contacts. Each Update walks one step, turns
 * at a missing floor or an obstacle, and sets the animator's isAngry flag from what the forward
 * ray hits. That flag is also the spider's memory of its mood, since the next frame reads its
 * speed from it. A touch or shot starts the dissolve and schedules DestroyMinion, the call
 * registered in Awake.
 */
#include "enemies/spider.h"

#include "enemies/dissolve.h"
#include "enemies/spider_bite.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/registry.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/object_names.h"
#include "vocabulary/tags.h"

namespace jb {

namespace {
// A ray that hit nothing matches no name, so the hit's object is not read in that case.
bool Named(const RaycastHit2D& hit, const char* name) {
    return hit && hit.gameObject()->name() == name;
}
}  // namespace

void spider::Awake() {
    RegisterMethod(calls::DestroyMinion, [this] { DestroyMinion(); });
    if (!anim) anim = GetComponent<Animator>();
    if (!spiderObject) spiderObject = &gameObject();
}

void spider::Start() {
    if (bite) bite->SetActive(true);
    material = GetComponent<SpriteRenderer>();
    dead = false;
}

// Walks along its local -x: yaw 0 heads for -x, yaw -180 for +x.
void spider::TurnAround() {
    // The yaw and movingRight have to change together, because the forward ray takes its direction
    // from the flag and not from the transform.
    if (movingRight) {
        transform().setEulerAngles({0, 0, 0});
        movingRight = false;
    } else {
        transform().setEulerAngles({0, -180, 0});
        movingRight = true;
    }
}

void spider::Update() {
    float dt = time().deltaTime();
    // Read before the rays are cast, so a change of mood alters the speed one frame later. Without
    // an animator it stays at patrol speed.
    bool angry = anim && anim->GetBool(anim::isAngry);
    float speed = angry ? speedAngry : speedPatrol;
    transform().Translate(transform().TransformDirection({-speed * dt, 0, 0}));

    PhysicsWorld& physics = engine().physics();
    if (groundDetection) {
        RaycastHit2D ground =
            physics.Raycast(Xy(groundDetection->position()), {0, -1}, distancePatrol);
        // No floor within distancePatrol below the probe means an edge; a Target marker counts the
        // same as an edge.
        if (!ground || Named(ground, names::Target)) TurnAround();
    }

    if (frontDetection) {
        Vector2 origin = Xy(frontDetection->position());
        Vector2 dir{movingRight ? 1.f : -1.f, 0};
        RaycastHit2D sight = physics.Raycast(origin, dir, distanceAngry);
        // Seeing nothing, another spider or a bite box calms it. A Target marker or a wall in view
        // leaves the mood as it was.
        if (!sight || Named(sight, names::spider) || Named(sight, names::Bite)) {
            if (anim) anim->SetBool(anim::isAngry, false);
        } else if (Named(sight, names::Player)) {
            if (anim) anim->SetBool(anim::isAngry, true);
        } else if (!Named(sight, names::Target)) {
            // The long sight ray only shows that something is ahead; this shorter one decides
            // whether it is near enough to turn. With distanceAngry 5 and distancePatrol 1, a wall
            // 3 units away is ignored and one at 0.8 turns it.
            RaycastHit2D wall = physics.Raycast(origin, dir, distancePatrol);
            if (wall && !Named(wall, names::Player) && !Named(wall, names::spider) &&
                !Named(wall, names::Bite))
                TurnAround();
        }
    }

    StepDissolve(isDissolving, fade, dt, material);
}

void spider::OnTriggerEnter2D(Collider2D& other) {
    // The hero's touch kills it, and so does his shot: spiders are what he shoots most.
    const bool shot = other.CompareTag(tags::PlayerBullet);
    // The dying spider stays in the scene until the delayed call, so without dead each further
    // contact would heal the hero and count the achievement again.
    if ((!shot && !other.CompareTag(tags::Player)) || dead) return;
    dead = true;
    if (bite) bite->SetActive(false);
    isDissolving = true;
    Invoke(calls::DestroyMinion, calls::kDestroyMinionDelay);
    // Negative damage: the kill gives the hero health.
    HurtHero(engine(), playerMovement, -15);
    // spiderBite::Update destroys its own object when it finds this set.
    if (spiderBiteAI) spiderBiteAI->spiderIsDead = true;
    IncrementAchievement(engine(), AchievementNames::Spiderhunter);
}

void spider::DestroyMinion() {
    if (spiderObject) engine().Destroy(spiderObject.get());
}

void spider::Register(ComponentRegistry& r) {
    r.Add<spider>("spider")
        .Field("speedPatrol", &spider::speedPatrol)
        .Field("speedAngry", &spider::speedAngry)
        .Field("distancePatrol", &spider::distancePatrol)
        .Field("distanceAngry", &spider::distanceAngry)
        .Field("movingRight", &spider::movingRight)
        .Field("groundDetection", &spider::groundDetection)
        .Field("frontDetection", &spider::frontDetection)
        .Field("anim", &spider::anim)
        .Field("bite", &spider::bite)
        .Field("spiderBiteAI", &spider::spiderBiteAI)
        .Field("spiderObject", &spider::spiderObject)
        .Field("material", &spider::material)
        .Field("isDissolving", &spider::isDissolving)
        .Field("fade", &spider::fade)
        .Field("dead", &spider::dead);
}

}  // namespace jb
