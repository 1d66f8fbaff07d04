/*
 * Runs a play scene from start to end. Start resets the run's counters and picks a track; Update
 * then drops pickups above the hero and counts down to the car on the boss level, and keeps the
 * music going in any level. IncreaseScore raises the score that DropBullets measures against.
 * EndGame hands the score, high-score flag and enemy level to Brain, then queues the game-over
 * scene. Pause and Resume change the time scale and the static gameisPaused together, and the
 * music rotation depends on that flag.
 */
#include "run/manager.h"

#include <nlohmann/json.hpp>

#include "platform/audio/sound_bank.h"
#include "platform/scene/registry.h"

#include <string>

#include "hero/player_movement.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/math/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/ads.h"
#include "platform/services/run_end.h"
#include "platform/services/service_calls.h"
#include "platform/ui/text.h"
#include "run/brain.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

int manager::score = 0;
bool manager::gameisPaused = false;

namespace {
// A label that is not set is skipped, so a scene may leave out any of them.
void Show(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

// Registered at construction so the HUD's buttons can be bound in scene data.
manager::manager() {
    RegisterMethod(calls::Restart, [this] { Restart(); });
    RegisterMethod("Pause", [this] { Pause(); });
    RegisterMethod("Resume", [this] { Resume(); });
    RegisterMethod("HideBanner", [this] { HideBanner(); });
}

// The hero's death, the kill zone and the last stage end the run through the
// engine, without knowing this class.
void manager::Awake() {
    ServiceOf<RunEnd>(engine()).end.Answer(*this, [this] { EndGame(); });
}

void manager::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    timeBtwDrop = startTimeBtwDrop;
    // The score is static and still holds the last run's value until this line. prevScore goes
    // back to 0 with it, because DropBullets works on the difference between the two.
    score = 0;
    prevScore = 0;
    enemyLevel = 1;
    ShowScore();
    Show(highScoreTextPauseMenu, prefs().GetInt(prefs::HighScore, prefs::defaults::HighScore));
    carLaunched = false;
    gameHasEnded = false;
    // Replaces whatever the timeCar field held before, so the countdown starts from 60 in each
    // run.
    timeCar = 60.f;
    newHS = false;

    // The upper bound is left out: 1 to 4, matching clip1 to clip4.
    randomNumMusic = GameRandom().Range(1, 5);
    // With checkpoint 4 saved the run opens on bonusMode. RotateMusic picks from clip1 to clip4
    // only, so that track is not chosen again once it ends.
    if (prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber) == 4)
        music = bonusMode;
    else
        music = Clip(randomNumMusic);
    if (BGM) {
        BGM->Stop();
        BGM->setVolume(volume);
        BGM->setClip(music);
        BGM->Play();
    }
}

void manager::Update() {
    if (bossLevel && player) {
        DropScrew();
        if (playerMovement) {
            DropHealth();
            DropBullets();
        }
        timeCar -= time().deltaTime();
        // Nothing else sends the car, so the countdown does once it runs out.
        if (RunOut(timeCar) && !carLaunched && car && !car->activeSelf()) {
            // carLaunched keeps this to one launch per run, even if the car is switched off again
            // later.
            car->SetActive(true);
            carLaunched = true;
        }
    }
    RotateMusic();
}

// Counts down until the timer is spent, then drops one tuerca or tornillo and refills the timer
// from startTimeBtwDrop.
void manager::DropScrew() {
    if (!RunOut(timeBtwDrop)) {
        timeBtwDrop -= time().deltaTime();
        return;
    }
    Random& rnd = GameRandom();
    drop = rnd.Range(0.f, 1.f) <= 0.5f ? tuerca : tornillo;
    randomNum = rnd.Range(0.f, 1.f);
    float offset;
    // Favours the sides: about 40% fall 6 to 12 units to the left, 40% the same distance to the
    // right, and the rest within 8 units of the hero. A draw of 0.25 goes left, 0.5 lands in the
    // middle band.
    if (randomNum <= 0.4f)
        offset = rnd.Range(-12.f, -6.f);
    else if (randomNum >= 0.6f)
        offset = rnd.Range(6.f, 12.f);
    else
        offset = rnd.Range(-8.f, 8.f);
    Vector3 hero = player->position();
    dropx = hero.x + offset;
    dropy = hero.y + rnd.Range(11.f, 12.f);
    if (drop) engine().Instantiate(drop, {dropx, dropy, 0}, Quaternion::identity());
    timeBtwDrop = startTimeBtwDrop;
}

