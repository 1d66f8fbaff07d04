#include "run/register_run.h"

#include <nlohmann/json.hpp>

#include "enemies/evil_movement_ai.h"
#include "hero/player_movement.h"
#include "hud/timer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/looks/animator.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/barrido.h"
#include "run/brain.h"
#include "run/check_point.h"
#include "run/checkpoint.h"
#include "run/game_manager.h"
#include "run/levels.h"
#include "run/manager.h"
#include "run/marcadores_arcade.h"

namespace jb {
namespace {

// Music fields name a clip of the sound bank; null is no clip.
void ClipField(TypeBuilder<manager>& b, const char* name, ClipPtr manager::*m) {
    b.Custom(
        name,
        [m](manager& c, const nlohmann::json& j, std::string* error) {
            if (j.is_null()) {
                c.*m = nullptr;
                return true;
            }
            if (j.is_string() && SoundBank::Has(j.get<std::string>())) {
                c.*m = SoundBank::Find(j.get<std::string>());
                return true;
            }
            if (error) *error = "unknown audio clip " + j.dump();
            return false;
        },
        [m](manager& c, nlohmann::json& j) {
            j = c.*m ? nlohmann::json((c.*m)->name) : nlohmann::json();
        });
}

void RegisterManager(ComponentRegistry& r) {
    auto b = r.Add<manager>("manager");
    b.Field("bossLevel", &manager::bossLevel)
        .Field("gameHasEnded", &manager::gameHasEnded)
        .Field("restartDelay", &manager::restartDelay)
        .Field("timeBtwDrop", &manager::timeBtwDrop)
        .Field("startTimeBtwDrop", &manager::startTimeBtwDrop)
        .Field("player", &manager::player)
        .Field("tuerca", &manager::tuerca)
        .Field("tornillo", &manager::tornillo)
        .Field("dropx", &manager::dropx)
        .Field("dropy", &manager::dropy)
        .Field("randomNum", &manager::randomNum)
        .Field("timeBtwDropHealth", &manager::timeBtwDropHealth)
        .Field("startTimeBtwDropHealth", &manager::startTimeBtwDropHealth)
        .Field("health", &manager::health)
        .Field("dropxHealth", &manager::dropxHealth)
        .Field("dropyHealth", &manager::dropyHealth)
        .Field("playerMovement", &manager::playerMovement)
        .Field("randomDropxHealth", &manager::randomDropxHealth)
        .Field("prevHealth", &manager::prevHealth)
        .Field("healthTimeIncreased", &manager::healthTimeIncreased)
        .Field("car", &manager::car)
        .Field("timeCar", &manager::timeCar)
        .Field("carLaunched", &manager::carLaunched)
        .Field("newHS", &manager::newHS)
        .Field("enemyLevel", &manager::enemyLevel)
        .Field("scoreText", &manager::scoreText)
        .Field("scoreTextPauseMenu", &manager::scoreTextPauseMenu)
        .Field("highScoreTextPauseMenu", &manager::highScoreTextPauseMenu)
        .Field("prevScore", &manager::prevScore)
        .Field("bulletsObject", &manager::bulletsObject)
        .Field("BGM", &manager::BGM)
        .Field("randomNumMusic", &manager::randomNumMusic)
        .Field("volume", &manager::volume)
        .Field("brain", &manager::brain);
    ClipField(b, "clip1", &manager::clip1);
    ClipField(b, "clip2", &manager::clip2);
    ClipField(b, "clip3", &manager::clip3);
    ClipField(b, "clip4", &manager::clip4);
    ClipField(b, "bonusMode", &manager::bonusMode);
    ClipField(b, "music", &manager::music);
    // Statics, read back by the state dumps.
    b.Custom(
        "score", [](manager&, const nlohmann::json&, std::string*) { return true; },
        [](manager&, nlohmann::json& j) { j = manager::score; });
    b.Custom(
        "gameisPaused", [](manager&, const nlohmann::json&, std::string*) { return true; },
        [](manager&, nlohmann::json& j) { j = manager::gameisPaused; });
}

void RegisterProgress(ComponentRegistry& r) {
    r.Add<Barrido>("Barrido")
        .Field("speed", &Barrido::speed)
        .Field("increaseSpeed", &Barrido::increaseSpeed)
        .Field("rb", &Barrido::rb);

    r.Add<Brain>("Brain")
        .Field("score", &Brain::score)
        .Field("enemyLevel", &Brain::enemyLevel)
        .Field("newHighScore", &Brain::newHighScore);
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
    r.Add<checkPoint>("checkPoint")
        .Field("startTime", &checkPoint::startTime)
        .Field("time", &checkPoint::time)
        .Field("levels", &checkPoint::levels)
        .Field("playerMovement", &checkPoint::playerMovement);
    r.Add<MarcadoresArcade>("MarcadoresArcade")
        .Field("levelText", &MarcadoresArcade::levelText)
        .Field("finish", &MarcadoresArcade::finish)
        .Field("barridoObject", &MarcadoresArcade::barridoObject)
        .Field("done", &MarcadoresArcade::done)
        .Field("m_Sprite", &MarcadoresArcade::m_Sprite);
    r.Add<Levels>("Levels")
        .Field("scoreText", &Levels::scoreText)
        .Field("randomNum", &Levels::randomNum)
        .Field("evilMovementAI", &Levels::evilMovementAI)
        .Field("escenario1", &Levels::escenario1)
        .Field("escenario2", &Levels::escenario2)
        .Field("escenario3", &Levels::escenario3)
        .Field("escenario4", &Levels::escenario4)
        .Field("escenario5", &Levels::escenario5)
        .Field("stuff1", &Levels::stuff1)
        .Field("stuff2", &Levels::stuff2)
        .Field("stuff3", &Levels::stuff3)
        .Field("stuff4", &Levels::stuff4)
        .Field("stuff5", &Levels::stuff5)
        .Field("originalVolume", &Levels::originalVolume);
}

}  // namespace

void RegisterRunComponents(ComponentRegistry& registry) {
    registry.Add<GameManager>("GameManager")
        .Field("gameHasEnded", &GameManager::gameHasEnded)
        .Field("restartDelay", &GameManager::restartDelay);
    RegisterManager(registry);
    RegisterProgress(registry);
}

}  // namespace jb
