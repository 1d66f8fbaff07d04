/*
 * Holds a shot that flies to a fixed point, and the aiming helpers that other shots can share.
 * Start aims once through AimAtHero, and Update then moves towards the stored target without
 * looking at the hero again.
 */
#include "enemies/projectile.h"

#include "platform/scene/registry.h"

#include <cmath>

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "vocabulary/tags.h"

namespace jb {

// Takes the absolute angle and adjusts it by quadrant: (1, 1) gives 45 + 90 = 135 and (-1, -1)
// gives 135 - 180 = -45. A direction along an axis matches no branch, so (0, -1) stays at 90.
float FlightTurn(Vector2 d) {
    float a = std::atan2(d.y, d.x) * 57.29578f;
    float theta = std::fabs(a);
    if (d.x > 0 && d.y > 0)
        theta += 90;
    else if (d.x < 0 && d.y > 0)
        theta += 90;
    else if (d.x < 0 && d.y < 0)
        theta -= 180;
    else if (d.x > 0 && d.y < 0)
        theta = 90 - theta;
    return theta;
}

void AimAtHero(Component& shot, Ref<Transform>& hero, Vector2& target, Vector2& direction) {
    const Vector2 me = Xy(shot.transform().position());
    // Without a hero the target remains our own spot, which makes direction zero and the turn 0.
    target = me;
    if (GameObject* h = shot.engine().FindWithTag(tags::Player)) {
        hero = &h->transform();
        target = Xy(h->transform().position());
    }
    direction = target - me;
    shot.transform().Rotate(0, 0, FlightTurn(direction));
}

void Projectile::Start() {
    AimAtHero(*this, playerLocation, target, direction);
}

void Projectile::Update() {
    Vector2 p = mathf::MoveTowards(Xy(transform().position()), target, speed * time().deltaTime());
    transform().setPosition({p.x, p.y, 0});
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    Log::Info(other.name());
    if (other.CompareTag(tags::Player)) HurtHero(engine(), playerMovement, 25);
}

void Projectile::DestroyProyectile() {
    engine().Destroy(&gameObject());
}

void Projectile::Register(ComponentRegistry& r) {
    r.Add<Projectile>("Projectile")
        .Field("speed", &Projectile::speed)
        .Field("playerLocation", &Projectile::playerLocation)
        .Field("target", &Projectile::target)
        .Field("direction", &Projectile::direction);
}

}  // namespace jb