// Drops a health pickup only while the hero is below maximum health. The timer is separate from
// the one in DropScrew, and the caller must have checked both player and playerMovement, which are
// used here without a test.
void manager::DropHealth() {
    const int current = playerMovement->currentHealth;
    // Full health keeps the timer refilled, so the wait starts afresh with the next injury.
    if (current >= playerMovement->maxHealth) {
        timeBtwDropHealth = startTimeBtwDropHealth;
        return;
    }
    // Healed since the last drink: the next one comes later, once per drink.
    if (current > prevHealth && !healthTimeIncreased) {
        // With a start interval of 8 s the wait becomes 10 s. The flag stops this from running
        // again in the next frame, which would refill the timer forever. prevHealth defaults to 0,
        // so the first injury takes the longer wait as well.
        healthTimeIncreased = true;
        timeBtwDropHealth = 1.25f * startTimeBtwDropHealth;
        Log::Info("Time Health increased");
    }
    if (!RunOut(timeBtwDropHealth)) {
        timeBtwDropHealth -= time().deltaTime();
        return;
    }
    // From here on, healing is measured against the health at this drop, and may lengthen the wait
    // once more.
    healthTimeIncreased = false;
    prevHealth = current;
    Random& rnd = GameRandom();
    randomDropxHealth = rnd.Range(-1.f, 1.f);
    // Only the sign of the draw matters: it picks the side, and the pickup starts at least 6 units
    // away from the hero sideways.
    float offset = randomDropxHealth > 0 ? rnd.Range(6.f, 12.f) : rnd.Range(-12.f, -6.f);
    Vector3 hero = player->position();
    dropxHealth = hero.x + offset;
    dropyHealth = hero.y + rnd.Range(11.f, 12.f);
    if (health) engine().Instantiate(health, {dropxHealth, dropyHealth, 0}, Quaternion::identity());
    timeBtwDropHealth = startTimeBtwDropHealth;
}

// Goes by points, not time: with prevScore at 20 a box is due at 30. prevScore then takes the
// current score, so a box that falls at 33 makes the next one due at 43.
void manager::DropBullets() {
    // While the ammunition is full prevScore stays, so the box falls after the next shot.
    if (score - prevScore < 10 || playerMovement->currentBullets >= playerMovement->maxBullets)
        return;
    prevScore = score;
    Vector3 hero = player->position();
    // Falls straight above the hero. The coordinate fields are shared with DropHealth, so they
    // show whichever of the two dropped last.
    dropxHealth = hero.x;
    dropyHealth = hero.y + GameRandom().Range(11.f, 12.f);
    if (bulletsObject)
        engine().Instantiate(bulletsObject, {dropxHealth, dropyHealth, 0}, Quaternion::identity());
}

// Numbers outside 1 to 3 give clip4, so the result is always one of the four fields, though that
// field may be null.
ClipPtr manager::Clip(int n) const {
    switch (n) {
        case 1:
            return clip1;
        case 2:
            return clip2;
        case 3:
            return clip3;
        default:
            return clip4;
    }
}

void manager::RotateMusic() {
    // A paused source is not playing either, so without the gameisPaused test a new track would
    // start during the pause.
    if (gameisPaused || !BGM || BGM->isPlaying()) return;
    int n = GameRandom().Range(1, 5);
    ClipPtr next = Clip(n);
    // Avoids playing the same clip twice in a row: n % 4 + 1 moves on to the next number and
    // wraps, so 2 becomes 3 and 4 becomes 1.
    if (next == music) next = Clip(n % 4 + 1);
    music = next;
    BGM->Stop();
    BGM->setClip(music);
    BGM->Play();
}

