// The run manager: score and high score, the pickup rains, music rotation,
// pause and the hand-over at the end of a run.
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/ui/text.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

// Exercises the manager that runs a play session: it counts the score, drops pickups around the
// hero, keeps music playing and hands the result over when the run ends. MakeManager wires the
// manager and runs its first frame; the tests then change its timers, the hero's state or the
// track and step on. Score and the paused flag are static and outlive a manager, so several tests
// set them before it is built. Pausing works through the time scale, which is why the drops and
// the delayed scene load stop with it.
class ManagerTest : public RunflowTest {
protected:
    manager& MakeManager(bool withHero = true, bool bossLevel = true) {
        // Without a hero the manager gets a null playerMovement, which the score, music and
        // end-of-run tests do not need.
        if (withHero) hero = &AddHero({10, 0, 0});
        GameObject& go = engine->CreateObject("GameManager");
        m = &engine->AddComponent<manager>(go);
        bgm = &engine->AddComponent<AudioSource>(go);
        text = &engine->AddComponent<Text>(go);
        m->bossLevel = bossLevel;
        // Short periods, 1 s for screws and 4 s for energy drinks, keep the runs brief and the
        // expected times easy to follow.
        m->startTimeBtwDrop = 1.f;
        m->startTimeBtwDropHealth = 4.f;
        m->tornillo = Prefab("runflow/tornillo");
        m->tuerca = Prefab("runflow/tuerca");
        m->health = Prefab("runflow/energy_drink");
        m->bulletsObject = Prefab("runflow/ammo_box");
        m->playerMovement = hero;
        m->BGM = bgm;
        m->scoreText = text;
        m->clip1 = SoundBank::Find(tracks::Music1);
        m->clip2 = SoundBank::Find(tracks::Music2);
        m->clip3 = SoundBank::Find(tracks::Music3);
        m->clip4 = SoundBank::Find(tracks::Music4);
        m->bonusMode = SoundBank::Find(tracks::BonusMode);
        // Activated only after the fields are set, so nothing starts with half of its references.
        engine->Activate(go);
        engine->Step(kFrame);  // Start
        return *m;
    }
    // Matches either name, and leaves out objects that are waiting to be destroyed but are still
    // listed.
    std::vector<GameObject*> Spawned(const char* a, const char* b = "") {
        std::vector<GameObject*> out;
        for (GameObject* go : engine->AllObjects())
            if ((go->name() == a || go->name() == b) && !go->destroyPending()) out.push_back(go);
        return out;
    }

    PlayerMovement* hero = nullptr;
    manager* m = nullptr;
    AudioSource* bgm = nullptr;
    Text* text = nullptr;
};

TEST_F(ManagerTest, StartResetsTheRunAndPlaysATrack) {
    // The score is static, so a value from an earlier run is still there until the manager starts.
    manager::score = 7;
    prefs().SetInt(prefs::HighScore, 12);
    MakeManager();
    EXPECT_EQ(manager::score, 0);
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(m->enemyLevel, 1);
    // The countdown begins at 60 and has already lost the one frame that MakeManager runs.
    EXPECT_FLOAT_EQ(m->timeCar, 60.f - static_cast<float>(kFrame));
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_FLOAT_EQ(bgm->volume(), 0.75f);
    EXPECT_EQ(m->music, bgm->clip());
    EXPECT_NE(m->music, m->bonusMode);
}

TEST_F(ManagerTest, CheckpointFourStartsWithTheBonusTrack) {
    // Reaching the fourth checkpoint decides the opening track, so this has to be stored before
    // the manager starts.
    prefs().SetInt(prefs::CheckPointNumber, 4);
    MakeManager();
    EXPECT_EQ(bgm->clip(), m->bonusMode);
}

TEST_F(ManagerTest, AFinishedTrackIsNeverFollowedByItself) {
    MakeManager(false);
    // One change could avoid a repeat by luck; forty in a row make that very unlikely.
    for (int i = 0; i < 40; ++i) {
        ClipPtr before = m->music;
        bgm->Stop();  // the track has ended
        // A source that is not playing is taken as a finished track, so a single frame is enough
        // to replace it.
        engine->Step(kFrame);
        ASSERT_NE(m->music, before);
        ASSERT_EQ(bgm->clip(), m->music);
        ASSERT_TRUE(bgm->isPlaying());
    }
}

