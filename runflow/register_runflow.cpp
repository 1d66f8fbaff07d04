/*
 * Tells the component registry which run components exist and which of their members can be set
 * and read back by name. Each helper adds types with r.Add and chains fields on the builder it
 * returns: the manager first, then the pickups through a shared template, then progress and level
 * objects. Plain members go through Field, while clips and the manager's statics use Custom with a
 * reader and a writer of their own. The strings are the link to scene data, so they have to stay
 * as they are when a member is renamed.
 */
#include "runflow/register_runflow.h"

#include <nlohmann/json.hpp>

#include "enemies/evil_movement_ai.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/looks/animator.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/player_movement.h"
#include "runflow/brain.h"
#include "runflow/bullets_drop.h"
#include "runflow/car_behaviour.h"
#include "runflow/chain.h"
#include "runflow/check_point.h"
#include "runflow/checkpoint.h"
#include "runflow/cut_mouse.h"
#include "runflow/door.h"
#include "runflow/door_switch.h"
#include "runflow/drop.h"
#include "runflow/energy_drink.h"
#include "runflow/interruptor.h"
#include "runflow/levels.h"
#include "runflow/link.h"
#include "runflow/manager.h"
#include "runflow/marcadores_arcade.h"
#include "runflow/my_switch.h"
#include "runflow/parallax.h"
#include "runflow/platform_movement.h"
#include "runflow/self_destroy.h"
#include "runflow/switch_on_off.h"
#include "runflow/timer.h"

