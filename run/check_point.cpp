/*
 * Counts down in fixed steps while the hero stays inside the trigger, then raises the stage
 * through Levels, saves the hero's health and bullets, and switches its own object off. Leaving
 * the trigger does not reset the countdown; it is refilled at Start and after it has fired.
 */
#include "run/check_point.h"

#include "hero/player_movement.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "run/levels.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb {

void checkPoint::Start() {
    time = startTime;
}

void checkPoint::OnTriggerStay2D(Collider2D& other) {
    // Switched off by an earlier contact of this same step.
    if (!other.CompareTag(tags::Player) || !gameObject().activeInHierarchy()) return;
    if (!RunOut(time)) {
        time -= Component::time().fixedDeltaTime();
        return;
    }
    if (levels) levels->LevelUp();
    if (playerMovement) {
        prefs().SetInt(prefs::LastHealth, playerMovement->currentHealth);
        prefs().SetInt(prefs::LastBullets, playerMovement->currentBullets);
    }
    // Refilled here so that the next activation begins with a full countdown and not a spent one.
    time = startTime;
    gameObject().SetActive(false);
}

void checkPoint::Register(ComponentRegistry& r) {
    r.Add<checkPoint>("checkPoint")
        .Field("startTime", &checkPoint::startTime)
        .Field("time", &checkPoint::time)
        .Field("levels", &checkPoint::levels)
        .Field("playerMovement", &checkPoint::playerMovement);
}

}  // namespace jb