TEST_F(ManagerTest, ScoreAchievementsAndHighScore) {
    prefs().SetInt(prefs::HighScore, 10);
    MakeManager(false);
    const std::string beginner = "achievement.unlock Beginnerscrewcollector";
    for (int i = 0; i < 9; ++i) m->IncreaseScore(1);
    // Nine points are one short of the achievement, which comes with the tenth.
    EXPECT_EQ(Services(beginner), 0);
    EXPECT_EQ(Cues(cues::increaseScore), 9);
    m->IncreaseScore(1);  // equals the record: no new high score
    EXPECT_EQ(Services(beginner), 1);
    EXPECT_FALSE(m->newHS);
    EXPECT_EQ(prefs().GetInt(prefs::HighScore, 0), 10);
    m->IncreaseScore(1);
    // The unlock is requested again at 11 points, so the count follows the pickups from ten on and
    // not the first success.
    EXPECT_EQ(Services(beginner), 2);
    EXPECT_TRUE(m->newHS);
    EXPECT_EQ(prefs().GetInt(prefs::HighScore, 0), 11);
    EXPECT_EQ(text->text, "11");
}

TEST_F(ManagerTest, InsaneCollectorNeedsANewHighScoreOfAHundred) {
    prefs().SetInt(prefs::HighScore, 150);
    MakeManager(false);
    const std::string insane = "achievement.unlock Insanescrewcollector";
    for (int i = 0; i < 150; ++i) m->IncreaseScore(1);
    // 150 points are well over a hundred but only equal the record; the next point beats it and
    // unlocks the achievement.
    EXPECT_EQ(Services(insane), 0);
    m->IncreaseScore(1);
    EXPECT_EQ(Services(insane), 1);
}

TEST_F(ManagerTest, SetEnemyLevelComparesWithTheCheckpointNotTheRecord) {
    MakeManager(false);
    prefs().SetInt(prefs::HighestEC, 5);
    // The new level is compared with enemyCheckpoint, not with HighestEC. Nothing is stored there
    // yet, so 3 counts as higher and replaces the 5.
    m->SetEnemyLevel(3);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEC, 1), 3);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 3);
    // Now 2 is below the checkpoint of 3, so HighestEC stays, but the checkpoint itself follows
    // the level down.
    m->SetEnemyLevel(2);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEC, 1), 3);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 2);
    EXPECT_EQ(m->enemyLevel, 2);
}

TEST_F(ManagerTest, EndGameHandsOverOnceAndLoadsGameOverAfterTwoSeconds) {
    GameObject& b = engine->CreateObject("Brain");
    Brain& brain = engine->AddComponent<Brain>(b);
    engine->Activate(b);
    MakeManager(false);
    for (int i = 0; i < 4; ++i) m->IncreaseScore(1);
    m->SetEnemyLevel(3);
    m->EndGame();
    // The second call must not repeat the hand-over; the single log line below confirms it.
    m->EndGame();  // death and kill zone in the same frame
    EXPECT_EQ(Named("GameManager"), 1);
    m->IncreaseScore(1);  // a late pickup no longer changes the result
    EXPECT_EQ(prefs().GetInt(prefs::Score, -1), 4);
    EXPECT_EQ(prefs().GetInt(prefs::EL, -1), 3);
    EXPECT_EQ(brain.score, 4);
    EXPECT_TRUE(brain.newHighScore);
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) { return l.text == "GAME OVER"; }),
              1);
    // The scene load is delayed by 2 s, so nothing is requested at 1.9 s and one load at 2.1 s.
    Run(1.9);
    EXPECT_TRUE(content->requested.empty());
    Run(0.2);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
    // The request is only carried out by a further frame, after which the new scene is the active
    // one.
    engine->Step(kFrame);
    EXPECT_EQ(engine->activeSceneIndex(), scenes::GameOver);
    EXPECT_EQ(Brain::instance, &brain);  // survived the switch
    EXPECT_EQ(Services("ads.init"), 1) << "Brain starts the advertising package";
}

TEST_F(ManagerTest, EndGameWhilePausedWaitsForResume) {
    MakeManager(false);
    m->Pause();
    // The two-second delay runs on scaled time, so it stands still during the pause and starts to
    // pass only after Resume.
    m->EndGame();
    Run(5);
    EXPECT_TRUE(content->requested.empty());
    m->Resume();
    Run(2.1);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
}

TEST_F(ManagerTest, PauseStopsRainsAndMusicRotation) {
    MakeManager();
    // Half of the 1 s screw period: the timer is part of the way down and nothing has fallen yet.
    Run(0.5);
    m->Pause();
    EXPECT_TRUE(manager::gameisPaused);
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    // The pause menu's banner reaches the advertising layer.
    EXPECT_EQ(Services("ads.banner show Bottom SmartBanner"), 1);
    const float drop = m->timeBtwDrop;
    ClipPtr track = m->music;
    // Three screw periods go by in frames, but with no scaled time the timer keeps its value and
    // nothing drops.
    Run(3);
    EXPECT_FLOAT_EQ(m->timeBtwDrop, drop);
    EXPECT_EQ(m->music, track);
    EXPECT_TRUE(Spawned("Tornillo", "Tuerca").empty());
    m->Resume();
    EXPECT_FALSE(manager::gameisPaused);
    EXPECT_EQ(engine->time().timeScale(), 1.f);
    EXPECT_EQ(Cues(cues::Resume), 1);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->clip(), track);
    // Hiding the banner is a separate call, and the count of one covers both Resume and this call.
    m->HideBanner();
    EXPECT_EQ(Services("ads.banner hide"), 1);
}

