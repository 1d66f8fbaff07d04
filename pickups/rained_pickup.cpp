/*
 * Runs a pickup from Start to removal: Update counts rained copies down, and the hero's touch ends
 * a copy and calls the derived PickedUp.
 */
#include "pickups/rained_pickup.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/physics/colliders.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void RainedPickup::Awake() {
    RegisterMethod(calls::DestroyDrop, [this] { DestroyDrop(); });
}

void RainedPickup::Start() {
    // Overwrites timeDrop, so the lifetime is set through startTimeDrop.
    timeDrop = startTimeDrop;
    if (maxTilt_ > 0) transform().Rotate(0, 0, GameRandom().Range(-maxTilt_, maxTilt_));
}

void RainedPickup::Update() {
    if (!bossLevel) return;
    if (RunOut(timeDrop))
        DestroyDrop();
    else
        timeDrop -= time().deltaTime();
}

void RainedPickup::OnTriggerEnter2D(Collider2D& other) {
    // A second hero collider in the same step must not count it twice.
    if (!other.CompareTag(tags::Player) || gameObject().destroyPending()) return;
    // Comes before PickedUp so that the test above already turns away another touch.
    DestroyDrop();
    PickedUp();
}

void RainedPickup::DestroyDrop() {
    engine().Destroy(&gameObject());
}

}  // namespace jb
