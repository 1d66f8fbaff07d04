/*
 * Drives a bomb from spawn to burst. The fuse in FixedUpdate or a contact in OnTriggerEnter2D
 * leads to DestroyDrop, which spawns boom and destroys the object. The done flag marks a burst by
 * contact: it halts the fuse, blocks further contacts and decides whether the camera shakes.
 */
#include "enemies/bomb.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void bomb::Awake() {
    // Invoke finds the method by this name, so it must be registered before any contact.
    RegisterMethod(calls::DestroyDrop, [this] { DestroyDrop(); });
    if (!rb) rb = GetComponent<Rigidbody2D>();
}

void bomb::Start() {
    done = false;
    time = startTime;
    if (bossLevel) Spin();
}

void bomb::Spin() {
    if (rb) rb->AddTorque(isR ? -torque : torque);
}

void bomb::FixedUpdate() {
    if (!done) {
        if (RunOut(time)) {
            // Only the fused bomb goes off by itself; the others just rewind.
            if (bossLevel) DestroyDrop();
            time = startTime;
        } else {
            // The field time hides the component's time() accessor here, hence the call through
            // engine().
            time -= engine().time().deltaTime();
        }
    }
    if (bossLevel) Spin();
}

void bomb::OnTriggerEnter2D(Collider2D& other) {
    if (done) return;
    // Tested before the mortar case, so a shell that meets the hero also hurts him.
    if (other.CompareTag(tags::Player)) {
        done = true;
        Log::Info("Hit by BOMB");
        HurtHero(engine(), playerMovement, damage);
        Invoke(calls::DestroyDrop, calls::kDestroyDropDelay);
    } else if (mortar && !other.CompareTag(tags::Mortar) && !other.CompareTag(tags::ignore)) {
        done = true;
        Invoke(calls::DestroyDrop, calls::kDestroyDropDelay);
    }
}

void bomb::DestroyDrop() {
    // A fuse burst leaves done false, so a contact could still schedule a second call; this keeps
    // it to one boom.
    if (gameObject().destroyPending()) return;
    engine().Instantiate(boom, transform().position(), transform().rotation());
    if (done) ShakeCamera(4, 0.3f);
    engine().Destroy(&gameObject());
}

void bomb::Register(ComponentRegistry& r) {
    r.Add<bomb>("bomb")
        .Field("bossLevel", &bomb::bossLevel)
        .Field("mortar", &bomb::mortar)
        .Field("damage", &bomb::damage)
        .Field("startTime", &bomb::startTime)
        .Field("time", &bomb::time)
        .Field("done", &bomb::done)
        .Field("rb", &bomb::rb)
        .Field("torque", &bomb::torque)
        .Field("isR", &bomb::isR)
        .Field("boom", &bomb::boom);
}

}  // namespace jb
