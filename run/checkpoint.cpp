/*
 * Saves progress when the hero enters a checkpoint: number, health and level time go to the
 * preferences and the animator's reached flag is set. That flag is also the guard against a second
 * trigger, and Start sets it in advance from the saved number. In the training level
 * ActivateButtons runs after the save and changes the hero's level and energy.
 */
#include "run/checkpoint.h"

#include "hero/player_movement.h"
#include "hud/timer.h"
#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/services/service_calls.h"
#include "platform/ui/button.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void Checkpoint::Start() {
    // With 2 saved, checkpoints 1 and 2 start as reached, while 3 and 4 can still be triggered.
    lastCheckpoint = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    // On a resumed level the ones already passed show as reached and stay quiet.
    if (animator) animator->SetBool(anim::CheckPointReached, lastCheckpoint >= number);
    // Resumed past the last one: the exit door already looks unlocked.
    if (number == 4 && lastCheckpoint >= 4 && doorAnimator)
        doorAnimator->SetBool(anim::Unlocked, true);
}

void Checkpoint::OnTriggerEnter2D(Collider2D& other) {
    // The reached flag lives in the animator, so without one nothing is saved at all.
    if (!other.CompareTag(tags::Player) || !animator || animator->GetBool(anim::CheckPointReached))
        return;
    prefs().SetInt(prefs::CheckPointNumber, number);
    services::PlayCue(engine(), cues::Checkpoint);
    if (playerMovement) currentHealth = playerMovement->currentHealth;
    if (timer) currentTime = timer->time;
    // If playerMovement or timer is not set, the value the field already held is written.
    prefs().SetInt(prefs::LastHealth, currentHealth);
    prefs().SetFloat(prefs::LastCheckPointTime, currentTime);
    animator->SetBool(anim::CheckPointReached, true);
    if (isTutorial) ActivateButtons(number);
    if (number == 4) {
        services::UnlockAchievement(engine(), AchievementNames::Halfwayfighter);
        if (doorAnimator) doorAnimator->SetBool(anim::Unlocked, true);
    }
}

void Checkpoint::ActivateButtons(int i) {
    if (!playerMovement) return;
    switch (i) {
        case 1:
            playerMovement->level = 3;
            break;
        case 2:
            if (myButtonDash) myButtonDash->gameObject().SetActive(true);
            playerMovement->level = 5;
            break;
        case 3:
            playerMovement->level = 6;
            break;
        default:
            break;
    }
    // Runs after the switch for any number, so checkpoint 4 refills the energy too, although it
    // has no case of its own.
    playerMovement->maxHealth = kTutorialEnergy;
    playerMovement->currentHealth = kTutorialEnergy;
    // Replaces the health that OnTriggerEnter2D stored a moment ago, so the saved value is 115 and
    // not what the hero had on entry.
    prefs().SetInt(prefs::LastHealth, kTutorialEnergy);
}

void Checkpoint::Register(ComponentRegistry& r) {
    r.Add<Checkpoint>("Checkpoint")
        .Field("number", &Checkpoint::number)
        .Field("animator", &Checkpoint::animator)
        .Field("doorAnimator", &Checkpoint::doorAnimator)
        .Field("lastCheckpoint", &Checkpoint::lastCheckpoint)
        .Field("currentHealth", &Checkpoint::currentHealth)
        .Field("currentTime", &Checkpoint::currentTime)
        .Field("playerMovement", &Checkpoint::playerMovement)
        .Field("timer", &Checkpoint::timer)
        .Field("myButtonJump", &Checkpoint::myButtonJump)
        .Field("myButtonPush", &Checkpoint::myButtonPush)
        .Field("myButtonDash", &Checkpoint::myButtonDash)
        .Field("isTutorial", &Checkpoint::isTutorial);
}

}  // namespace jb
