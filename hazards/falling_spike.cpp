/*
 * Cycles a spike through hanging, fallen and switched off. While it hangs, Update looks for the
 * hero below and unfreezes the body; once it has fallen, Update counts time down and then calls
 * RemoveSpike. A touch by the hero calls RemoveSpike too, without waiting for the clock. Restart
 * closes the cycle, reached through the delayed call bound in Awake.
 */
#include "hazards/falling_spike.h"

#include "hazards/spike_ball.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void FallingSpike::Awake() {
    RegisterMethod(calls::Restart, [this] { Restart(); });
}

void FallingSpike::Start() {
    fallen = false;
    done = false;
    position = Xy(transform().position());
    time = startTime;
}

void FallingSpike::Update() {
    if (fallen) {
        // The test is strict and comes before the counting: with startTime 1 and frames of 0.25 s,
        // time reads 0 after four fallen frames and -0.25 after the fifth, so the spike goes on
        // the sixth.
        if (time < 0 && !done) {
            RemoveSpike();
            done = true;
        } else {
            time -= engine().time().deltaTime();
        }
        return;
    }
    // Away from the hero the ray cannot find him, and nothing else makes it fall.
    if (!HeroMayMeetRay(engine(), groundDetection.get(), distancePatrol)) return;
    bool hero = false;
    // TripRay is also true for objects other than the hero, so the flag must be tested as well.
    if (TripRay(engine(), groundDetection.get(), distancePatrol, hero) && hero) {
        Log::Info("Should fall");
        Unfreeze(&gameObject());
        fallen = true;
    }
}

void FallingSpike::RemoveSpike() {
    gameObject().SetActive(false);
    Invoke(calls::Restart, restartTime);
}

void FallingSpike::Restart() {
    // The body is frozen and stopped before it is placed, so that no speed from the last fall
    // carries into the next.
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->setConstraints(kFreezeAll);
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    transform().setPosition({position.x, position.y, 0});
    transform().setEulerAngles({0, 0, 180});
    gameObject().SetActive(true);
    fallen = false;
    done = false;
    time = startTime;
}

void FallingSpike::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player)) return;
    HurtHero(engine(), playerMovement, damage);
    RemoveSpike();
}

void FallingSpike::Register(ComponentRegistry& r) {
    r.Add<FallingSpike>("FallingSpike")
        .Field("damage", &FallingSpike::damage)
        .Field("fallen", &FallingSpike::fallen)
        .Field("done", &FallingSpike::done)
        .Field("distancePatrol", &FallingSpike::distancePatrol)
        .Field("restartTime", &FallingSpike::restartTime)
        .Field("groundDetection", &FallingSpike::groundDetection)
        .Field("position", &FallingSpike::position)
        .Field("time", &FallingSpike::time)
        .Field("startTime", &FallingSpike::startTime);
}

}  // namespace jb