TEST_F(ManagerTest, PausedFlagOutlivesTheRunAndHoldsTheMusic) {
    // Set before the manager is built, and its start does not clear it. While it holds, a finished
    // track is not replaced.
    manager::gameisPaused = true;  // left a paused run without Resume
    MakeManager(false);
    ClipPtr track = m->music;
    bgm->Stop();
    Run(1);
    EXPECT_EQ(m->music, track);
    EXPECT_FALSE(bgm->isPlaying());
    // Resume clears the flag and starts the same clip again instead of choosing another.
    m->Resume();  // nothing was paused: the ended track plays again
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->clip(), track);
}

TEST_F(ManagerTest, PauseHoldsTheTrackWhereItWasAndResumeGoesOn) {
    MakeManager(false);
    const AudioOut& out = *engine->service<AudioOut>();
    Run(1);
    ClipPtr track = m->music;
    // The channel counts how often playback was started, which tells a continued track from a
    // restarted one.
    const int plays = out.channel(bgm->channelId())->plays;
    const double at = bgm->playbackTime();
    EXPECT_GT(at, 0.9);
    m->Pause();
    EXPECT_TRUE(bgm->isPaused());
    EXPECT_FALSE(bgm->isPlaying());
    // A paused track also reports that it is not playing. The wait is long enough to show that it
    // is neither advanced nor mistaken for a finished one.
    Run(track->length() + 2);  // longer than the whole track
    EXPECT_DOUBLE_EQ(bgm->playbackTime(), at);
    EXPECT_EQ(m->music, track);
    m->Resume();
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(out.channel(bgm->channelId())->plays, plays) << "the track was not started again";
    EXPECT_DOUBLE_EQ(bgm->playbackTime(), at);
    // It ends when the rest of it has played, and only then is it replaced.
    const double rest = track->length() - at;
    // Run rounds to whole frames of 0.02 s, so the position is only near 0.1 s before the end,
    // hence the tolerance of 0.03.
    Run(rest - 0.1);
    EXPECT_EQ(m->music, track);
    EXPECT_NEAR(bgm->playbackTime(), track->length() - 0.1, 0.03);
    Run(0.2);
    EXPECT_NE(m->music, track);
}

TEST_F(ManagerTest, ResumeLeavesAPlayingTrackAlone) {
    // The paused flag is set although the track is playing, so Resume has nothing to continue and
    // must not start it over.
    manager::gameisPaused = true;
    MakeManager(false);
    const AudioOut& out = *engine->service<AudioOut>();
    Run(1);
    const double at = bgm->playbackTime();
    m->Resume();
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(out.channel(bgm->channelId())->plays, 1);
    EXPECT_DOUBLE_EQ(bgm->playbackTime(), at);
}

TEST_F(ManagerTest, ScrewRainFallsAboveTheHeroOncePerPeriod) {
    MakeManager();
    // Raised off zero so that the height checks show a drop placed relative to the hero.
    hero->transform().setPosition({10, 2, 0});
    Run(3.01);
    auto drops = Spawned("Tornillo", "Tuerca");
    // About three periods pass, and the exact count depends on the frame in which the timer runs
    // out.
    ASSERT_GE(drops.size(), 2u);
    ASSERT_LE(drops.size(), 3u);
    for (GameObject* d : drops) {
        Vector3 p = d->transform().position();
        float dx = p.x - 10;
        EXPECT_TRUE(dx >= -12 && dx <= 12) << dx;
        EXPECT_TRUE(std::abs(dx) >= 6 || (dx >= -8 && dx <= 8)) << dx;
        // A copy starts at most 12 above the hero and then falls, so only the upper limit can be
        // checked on it.
        EXPECT_LE(p.y, 2 + 12.f);
    }
    // This is the height as drawn for the latest drop, 11 to 12 above the hero at y = 2, so 13 to
    // 14.
    EXPECT_GE(m->dropy, 13.f);
    EXPECT_LE(m->dropy, 14.f);
}

