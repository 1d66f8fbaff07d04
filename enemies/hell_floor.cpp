/*
 * Hurts a hero who stays in the trigger, at most once per startTime: the contact deals the damage
 * and sets damageIsDone, and Update clears it when the shared timer has run down.
 */
#include "enemies/hell_floor.h"

#include "enemies/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "vocabulary/tags.h"

namespace jb {

void HellFloor::Start() {
    damageIsDone = false;
    time = startTime;
}

void HellFloor::Update() {
    if (time <= 0) {
        damageIsDone = false;
        time = startTime;
    } else {
        time -= engine().time().deltaTime();
    }
}

void HellFloor::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || damageIsDone) return;
    Log::Info("herido infierno");
    HurtHero(engine(), playerMovement, kDamage);
    damageIsDone = true;
    // Restarting here gives a full interval after the hit, whatever was left of the countdown.
    time = startTime;
}

}  // namespace jb
