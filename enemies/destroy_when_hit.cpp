/*
 * The first qualifying shot sets off one delayed demolition. The contact handler counts the
 * achievement, schedules by name the call that Awake registered, and latches done. When the delay
 * ends, DestroyObject shakes the camera, spawns the explosion and removes or alters the parts that
 * the flags select.
 */
#include "enemies/destroy_when_hit.h"

#include "hazards/explosive_barrel.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"

namespace jb {

void DestroyWhenHit::Awake() {
    RegisterMethod(calls::DestroyObject, [this] { DestroyObject(); });
}

void DestroyWhenHit::OnTriggerEnter2D(Collider2D& other) {
    // Shots that land during the delay stop here, so they neither count the achievement again nor
    // schedule a second demolition.
    if (done || !IsDestroyingShot(other)) return;
    IncrementAchievement(engine(), AchievementNames::Cannondestroyer);
    Log::Info("ObjectHit");
    Invoke(calls::DestroyObject, calls::kDestroyObjectDelayWhenHit);
    done = true;
}

void DestroyWhenHit::DestroyObject() {
    ShakeCamera(5, 0.5f);
    engine().Instantiate(explosion, transform().position(), Quaternion{});
    if (objectToDestroy) engine().Destroy(objectToDestroy.get());
    if (isTurret)
        if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = turretOff;
    // GetChild(0) needs the count test before it; just the first child is hidden, and the object
    // itself stays.
    if (isCannon && transform().childCount() > 0)
        transform().GetChild(0)->gameObject().SetActive(false);
}

void DestroyWhenHit::Register(ComponentRegistry& r) {
    r.Add<DestroyWhenHit>("DestroyWhenHit")
        .Field("objectToDestroy", &DestroyWhenHit::objectToDestroy)
        .Field("explosion", &DestroyWhenHit::explosion)
        .Field("done", &DestroyWhenHit::done)
        .Field("isTurret", &DestroyWhenHit::isTurret)
        .Field("isCannon", &DestroyWhenHit::isCannon)
        .Field("turretOff", &DestroyWhenHit::turretOff);
}

}  // namespace jb