void manager::ShowScore() {
    Show(scoreText, score);
    Show(scoreTextPauseMenu, score);
}

void manager::IncreaseScore(int point) {
    score += point;
    services::PlayCue(engine(), cues::increaseScore);
    ShowScore();
    if (score >= 10)
        services::UnlockAchievement(engine(), AchievementNames::Beginnerscrewcollector);
    // Equalling the record returns here; only a strictly higher score is saved and sets newHS for
    // the game-over result.
    if (prefs().GetInt(prefs::HighScore, prefs::defaults::HighScore) >= score) return;
    if (score >= 100) services::UnlockAchievement(engine(), AchievementNames::Insanescrewcollector);
    prefs().SetInt(prefs::HighScore, score);
    Show(highScoreTextPauseMenu, score);
    newHS = true;
}

void manager::SetEnemyLevel(int level) {
    enemyLevel = level;
    if (prefs().GetInt(prefs::enemyCheckpoint, prefs::defaults::enemyCheckpoint) < level)
        prefs().SetInt(prefs::HighestEC, level);
    // Written even when the level is lower than the stored one, so the preference follows the
    // current run.
    prefs().SetInt(prefs::enemyCheckpoint, level);
}

void manager::EndGame() {
    if (gameHasEnded) return;
    // The first call wins: later ones neither rewrite the result nor queue another Restart.
    gameHasEnded = true;
    Log::Info("GAME OVER");
    // The brain set in the scene comes first, then the shared instance. With neither, the result
    // is not handed over, but the game-over scene still loads.
    Brain* holder = brain ? brain.get() : Brain::instance;
    if (holder) holder->SetGameOverInfo(score, newHS, enemyLevel);
    Invoke(calls::Restart, restartDelay);
}

void manager::Restart() {
    engine().LoadScene(scenes::GameOver);
}

void manager::Pause() {
    if (auto* ads = engine().service<Ads>())
        ads->ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
    // Stops the game clock, and with it the drop and car countdowns, which subtract deltaTime.
    time().setTimeScale(0);
    gameisPaused = true;
    if (BGM) BGM->Pause();
}

void manager::Resume() {
    services::PlayCue(engine(), cues::Resume);
    time().setTimeScale(1);
    gameisPaused = false;
    if (!BGM) return;
    // The paused track goes on where it was; a playing one is left alone rather
    // than restarted, and one that has ended (or never began) starts.
    if (BGM->isPaused())
        BGM->UnPause();
    else if (!BGM->isPlaying())
        BGM->Play();
}

// A run left from its pause menu (Home) never sees Resume: the clock it stopped must
// not stay stopped for the title and the next run. The flag itself outlives the run.
void manager::OnDestroy() {
    // Only a clock still at 0 is changed, so any other time scale is kept.
    if (gameisPaused && time().timeScale() == 0) time().setTimeScale(1);
}

void manager::HideBanner() {
    if (auto* ads = engine().service<Ads>()) ads->HideBanner();
}

namespace {

// Music fields name a clip of the sound bank; null is no clip.
void ClipField(TypeBuilder<manager>& b, const char* name, ClipPtr manager::*m) {
    // The field holds a clip pointer while the scene data holds its name, so both directions need
    // their own conversion. An unknown name reports an error and leaves the field as it was.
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
            // No clip is written as null, which the reader above accepts, so written data can be
            // read back.
            j = c.*m ? nlohmann::json((c.*m)->name) : nlohmann::json();
        });
}

}  // namespace

void manager::Register(ComponentRegistry& r) {
    // The builder is kept in a variable because ClipField adds the clip fields to it after the
    // plain ones.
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
    // The reader accepts any value and ignores it, so loading scene data cannot change the static;
    // score above works the same way.
    b.Custom(
        "gameisPaused", [](manager&, const nlohmann::json&, std::string*) { return true; },
        [](manager&, nlohmann::json& j) { j = manager::gameisPaused; });
}

}  // namespace jb
