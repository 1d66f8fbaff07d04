/*
 * Lets a player bullet set off a delayed, one-time change. The trigger schedules
 * activarInterruptor under the name Awake registered; that call plays a sound, switches `activado`
 * on, lifts the constraints on `plataforma` and switches this object off.
 */
#include "props/interruptor.h"

#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "platform/services/service_calls.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void Interruptor::Awake() {
    RegisterMethod(calls::activarInterruptor, [this] { activarInterruptor(); });
}

void Interruptor::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::PlayerBullet)) return;
    Log::Info("SwitchHit");
    // Two bullets in one step still fire the switch once.
    if (IsInvoking(calls::activarInterruptor)) return;
    Invoke(calls::activarInterruptor, calls::kActivarInterruptorDelay);
}

void Interruptor::activarInterruptor() {
    services::PlayCue(engine(), cues::Checkpoint);
    // Both references are optional, so a switch may only show an object or only free a body.
    if (activado) activado->SetActive(true);
    if (plataforma) plataforma->setConstraints(kConstraintNone);
    gameObject().SetActive(false);
}

void Interruptor::Register(ComponentRegistry& r) {
    r.Add<Interruptor>("Interruptor")
        .Field("activado", &Interruptor::activado)
        .Field("plataforma", &Interruptor::plataforma);
}

}  // namespace jb
