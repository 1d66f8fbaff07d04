/*
 * Drives the stage number of the boss level. Start loads it from the preferences; LevelUp raises
 * it, passes it to the manager, keeps the best stage and starts the effects. Those run side by
 * side: one routine changes the label and scenery, another plays a jingle over halved music, and a
 * delayed call upgrades the chaser. Stage 6 ends the run as won and has no scenery.
 */
#include "run/levels.h"

#include "platform/scene/registry.h"

#include <string>

#include "enemies/evil_movement_ai.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_calls.h"
#include "platform/ui/text.h"
#include "run/manager.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"

namespace jb {

int Levels::level = 1;

void Levels::Awake() {
    RegisterMethod(calls::EnemyLevelUp, [this] { EnemyLevelUp(); });
}

void Levels::Start() {
    level = prefs().GetInt(prefs::enemyCheckpoint, prefs::defaults::enemyCheckpoint);
    ShowLevel(level);
    StartRoutine(LevelChange(level));
    // One revival per stage already passed, so the chaser matches the stage.
    if (evilMovementAI)
        for (int i = 1; i < level; ++i) evilMovementAI->IncreaseLevel();
}

void Levels::LevelUp() {
    ++level;
    access2manager = engine().FindObjectOfType<manager>();
    // Also stores the stage as the enemy checkpoint, which Start reads on the next load.
    if (access2manager) access2manager->SetEnemyLevel(level);
    if (prefs().GetInt(prefs::HighestEL, prefs::defaults::HighestEL) < level)
        prefs().SetInt(prefs::HighestEL, level);
    StartRoutine(MusicEffect());
    StartRoutine(LevelChange(level));
    Invoke(calls::EnemyLevelUp, calls::kEnemyLevelUpDelay);
}

void Levels::EnemyLevelUp() {
    if (evilMovementAI) evilMovementAI->IncreaseLevel();
}

void Levels::ShowLevel(int shown) {
    if (scoreText) scoreText->text = std::to_string(shown);
}

Routine Levels::LevelChange(int shown) {
    co_await WaitForSecondsRealtime(0.5f);
    ShowLevel(shown);
    if (shown >= 6) {
        // Stored before EndGame, so the flag is in place before the scene change is queued.
        prefs().SetInt(prefs::youWin, 1);
        if (manager* m = engine().FindObjectOfType<manager>()) m->EndGame();
        co_return;
    }
    SwitchScenery(shown);
}

// Takes at most 5, since shown - 1 indexes arrays of five; LevelChange returns before this call
// from 6 upward. Stage 1 leaves the scenery as the scene has it.
void Levels::SwitchScenery(int shown) {
    if (shown < 2) return;
    Ref<GameObject>* scenery[] = {&escenario1, &escenario2, &escenario3, &escenario4, &escenario5};
    Ref<GameObject>* props[] = {&stuff1, &stuff2, &stuff3, &stuff4, &stuff5};
    auto set = [](const Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    // Stage 3 hides indices 0 and 1, then shows index 2. Hiding all the earlier sets, and not just
    // the previous one, lets a level resumed at a later stage come out right.
    for (int i = 0; i < shown - 1; ++i) {
        set(*scenery[i], false);
        set(*props[i], false);
    }
    set(*scenery[shown - 1], true);
    set(*props[shown - 1], true);
}

Routine Levels::MusicEffect() {
    // The upper bound is left out, so this gives 1 to 3, and the jingle index subtracts 1.
    randomNum = GameRandom().Range(1, 4);
    access2manager = engine().FindObjectOfType<manager>();
    if (access2manager && access2manager->BGM) {
        originalVolume = access2manager->BGM->volume();
        access2manager->BGM->setVolume(originalVolume / 2);
    }
    co_await WaitForSecondsRealtime(0.5f);
    const char* jingles[] = {cues::LevelUp1, cues::LevelUp2, cues::LevelUp3};
    services::PlayCue(engine(), jingles[randomNum - 1]);
    co_await WaitForSecondsRealtime(3.f);
    // Looked up again because the scene may have changed during the waits.
    access2manager = engine().FindObjectOfType<manager>();
    if (access2manager && access2manager->BGM) access2manager->BGM->setVolume(originalVolume);
}

void Levels::Register(ComponentRegistry& r) {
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

}  // namespace jb
