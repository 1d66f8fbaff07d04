/*
 * Keeps the result of a run in fields, copies the score and enemy level to the preferences, and
 * starts sign-in and ads from the one claimed instance. Awake has to claim the instance first,
 * because Start does nothing in a component that `instance` does not point to.
 */
#include "run/brain.h"

#include "platform/scene/registry.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/ads.h"
#include "platform/services/game_services.h"
#include "vocabulary/pref_keys.h"

namespace jb {

Brain* Brain::instance = nullptr;

void Brain::Awake() {
    ClaimInstance(instance, this);
}

void Brain::Start() {
    if (instance != this) return;
    // Sign-in outcome is handled by the data store, not here.
    if (auto* services = engine().service<GameServices>()) services->SignIn(nullptr);
    if (auto* ads = engine().service<Ads>()) ads->Initialize();
}

void Brain::OnDestroy() {
    ReleaseInstance(instance, this);
}

// The high-score flag stays in memory only, so whoever needs it must read it from this component
// and not from the preferences.
void Brain::SetGameOverInfo(int s, bool nHS, int eL) {
    score = s;
    enemyLevel = eL;
    newHighScore = nHS;
    Log::Info(std::to_string(score) + " " + (newHighScore ? "True" : "False") + " " +
              std::to_string(enemyLevel));
    prefs().SetInt(prefs::Score, score);
    prefs().SetInt(prefs::EL, enemyLevel);
}

void Brain::Register(ComponentRegistry& r) {
    r.Add<Brain>("Brain")
        .Field("score", &Brain::score)
        .Field("enemyLevel", &Brain::enemyLevel)
        .Field("newHighScore", &Brain::newHighScore);
}

}  // namespace jb
