/*
 * Adds one point and one achievement step when the base class reports a pick-up.
 */
#include "pickups/drop.h"

#include "platform/core/engine.h"
#include "platform/services/service_calls.h"
#include "run/manager.h"

namespace jb {

void drop::PickedUp() {
    acces2manager = engine().FindObjectOfType<manager>();
    // Without a manager the score is skipped, but the achievement still advances.
    if (acces2manager) acces2manager->IncreaseScore(1);
    services::IncrementAchievement(engine(), AchievementNames::Masterofthescrews, 1);
}

void drop::Register(ComponentRegistry& r) {
    RegisterRainedPickup<drop>(r, "drop");
}

}  // namespace jb
