/*
 * Flies in a straight line through the point where the hero stood at spawn, without homing. Start
 * fixes the target and the leg towards it; Update steps along and extends the target by one leg on
 * each arrival.
 */
#include "enemies/cannon_bullet.h"

#include "enemies/turret_bullet.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void CannonBullet::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) {
        playerLocation = &hero->transform();
        target = Xy(hero->transform().position());
    } else {
        // Without a hero the leg is zero, so the ball stays where it spawned.
        target = Xy(transform().position());
    }
    // From (0, 0) with the hero at (3, 0) the leg is (3, 0), and the targets run 3, 6, 9.
    direction = target - Xy(transform().position());
}

void CannonBullet::Update() {
    Vector2 p = mathf::MoveTowards(Xy(transform().position()), target, speed * time().deltaTime());
    transform().setPosition({p.x, p.y, 0});
    // On arrival the aim point moves one more leg along the line.
    if (p.x == target.x && p.y == target.y) target = target + direction;
}

void CannonBullet::OnTriggerEnter2D(Collider2D& other) {
    StraightShotContact(*this, other, playerMovement, damage);
}

void CannonBullet::Register(ComponentRegistry& r) {
    r.Add<CannonBullet>("CannonBullet")
        .Field("speed", &CannonBullet::speed)
        .Field("playerLocation", &CannonBullet::playerLocation)
        .Field("target", &CannonBullet::target)
        .Field("direction", &CannonBullet::direction)
        .Field("damage", &CannonBullet::damage);
}

}  // namespace jb
