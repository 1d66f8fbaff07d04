/*
 * Decides when the hammer strikes and when it rises by switching groundTarget and originTarget.
 * Update starts a strike while the hero is near; contact with him or the ground ends it and
 * schedules Restart, which swaps the targets back and sets the next wait. damageDone and done keep
 * one strike from hurting twice or scheduling its return twice.
 */
#include "hazards/hammer.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

namespace {
void SetOn(Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void Hammer::Awake() {
    RegisterMethod(calls::Restart, [this] { Restart(); });
}

void Hammer::Start() {
    // Without a tagged hero the player field keeps its earlier value, and Update does nothing
    // while it is null.
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    SetOn(originTarget, true);
    SetOn(groundTarget, false);
    originPosition = &transform();
    damageDone = false;
    falling = false;
    time = 0;
}

void Hammer::Light(bool on) {
    SetOn(iluminate, on);
}

void Hammer::Update() {
    if (!player || !originPosition) return;
    float d = Vector2::Distance(Xy(originPosition->position()), Xy(player->position()));
    if (d < deadline) {
        bool up = originTarget && originTarget->activeSelf();
        float fromOrigin =
            Vector2::Distance(Xy(originPosition->position()), Xy(transform().position()));
        if (up && fromOrigin <= originLimit && time < 0) {
            Light(true);
            SetOn(originTarget, false);
            SetOn(groundTarget, true);
            damageDone = false;
            falling = true;
            return;
        }
        // The wait runs down only while the hero is within deadline, so leaving pauses it. Start
        // sets it to 0, so the first frame in range only counts and a later one can strike; after
        // Restart, a backTime of 2 takes just over 2 s in range.
        time -= engine().time().deltaTime();
    } else if (!falling) {
        // A strike under way is finished even if the hero leaves; otherwise the hammer is sent
        // back up at once, ahead of any pending Restart.
        SetOn(groundTarget, false);
        SetOn(originTarget, true);
    }
}

void Hammer::Burst() {
    ShakeCamera(10, 0.5f);
    Vector3 at = explosionTransform ? explosionTransform->position() : transform().position();
    engine().Instantiate(explosion, at, Quaternion{});
}

void Hammer::OnTriggerEnter2D(Collider2D& other) {
    // damageDone stays true until the next strike starts, so a hammer that has landed does not
    // hurt a hero who walks into it.
    if (other.CompareTag(tags::Player) && !damageDone) {
        ShakeCamera(5, 0.3f);
        HurtHero(engine(), playerMovement, damage);
        falling = false;
        damageDone = true;
        Invoke(calls::Restart, restartTime);
        Light(false);
    } else if (other.CompareTag(tags::Ground)) {
        Burst();
        // Only the strike's first landing schedules the way back up.
        if (!done && !damageDone) {
            Invoke(calls::Restart, restartTime);
            damageDone = true;
            done = true;
            falling = false;
        }
        Light(false);
    }
}

void Hammer::Restart() {
    SetOn(groundTarget, false);
    SetOn(originTarget, true);
    done = false;
    time = backTime;
    Light(false);
}

void Hammer::Register(ComponentRegistry& r) {
    r.Add<Hammer>("Hammer")
        .Field("groundTarget", &Hammer::groundTarget)
        .Field("originTarget", &Hammer::originTarget)
        .Field("deadline", &Hammer::deadline)
        .Field("originLimit", &Hammer::originLimit)
        .Field("player", &Hammer::player)
        .Field("originPosition", &Hammer::originPosition)
        .Field("restartTime", &Hammer::restartTime)
        .Field("damage", &Hammer::damage)
        .Field("damageDone", &Hammer::damageDone)
        .Field("done", &Hammer::done)
        .Field("backTime", &Hammer::backTime)
        .Field("time", &Hammer::time)
        .Field("falling", &Hammer::falling)
        .Field("explosion", &Hammer::explosion)
        .Field("explosionTransform", &Hammer::explosionTransform)
        .Field("iluminate", &Hammer::iluminate);
}

}  // namespace jb
