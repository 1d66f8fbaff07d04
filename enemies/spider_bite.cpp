/*
 * A hit box that copies its spider's position each frame and bites on a cooldown. OnTriggerStay2D
 * deals the damage and sets damageIsDone, Update clears it when the timer runs out, and the
 * spider's own code sets spiderIsDead to have the box removed.
 */
#include "enemies/spider_bite.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/looks/particle_system.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void spiderBite::Start() {
    spiderIsDead = false;
    damageIsDone = false;
    time = startTime;
}

void spiderBite::Update() {
    // Destroying does not leave the method, so the cooldown below still runs in this frame.
    if (spiderIsDead)
        engine().Destroy(&gameObject());
    else if (spider)
        transform().setPosition(spider->transform().position());

    // Count first: the stay contact that may hurt next comes in a later
    // physics step, so testing before counting would cost a frame per cycle.
    time -= engine().time().deltaTime();
    if (RunOut(time)) {
        damageIsDone = false;
        time = startTime;
    }
}

void spiderBite::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || damageIsDone) return;
    PlayCue(engine(), cues::Bite);
    HurtHero(engine(), playerMovement, damage);
    damageIsDone = true;
    // The cooldown starts from the bite: with startTime 1 and 0.3 left on the timer, the next bite
    // is still a full second away.
    time = startTime;
    if (biteEffect) biteEffect->Play();
    ShakeCamera(3, 0.05f);
}

void spiderBite::Register(ComponentRegistry& r) {
    r.Add<spiderBite>("spiderBite")
        .Field("startTime", &spiderBite::startTime)
        .Field("time", &spiderBite::time)
        .Field("damageIsDone", &spiderBite::damageIsDone)
        .Field("damage", &spiderBite::damage)
        .Field("biteEffect", &spiderBite::biteEffect)
        .Field("spiderIsDead", &spiderBite::spiderIsDead)
        .Field("spider", &spiderBite::spider);
}

}  // namespace jb
