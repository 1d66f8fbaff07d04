/*
 * Handles the player's arrival at a door and the choice of the next scene. OnTriggerEnter2D opens
 * the door and, the first time only, stores the run time, shows the banner and schedules BossLevel
 * under the name registered in Awake. BossLevel then picks the scene from `isTutorial` and the
 * stored level.
 */
#include "props/door.h"

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/services/service_calls.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void Door::Awake() {
    RegisterMethod(calls::BossLevel, [this] { BossLevel(); });
}

void Door::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(tags::Player)) return;
    if (doorAnimator) doorAnimator->SetBool(anim::Opened, true);
    services::PlayCue(engine(), cues::DoorOpening);
    // Stands after the animation and the sound, so a second touch repeats those but neither adds
    // another banner nor schedules another scene change.
    if (done) return;
    done = true;
    time = prefs().GetFloat(prefs::LastCheckPointTime, prefs::defaults::LastCheckPointTimeForDoor);
    // The cast drops the fraction: 83.9 becomes 83.
    time2text = static_cast<int>(time);
    if (completeBanner) engine().Instantiate(completeBanner);
    Invoke(calls::BossLevel, calls::kBossLevelDelay);
}

void Door::BossLevel() {
    // Leaves first, so the training level unlocks no achievement and changes no prefs.
    if (isTutorial) {
        engine().LoadSceneAsync(scenes::Title);
        return;
    }
    services::UnlockAchievement(engine(), AchievementNames::Thefirstofmany);
    if (prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged) <= 5) {
        // "CheckPointNumber" stays at 4: the arcade run counts as the level's finish.
        engine().LoadSceneAsync(scenes::Arcade);
        return;
    }
    // The boss level's starting state is stored before its scene load is requested.
    prefs().SetInt(prefs::enemyCheckpoint, 1);
    prefs().SetInt(prefs::CheckPointNumber, 0);
    prefs().SetInt(prefs::LevelCharged, 7);
    engine().LoadSceneAsync(scenes::Boss);
}

void Door::Register(ComponentRegistry& r) {
    r.Add<Door>("Door")
        .Field("done", &Door::done)
        .Field("doorAnimator", &Door::doorAnimator)
        .Field("isTutorial", &Door::isTutorial)
        .Field("time", &Door::time)
        .Field("time2text", &Door::time2text)
        .Field("completeBanner", &Door::completeBanner);
}

}  // namespace jb
