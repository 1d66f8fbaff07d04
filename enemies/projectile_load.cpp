/*
 * A shot with two phases: it waits for timeLoad to run out, then aims once and flies on until
 * something stops it. The flag go marks the end of the wait and gone marks that the aim has been
 * taken; Start resets both.
 */
#include "enemies/projectile_load.h"

#include "enemies/projectile.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void Projectile_load::Start() {
    go = false;
    gone = false;
    timeLoad = startTimeLoad;
}

void Projectile_load::Update() {
    if (RunOut(timeLoad)) {
        go = true;
    } else {
        timeLoad -= time().deltaTime();
        if (!go) return;
    }
    // Aiming is put off until the wait is over, so the line goes through the hero's position at
    // launch, not at creation. It happens once, so the shot does not home in.
    if (!gone) {
        gone = true;
        AimAtHero(*this, playerLocation, target, direction);
    }
    // Normalizing takes the distance to the hero out of the speed: direction (3, 4) at speed 8.5
    // gives velocity (5.1, 6.8).
    point2 = {direction.x, direction.y, 0};
    if (!rb) rb = GetComponent<Rigidbody2D>();
    // Re-imposed every frame so nothing bends the line.
    if (rb) rb->setVelocity(Xy(point2.normalized() * speed));
}

void Projectile_load::OnTriggerEnter2D(Collider2D& other) {
    // Further contacts can arrive while the destruction is pending; without this test one shot
    // could hurt the hero twice.
    if (gameObject().destroyPending()) return;
    if (other.CompareTag(tags::Player)) {
        HurtHero(engine(), playerMovement, 25);
        ShakeCamera(1, 0.1f);
        DestroyProyectile();
    } else if (other.CompareTag(tags::ignore) || other.CompareTag(tags::evil) ||
               other.CompareTag(tags::evilCapsule)) {
        return;
    } else {
        // The hero's bullets and everything else stop it.
        DestroyProyectile();
    }
}

void Projectile_load::DestroyProyectile() {
    engine().Destroy(&gameObject());
}

void Projectile_load::Register(ComponentRegistry& r) {
    r.Add<Projectile_load>("Projectile_load")
        .Field("rb", &Projectile_load::rb)
        .Field("timeLoad", &Projectile_load::timeLoad)
        .Field("startTimeLoad", &Projectile_load::startTimeLoad)
        .Field("speed", &Projectile_load::speed)
        .Field("playerLocation", &Projectile_load::playerLocation)
        .Field("target", &Projectile_load::target)
        .Field("direction", &Projectile_load::direction)
        .Field("point2", &Projectile_load::point2)
        .Field("go", &Projectile_load::go)
        .Field("gone", &Projectile_load::gone);
}

}  // namespace jb
