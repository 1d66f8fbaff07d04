#include "runflow/drop.h"

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/physics/colliders.h"
#include "runflow/manager.h"
#include "runflow/run_services.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void drop::Awake() {
    RegisterMethod(calls::DestroyDrop, [this] { DestroyDrop(); });
}

void drop::Start() {
    timeDrop = startTimeDrop;
    transform().Rotate(0, 0, GameRandom().Range(-5.f, 5.f));
}

void drop::Update() {
    if (!bossLevel) return;
    if (timeDrop <= 0)
        DestroyDrop();
    else
        timeDrop -= time().deltaTime();
}

void drop::OnTriggerEnter2D(Collider2D& other) {
    // A second hero collider in the same step must not count the screw twice.
    if (!other.CompareTag(tags::Player) || gameObject().destroyPending()) return;
    DestroyDrop();
    acces2manager = engine().FindObjectOfType<manager>();
    if (acces2manager) acces2manager->IncreaseScore(1);
    runflow::IncrementAchievement(engine(), AchievementNames::Masterofthescrews, 1);
}

void drop::DestroyDrop() {
    engine().Destroy(&gameObject());
}

}  // namespace jb
