#include "runflow/bullets_drop.h"

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "player/player_movement.h"
#include "runflow/run_services.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void bulletsDrop::Awake() {
    RegisterMethod(calls::DestroyDrop, [this] { DestroyDrop(); });
}

void bulletsDrop::Start() {
    timeDrop = startTimeDrop;
}

void bulletsDrop::Update() {
    if (!bossLevel) return;
    if (timeDrop <= 0)
        DestroyDrop();
    else
        timeDrop -= time().deltaTime();
}

void bulletsDrop::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || gameObject().destroyPending()) return;
    runflow::PlayCue(engine(), cues::Bullets);
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    if (playerMovement) playerMovement->TakeBullets(3);
    DestroyDrop();
}

void bulletsDrop::DestroyDrop() {
    engine().Destroy(&gameObject());
}

}  // namespace jb
