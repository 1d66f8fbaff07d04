#include "enemies/hero_link.h"

#include "frontend/audio_manager.h"
#include "platform/core/engine.h"
#include "platform/services/game_services.h"
#include "player/camera_shake.h"
#include "player/player_movement.h"
#include "runflow/manager.h"

namespace jb {

void HurtHero(Engine& engine, Ref<PlayerMovement>& slot, int damage) {
    slot = engine.FindObjectOfType<PlayerMovement>();
    if (slot) slot->TakeDamage(damage);
}

void ShakeCamera(float intensity, float time) {
    if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(intensity, time);
}

void PlayCue(Engine& engine, const char* cue) {
    if (auto* audio = engine.FindObjectOfType<AudioManager>()) audio->Play(cue);
}

void IncrementAchievement(Engine& engine, AchievementNames id) {
    if (auto* services = engine.service<GameServices>()) services->IncrementAchievement(id, 1);
}

void EndRun(Engine& engine) {
    if (auto* run = engine.FindObjectOfType<manager>()) run->EndGame();
}

}  // namespace jb
