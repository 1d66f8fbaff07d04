/*
 * Runs two clocks in Update: time switches the jet between off and burning, and timeBtwDamage
 * rearms the damage whether or not it burns. OnTriggerStay2D hurts the hero when the warm-up is
 * over and damage is armed, then disarms it until the next tick.
 */
#include "hazards/flames.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void Flames::Start() {
    isActive = false;
    damageIsDone = true;
    time = startTime + 2;  // the first off phase is longer
    readyTime = getReady;
    timeBtwDamage = kTick;
}

void Flames::Update() {
    float dt = engine().time().deltaTime();
    if (!RunOut(time)) {
        time -= dt;
        // The warm-up counts only while burning and is refilled at switch-off, so with a positive
        // getReady the contact test needs no isActive check. With the defaults, a burn of 3 s is
        // harmless for about its first second.
        if (isActive) readyTime -= dt;
    } else if (isActive) {
        if (flame) flame->SetActive(false);
        isActive = false;
        time = startTime;
        readyTime = getReady;
    } else {
        if (flame) flame->SetActive(true);
        isActive = true;
        time = activeTime;
    }

    // Counted before the test, as the other stay hazards do.
    timeBtwDamage -= dt;
    if (RunOut(timeBtwDamage)) {
        damageIsDone = false;
        timeBtwDamage = kTick;
    }
}

// A hit restarts the phase clock, so the jet keeps burning while it hits.
void Flames::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || !RunOut(readyTime) || damageIsDone) return;
    HurtHero(engine(), playerMovement, damage);
    damageIsDone = true;
    time = startTime;
}

void Flames::Register(ComponentRegistry& r) {
    r.Add<Flames>("Flames")
        .Field("startTime", &Flames::startTime)
        .Field("activeTime", &Flames::activeTime)
        .Field("flame", &Flames::flame)
        .Field("time", &Flames::time)
        .Field("isActive", &Flames::isActive)
        .Field("damageIsDone", &Flames::damageIsDone)
        .Field("damage", &Flames::damage)
        .Field("getReady", &Flames::getReady)
        .Field("readyTime", &Flames::readyTime)
        .Field("timeBtwDamage", &Flames::timeBtwDamage);
}

}  // namespace jb
