/*
 * Hurts the hero at most once per startTime: Update counts down and re-arms, and a hit disarms the
 * spikes and restarts the count.
 */
#include "enemies/spikes_behaviour.h"

#include "enemies/hero_link.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "vocabulary/tags.h"

namespace jb {

// Starts disarmed, so contact does nothing until the first countdown has run out.
void SpikesBehaviour::Start() {
    damageIsDone = true;
    time = startTime;
}

void SpikesBehaviour::Update() {
    if (time <= 0) {
        damageIsDone = false;
        time = startTime;
    } else {
        time -= engine().time().deltaTime();
    }
}

void SpikesBehaviour::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || damageIsDone) return;
    HurtHero(engine(), playerMovement, damage);
    damageIsDone = true;
    time = startTime;
}

}  // namespace jb
