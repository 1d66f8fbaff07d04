/*
 * Casts one sight ray per frame and, while it hits the hero, runs a countdown that fires a shot at
 * its end. The same countdown, timeBtwShots, serves as the gap between shots and as the reload,
 * and bulletCount holds how far the burst has come. Start has to set the first gap and the ray's
 * direction before Update uses them.
 */
#include "enemies/turret.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/layers.h"
#include "platform/scene/registry.h"
#include "vocabulary/object_names.h"

namespace jb {

namespace {
// Shots in flight are not in the way of the sight ray: the turret's own bullet
// on the line would break off every burst after its first shot.
constexpr int kSightMask = ~((1 << layers::Shot) | (1 << layers::IgnoreRaycast));
}  // namespace

void Turret::Start() {
    timeBtwShots = startTimeBtwShots;
    bulletCount = 0;
    // Derived from isRight here and not again in Update, whatever value the field held before.
    pointDirection = isRight ? Vector2{1, 0} : Vector2{-1, 0};
}

void Turret::ShowSprite(const std::string& sprite) {
    if (!turretBase) return;
    if (auto* r = turretBase->GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

void Turret::Update() {
    // Without a pointerDetection the ray starts at the turret itself; the shots leave from the
    // turret's own position in both cases.
    Transform* origin = pointerDetection ? pointerDetection.get() : &transform();
    RaycastHit2D hit =
        engine().physics().Raycast(Xy(origin->position()), pointDirection, deadline, kSightMask);
    // An empty ray freezes the countdown and the burst count; a burst starts over only when the
    // ray hits something other than the hero.
    if (!hit) return;

    if (hit.gameObject()->name() == names::Player) {
        if (!RunOut(timeBtwShots)) {
            timeBtwShots -= time().deltaTime();
            return;
        }
        ShowSprite(turretOn);
        ShakeCamera(1, 0.25f);
        Vector3 p = transform().position();
        if (GameObject* shot = engine().Instantiate(projectile, {p.x, p.y, 0}, Quaternion{}))
            if (auto* body = shot->GetComponent<Rigidbody2D>())
                body->setVelocity({isRight ? speedBullet : -speedBullet, 0});
        timeBtwShots = startTimeBtwShots;
        // The tenth shot replaces the gap just set with startTimeLoad. The count is back at 0 by
        // then, so losing sight during the reload pauses its countdown but does not restart it.
        if (++bulletCount >= kBurst) {
            timeBtwShots = startTimeLoad;
            bulletCount = 0;
            ShowSprite(turretOff);
        }
    } else if (bulletCount != 0) {
        // Lost sight mid-burst: start over.
        timeBtwShots = startTimeBtwShots;
        bulletCount = 0;
        ShowSprite(turretOff);
    }
}

void Turret::Register(ComponentRegistry& r) {
    r.Add<Turret>("Turret")
        .Field("deadline", &Turret::deadline)
        .Field("timeBtwShots", &Turret::timeBtwShots)
        .Field("bulletCount", &Turret::bulletCount)
        .Field("startTimeBtwShots", &Turret::startTimeBtwShots)
        .Field("startTimeLoad", &Turret::startTimeLoad)
        .Field("projectile", &Turret::projectile)
        .Field("turretBase", &Turret::turretBase)
        .Field("turretOn", &Turret::turretOn)
        .Field("turretOff", &Turret::turretOff)
        .Field("pointerDetection", &Turret::pointerDetection)
        .Field("isRight", &Turret::isRight)
        .Field("speedBullet", &Turret::speedBullet)
        .Field("pointDirection", &Turret::pointDirection);
}

}  // namespace jb
