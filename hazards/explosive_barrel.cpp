/*
 * Turns a shot's trigger contact into a delayed explosion. Awake binds the Explode name to the
 * method, a hit schedules that name, and Explode runs when the delay ends. The binding must exist
 * before the first hit, since the hit passes only the name.
 */
#include "hazards/explosive_barrel.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

bool IsDestroyingShot(const Collider2D& other) {
    return other.CompareTag(tags::PlayerBullet) || other.CompareTag(tags::Fireball);
}

void ExplosiveBarrel::Awake() {
    RegisterMethod(calls::Explode, [this] { Explode(); });
}

void ExplosiveBarrel::OnTriggerEnter2D(Collider2D& other) {
    if (!IsDestroyingShot(other)) return;
    Log::Info("BarrelHit");
    Invoke(calls::Explode, calls::kExplodeDelay);
}

void ExplosiveBarrel::Explode() {
    PlayCue(engine(), cues::miniExplosion);
    ShakeCamera(10, 0.5f);
    engine().Instantiate(explosion, transform().position(), Quaternion{});
    // The barrel goes off last, after its position has placed the explosion.
    gameObject().SetActive(false);
}

void ExplosiveBarrel::Register(ComponentRegistry& r) {
    r.Add<ExplosiveBarrel>("ExplosiveBarrel").Field("explosion", &ExplosiveBarrel::explosion);
}

}  // namespace jb
