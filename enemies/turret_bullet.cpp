/*
 * Ends a straight shot at the first contact that counts, hurting the hero if he is what it met;
 * TurretBullet only forwards its trigger here.
 */
#include "enemies/turret_bullet.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void StraightShotContact(Component& shot, Collider2D& other, Ref<PlayerMovement>& slot,
                         int damage) {
    // A shot already due for destruction can still get contacts, so without the pending check it
    // could hurt the hero twice.
    if (shot.gameObject().destroyPending() || other.CompareTag(tags::ignore)) return;
    if (other.CompareTag(tags::Player)) {
        HurtHero(shot.engine(), slot, damage);
        ShakeCamera(1, 0.1f);
    }
    shot.engine().Destroy(&shot.gameObject());
}

void TurretBullet::OnTriggerEnter2D(Collider2D& other) {
    StraightShotContact(*this, other, playerMovement, damage);
}

void TurretBullet::Register(ComponentRegistry& r) {
    r.Add<TurretBullet>("TurretBullet").Field("damage", &TurretBullet::damage);
}

}  // namespace jb
