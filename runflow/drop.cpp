/*
 * Adds one point through the manager, if one is found, and advances the achievement by one either
 * way.
 */
#include "runflow/drop.h"

#include "platform/core/engine.h"
#include "runflow/manager.h"
#include "runflow/run_services.h"

namespace jb {

void drop::PickedUp() {
    acces2manager = engine().FindObjectOfType<manager>();
    if (acces2manager) acces2manager->IncreaseScore(1);
    runflow::IncrementAchievement(engine(), AchievementNames::Masterofthescrews, 1);
}

}  // namespace jb
