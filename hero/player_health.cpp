// The hero's health and ammunition: set at start (restored after a checkpoint
// or on entering the boss level), hurt and healed through TakeDamage, refilled
// through TakeBullets, and the death sequence.
#include <algorithm>

#include "camera/camera_shake.h"
#include "hero/hit_flash.h"
#include "hero/player_movement.h"
#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/particle_system.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/cue_player.h"
#include "platform/services/game_services.h"
#include "platform/services/run_end.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"

namespace jb {

namespace {

// Compared with the stored LevelCharged preference, not with the `level` member.
constexpr int kBossLevel = 7;

// Effects that are not assigned are skipped, here and in Stop.
void Play(const Ref<ParticleSystem>& p) {
    if (p) p->Play();
}
void Stop(const Ref<ParticleSystem>& p) {
    if (p) p->Stop();
}

}  // namespace

// Later steps override earlier ones: full values first, then the saved health for checkpoints 1 to
// 3, then the saved health and bullets for the boss level.
void PlayerMovement::StartHealthAndAmmo() {
    number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    currentHealth = maxHealth;
    if (healthBar) healthBar->SetMaxHealth(maxHealth);
    // A restart at a platform-level checkpoint keeps the energy it had there.
    if (number >= 1 && number <= 3) {
        currentHealth = prefs().GetInt(prefs::LastHealth, prefs::defaults::LastHealthForHero);
        if (healthBar) healthBar->SetHealth(currentHealth);
    }
    alreadyDead = false;
    currentBullets = maxBullets;
    if (bulletCounter) bulletCounter->setBullets(currentBullets);

    if (prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged) == kBossLevel) {
        currentHealth = maxHealth;
        if (healthBar) healthBar->SetMaxHealth(maxHealth);
        currentHealth = prefs().GetInt(prefs::LastHealth, prefs::defaults::LastHealthForHero);
        if (healthBar) healthBar->SetHealth(currentHealth);
        // With no saved count he starts with a full load.
        currentBullets = prefs().GetInt(prefs::LastBullets, maxBullets);
        if (bulletCounter) bulletCounter->setBullets(currentBullets);
        // A restored count of 0 must be marked here, because a press on an empty gun does not set
        // the mark.
        if (currentBullets <= 0) SetAnim(btnShootAnimator, anim::btnSortBullets, true);
    }
}

// Positive damage hurts and negative damage heals. With a maximum of 100, a hero at 90 given -20
// reaches 110 and is capped to 100, on the bar too. There is no lower cap, so health can go below
// 0.
void PlayerMovement::TakeDamage(int damage) {
    currentHealth -= damage;
    if (healthBar) healthBar->SetHealth(currentHealth);
    if (currentHealth > maxHealth) {
        currentHealth = maxHealth;
        if (healthBar) healthBar->SetHealth(maxHealth);
    }

    // Damage of 0 takes the healing branch, with its cue and particles.
    if (damage >= 1) {
        Play(collision);
        PlayCue(engine(), cues::PlayerHurt);
        if (auto* flash = GetComponent<HitFlash>()) flash->Flash();
        // The dead get no hurt trigger, so a late hit does not disturb the death animation.
        if (animator && !alreadyDead) animator->SetTrigger(anim::Hurt);
    } else {
        Play(health);
        PlayCue(engine(), cues::PlayerHealth);
    }

    // A heal after death raises the number but does not revive him, since alreadyDead stays set.
    if (currentHealth > 0 || alreadyDead) {
        UpdateDamageEffects();
        return;
    }
    // First fall to 0 or below: the run ends once, however many hits follow.
    EndRun(engine());
    if (deathEffect)
        engine().Instantiate(deathEffect, transform().position(), transform().rotation());
    alreadyDead = true;
    if (animator) animator->SetBool(anim::Dead, true);
    // The delay leaves him active while the death animation starts; killPlayer then removes him.
    Invoke(calls::killPlayer, calls::kKillPlayerDelay);
}

void PlayerMovement::UpdateDamageEffects() {
    // Integer division rounds down. A maximum of 100 gives 25 and 50, so 51 is in the top band, 50
    // in the middle one and 25 in the lowest.
    const int quarter = maxHealth / 4;
    const int half = (2 * maxHealth) / 4;
    // Only the effects of the band reached are touched.
    if (currentHealth > half) {
        Stop(spark1);
    } else if (currentHealth > quarter) {
        Stop(spark2);
        Stop(smoke);
        Play(spark1);
    } else {
        Play(spark2);
        Play(smoke);
    }
}

void PlayerMovement::TakeBullets(int bullets) {
    SetAnim(btnShootAnimator, anim::btnSortBullets, false);
    // With room for 10, a hero holding 8 who picks up 5 ends with 10; the surplus is lost.
    currentBullets = std::min(maxBullets, currentBullets + bullets);
    if (bulletCounter) bulletCounter->setBullets(currentBullets);
}

void PlayerMovement::killPlayer() {
    if (auto* services = engine().service<GameServices>())
        services->UnlockAchievement(AchievementNames::Noobfighter);
    if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(6, 1.05f);
    // Deactivation comes last, after the achievement and the shake. A Deatheffect watching this
    // object then stops searching for the hero.
    if (player) player->SetActive(false);
}

}  // namespace jb