namespace jb {
namespace {

// Music fields name a clip of the sound bank; null is no clip.
void ClipField(TypeBuilder<manager>& b, const char* name, ClipPtr manager::*m) {
    // `m` is a pointer to a member, captured by value so that both lambdas stay valid after this
    // call returns.
    b.Custom(
        name,
        [m](manager& c, const nlohmann::json& j, std::string* error) {
            // Null clears the field and counts as success, so an empty clip written out below
            // loads back as empty.
            if (j.is_null()) {
                c.*m = nullptr;
                return true;
            }
            // The is_string test has to come first: get<std::string>() throws on any other type,
            // and && stops before it. Has is asked before Find so that an unknown name ends in the
            // error below instead of being assigned.
            if (j.is_string() && SoundBank::Has(j.get<std::string>())) {
                c.*m = SoundBank::Find(j.get<std::string>());
                return true;
            }
            // Nothing is assigned on this path, so the field keeps its earlier clip. dump() shows
            // the bad value as JSON: the number 5 gives "unknown audio clip 5".
            if (error) *error = "unknown audio clip " + j.dump();
            return false;
        },
        [m](manager& c, nlohmann::json& j) {
            // The inner parentheses are needed because -> binds tighter than .*; a
            // default-constructed json is null, which the reader takes as no clip.
            j = c.*m ? nlohmann::json((c.*m)->name) : nlohmann::json();
        });
}

void RegisterManager(ComponentRegistry& r) {
    // The builder is kept in a variable since ClipField takes it by non-const reference and adds
    // to it after the chain of plain fields.
    auto b = r.Add<manager>("manager");
    // The compiler checks the member pointer but not the text beside it, so two crossed names of
    // the same type would build and load into the wrong members. A third argument, such as "Text",
    // names the component type a reference points to.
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
        .Field("playerMovement", &manager::playerMovement, "PlayerMovement")
        .Field("randomDropxHealth", &manager::randomDropxHealth)
        .Field("prevHealth", &manager::prevHealth)
        .Field("healthTimeIncreased", &manager::healthTimeIncreased)
        .Field("car", &manager::car)
        .Field("timeCar", &manager::timeCar)
        .Field("carLaunched", &manager::carLaunched)
        .Field("newHS", &manager::newHS)
        .Field("enemyLevel", &manager::enemyLevel)
        .Field("scoreText", &manager::scoreText, "Text")
        .Field("scoreTextPauseMenu", &manager::scoreTextPauseMenu, "Text")
        .Field("highScoreTextPauseMenu", &manager::highScoreTextPauseMenu, "Text")
        .Field("prevScore", &manager::prevScore)
        .Field("bulletsObject", &manager::bulletsObject)
        .Field("BGM", &manager::BGM, "AudioSource")
        .Field("randomNumMusic", &manager::randomNumMusic)
        .Field("volume", &manager::volume)
        .Field("brain", &manager::brain, "Brain");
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
    // As with `score`, the reader accepts any value and ignores it: the static is shared by all
    // managers, so loading one of them leaves it alone, yet data that carries the key still loads
    // without an error.
    b.Custom(
        "gameisPaused", [](manager&, const nlohmann::json&, std::string*) { return true; },
        [](manager&, nlohmann::json& j) { j = manager::gameisPaused; });
}

// Adds the three fields the pickups share. T needs no common base class: &T::startTimeDrop is
// looked up for each type at compile time, and a type lacking one of the three members fails to
// build.
template <class T>
TypeBuilder<T> RegisterPickup(ComponentRegistry& r, const char* name) {
    TypeBuilder<T> b = r.Add<T>(name);
    b.Field("startTimeDrop", &T::startTimeDrop)
        .Field("timeDrop", &T::timeDrop)
        .Field("bossLevel", &T::bossLevel);
    return b;
}

void RegisterProgress(ComponentRegistry& r) {
    r.Add<Brain>("Brain")
        .Field("score", &Brain::score)
        .Field("enemyLevel", &Brain::enemyLevel)
        .Field("newHighScore", &Brain::newHighScore);
    // This Checkpoint and the checkPoint further down are separate classes whose names differ only
    // in the case of two letters. Scene data has to spell the one it means exactly, as their
    // fields differ too.
    r.Add<Checkpoint>("Checkpoint")
        .Field("number", &Checkpoint::number)
        .Field("animator", &Checkpoint::animator, "Animator")
        .Field("doorAnimator", &Checkpoint::doorAnimator, "Animator")
        .Field("lastCheckpoint", &Checkpoint::lastCheckpoint)
        .Field("currentHealth", &Checkpoint::currentHealth)
        .Field("currentTime", &Checkpoint::currentTime)
        .Field("playerMovement", &Checkpoint::playerMovement, "PlayerMovement")
        .Field("timer", &Checkpoint::timer, "Timer")
        .Field("myButtonJump", &Checkpoint::myButtonJump, "Button")
        .Field("myButtonPush", &Checkpoint::myButtonPush, "Button")
        .Field("myButtonDash", &Checkpoint::myButtonDash, "Button")
        .Field("isTutorial", &Checkpoint::isTutorial);
    r.Add<Timer>("Timer")
        .Field("number", &Timer::number)
        .Field("time", &Timer::time)
        .Field("time2text", &Timer::time2text)
        .Field("timerText", &Timer::timerText, "Text");
    r.Add<checkPoint>("checkPoint")
        .Field("startTime", &checkPoint::startTime)
        .Field("time", &checkPoint::time)
        .Field("levels", &checkPoint::levels, "Levels")
        .Field("playerMovement", &checkPoint::playerMovement, "PlayerMovement");
    r.Add<MarcadoresArcade>("MarcadoresArcade")
        .Field("levelText", &MarcadoresArcade::levelText, "Text")
        .Field("finish", &MarcadoresArcade::finish)
        .Field("barridoObject", &MarcadoresArcade::barridoObject)
        .Field("done", &MarcadoresArcade::done)
        .Field("m_Sprite", &MarcadoresArcade::m_Sprite, "SpriteRenderer");
    r.Add<Levels>("Levels")
        .Field("scoreText", &Levels::scoreText, "Text")
        .Field("randomNum", &Levels::randomNum)
        .Field("evilMovementAI", &Levels::evilMovementAI, "EvilMovementAI")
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

void RegisterLevelObjects(ComponentRegistry& r) {
    r.Add<Door>("Door")
        .Field("done", &Door::done)
        .Field("doorAnimator", &Door::doorAnimator, "Animator")
        .Field("isTutorial", &Door::isTutorial)
        .Field("time", &Door::time)
        .Field("time2text", &Door::time2text);
    r.Add<Interruptor>("Interruptor")
        .Field("activado", &Interruptor::activado)
        .Field("plataforma", &Interruptor::plataforma, "Rigidbody2D");
    r.Add<mySwitch>("mySwitch")
        .Field("switchDone", &mySwitch::switchDone)
        .Field("door", &mySwitch::door, "Rigidbody2D");
    // There are no fields to set, but without this line the registry would not learn the name from
    // here and a scene could not place the component by it.
    r.Add<doorSwitch>("doorSwitch");
    r.Add<SwitchOnOff>("SwitchOnOff")
        .Field("startTime", &SwitchOnOff::startTime)
        .Field("activeTime", &SwitchOnOff::activeTime)
        .Field("go", &SwitchOnOff::go)
        .Field("time", &SwitchOnOff::time)
        .Field("isActive", &SwitchOnOff::isActive);
    r.Add<PlatformMovement>("PlatformMovement")
        .Field("isHorizontal", &PlatformMovement::isHorizontal)
        .Field("amplitud", &PlatformMovement::amplitud)
        .Field("velocidad", &PlatformMovement::velocidad)
        .Field("rb", &PlatformMovement::rb, "Rigidbody2D")
        .Field("originX", &PlatformMovement::originX)
        .Field("originY", &PlatformMovement::originY);
    // `cam` is a Ref<GameObject>, so it goes without the component type name that a reference such
    // as Timer's timerText is given. The key `lenght` is spelled like the member, and a scene has
    // to use the same spelling.
    r.Add<Parallax>("Parallax")
        .Field("lenght", &Parallax::lenght)
        .Field("startpos", &Parallax::startpos)
        .Field("cam", &Parallax::cam)
        .Field("parallaxEffect", &Parallax::parallaxEffect);
    r.Add<carBehaviour>("carBehaviour")
        .Field("carBody", &carBehaviour::carBody)
        .Field("done", &carBehaviour::done)
        .Field("man", &carBehaviour::man, "manager");
    r.Add<carRelaunch>("carRelaunch").Field("car", &carRelaunch::car);
    r.Add<selfDestroy>("selfDestroy").Field("countdown", &selfDestroy::countdown);
    r.Add<CutMouse>("CutMouse")
        .Field("cutOn", &CutMouse::cutOn)
        .Field("oldMouse", &CutMouse::oldMouse)
        .Field("currentMouse", &CutMouse::currentMouse)
        .Field("line", &CutMouse::line, "LineRenderer");
    r.Add<Chain>("Chain")
        .Field("linkCount", &Chain::linkCount)
        .Field("linkLength", &Chain::linkLength)
        .Field("linkWidth", &Chain::linkWidth)
        .Field("linkMass", &Chain::linkMass)
        .Field("weight", &Chain::weight, "Rigidbody2D")
        .Field("links", &Chain::links);
    r.Add<Link>("Link");
}

}  // namespace

// Types that the fields merely refer to, such as Text, Button or PlayerMovement, are not added by
// this call and need registrations of their own.
void RegisterRunflowComponents(ComponentRegistry& registry) {
    RegisterManager(registry);
    RegisterPickup<drop>(registry, "drop");
    RegisterPickup<bulletsDrop>(registry, "bulletsDrop");
    // RegisterPickup returns its builder, so the one field that only EnergyDrink has is chained on
    // here; the other two pickups have nothing to add.
    RegisterPickup<EnergyDrink>(registry, "EnergyDrink").Field("energy", &EnergyDrink::energy);
    RegisterProgress(registry);
    RegisterLevelObjects(registry);
}

}  // namespace jb
