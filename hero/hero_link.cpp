/*
 * Passes requests to the hero, the camera shake or the game services, and does nothing when the
 * receiver is absent.
 */
#include "hero/hero_link.h"

#include "camera/camera_shake.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/services/game_services.h"

namespace jb {

// Searches on each call, so slot becomes null without a hero. Negative damage heals.
void HurtHero(Engine& engine, Ref<PlayerMovement>& slot, int damage) {
    slot = engine.FindObjectOfType<PlayerMovement>();
    if (slot) slot->TakeDamage(damage);
}

void ShakeCamera(float intensity, float time) {
    if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(intensity, time);
}

void IncrementAchievement(Engine& engine, AchievementNames id) {
    if (auto* services = engine.service<GameServices>()) services->IncrementAchievement(id, 1);
}

}  // namespace jb
