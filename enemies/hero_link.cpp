/*
 * Helpers that connect enemy code to the hero, the camera shake and the achievement service; each
 * does nothing when its counterpart is absent.
 */
#include "enemies/hero_link.h"

#include "platform/core/engine.h"
#include "platform/services/game_services.h"
#include "player/camera_shake.h"
#include "player/player_movement.h"

namespace jb {

// Looks the hero up anew on every call and leaves him in the caller's slot; the spiders pass -15
// to heal him.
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
