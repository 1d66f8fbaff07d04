#include "runflow/energy_drink.h"

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/physics/colliders.h"
#include "player/player_movement.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void EnergyDrink::Awake() {
    RegisterMethod(calls::DestroyDrop, [this] { DestroyDrop(); });
}

void EnergyDrink::Start() {
    timeDrop = startTimeDrop;
    transform().Rotate(0, 0, GameRandom().Range(-25.f, 25.f));
}

void EnergyDrink::Update() {
    if (!bossLevel) return;
    if (timeDrop <= 0)
        DestroyDrop();
    else
        timeDrop -= time().deltaTime();
}

void EnergyDrink::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player) || gameObject().destroyPending()) return;
    DestroyDrop();
    playerMovement = engine().FindObjectOfType<PlayerMovement>();
    if (playerMovement) playerMovement->TakeDamage(-energy);
}

void EnergyDrink::DestroyDrop() {
    engine().Destroy(&gameObject());
}

}  // namespace jb