TEST_F(ManagerTest, ScrewSideFollowsTheDraws) {
    MakeManager();
    // Replay the draws of the next drop with the same seed.
    for (int i = 0; i < 20; ++i) {
        // Both generators get the same seed, so the test can draw the same numbers, provided it
        // draws in the same order: kind, side, offset, height.
        GameRandom().Seed(100 + i);
        Random replay(100 + i);
        // An expired timer forces a drop in the next frame.
        m->timeBtwDrop = 0;
        engine->Step(kFrame);
        float kind = replay.Range(0.f, 1.f);
        float r = replay.Range(0.f, 1.f);
        // The side draw picks the range of the offset: 0.3 falls 6 to 12 to the left, 0.7 the same
        // to the right, and 0.5 within 8 either way.
        float off = r <= 0.4f   ? replay.Range(-12.f, -6.f)
                    : r >= 0.6f ? replay.Range(6.f, 12.f)
                                : replay.Range(-8.f, 8.f);
        float up = replay.Range(11.f, 12.f);
        ASSERT_EQ(m->drop == m->tuerca, kind <= 0.5f);
        ASSERT_FLOAT_EQ(m->randomNum, r);
        ASSERT_FLOAT_EQ(m->dropx, 10 + off);
        ASSERT_FLOAT_EQ(m->dropy, up);
        // Without this frame the copy's own draw could mix with those of the next seeded round.
        engine->Step(kFrame);  // the copy starts and draws its tilt
    }
}

TEST_F(ManagerTest, EnergyRainWaitsLongerOnceAfterHealing) {
    MakeManager();
    EXPECT_EQ(hero->currentHealth, hero->maxHealth);
    // At full health the energy timer does not run, so it still holds its whole period after 10 s.
    Run(10);
    EXPECT_TRUE(Spawned("EnergyDrink").empty());
    EXPECT_FLOAT_EQ(m->timeBtwDropHealth, 4.f);

    hero->currentHealth = 50;  // first frame below the maximum: above prevHealth (0)
    engine->Step(kFrame);
    EXPECT_TRUE(m->healthTimeIncreased);
    EXPECT_TRUE(Log::Contains("Time Health increased"));
    // The wait was stretched from 4 to 5 s (4 x 1.25). About 4.92 s have passed here, and the next
    // 0.2 s completes it.
    Run(4.9);
    EXPECT_TRUE(Spawned("EnergyDrink").empty());
    Run(0.2);
    ASSERT_EQ(Spawned("EnergyDrink").size(), 1u);
    // The drop remembers the hero's health for the next comparison and ends the longer wait.
    EXPECT_EQ(m->prevHealth, 50);
    EXPECT_FALSE(m->healthTimeIncreased);
    // Energy drinks land 6 to 12 to either side, so the hero has to move to reach one.
    float dx = m->dropxHealth - 10;
    EXPECT_TRUE((dx >= 6 && dx <= 12) || (dx >= -12 && dx <= -6)) << dx;

    hero->currentHealth = 60;  // healed since: the next one comes at 1.25 x period once
    // A plain 4 s wait would have ended by now; the rise from 50 to 60 has made it 5 s again.
    Run(4.5);
    EXPECT_EQ(Spawned("EnergyDrink").size(), 1u);
    Run(0.6);
    EXPECT_EQ(Spawned("EnergyDrink").size(), 2u);
}

TEST_F(ManagerTest, AmmunitionFallsOnlyWhenAShotIsMissing) {
    MakeManager();
    // Pushes the screw rain far beyond this test, leaving the ammunition on its own.
    m->startTimeBtwDrop = 1000;
    m->timeBtwDrop = 1000;
    for (int i = 0; i < 12; ++i) m->IncreaseScore(1);
    Run(0.2);
    EXPECT_TRUE(Spawned("AmmoBox").empty());
    // With full ammunition the points are not used up: prevScore stays 0, so they still count once
    // a shot is missing.
    EXPECT_EQ(m->prevScore, 0);
    hero->currentBullets = 2;
    engine->Step(kFrame);
    auto boxes = Spawned("AmmoBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0]->transform().position().x, 10.f);
    // The drop sets prevScore to the current score, so the points gained since are 0 and the next
    // frame adds no second box.
    EXPECT_EQ(m->prevScore, 12);
    engine->Step(kFrame);
    EXPECT_EQ(Spawned("AmmoBox").size(), 1u);
}

TEST_F(ManagerTest, WithoutBossLevelNothingFalls) {
    MakeManager(true, false);
    // Low health, ten points and an empty weapon would each call for a pickup in a boss level.
    // Here none falls, and the countdown stays at 60 too.
    hero->currentHealth = 10;
    for (int i = 0; i < 10; ++i) m->IncreaseScore(1);
    hero->currentBullets = 0;
    Run(10);
    EXPECT_TRUE(Spawned("Tornillo", "Tuerca").empty());
    EXPECT_TRUE(Spawned("EnergyDrink", "AmmoBox").empty());
    EXPECT_FLOAT_EQ(m->timeCar, 60.f);
}

}  // namespace
}  // namespace jb::testing
