// The boss level's stages: start at the stored stage, stage-ups, the jingle
// over the lowered music, the chaser's revival and the win after stage 5.
#include "enemies/evil_movement_ai.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

// Checks how the boss level moves from stage to stage: a stage-up changes the counters at once,
// while scenery, music and the chaser follow on delays of their own. MakeBoss stores a stage,
// builds the manager, chaser and five sets of scenery, and runs one frame. The tests then advance
// time to just before and just after each delay. Some delays follow real time and others scaled
// time, which matters when the game is paused.
class LevelsTest : public RunflowTest {
protected:
    void MakeBoss(int stored) {
        prefs().SetInt(prefs::enemyCheckpoint, stored);
        GameObject& mg = engine->CreateObject("GameManager");
        m = &engine->AddComponent<manager>(mg);
        m->bossLevel = false;
        bgm = &engine->AddComponent<AudioSource>(mg);
        m->BGM = bgm;
        engine->Activate(mg);

        GameObject& e = engine->CreateObject("Evil");
        evil = &engine->AddComponent<EvilMovementAI>(e);
        engine->Activate(e);

        GameObject& go = engine->CreateObject("Levels");
        levels = &engine->AddComponent<Levels>(go);
        text = &engine->AddComponent<Text>(go);
        levels->scoreText = text;
        levels->evilMovementAI = evil;
        // Addresses of the separate scenery fields, so that one loop can fill all five.
        Ref<GameObject>* scenery[] = {&levels->escenario1, &levels->escenario2, &levels->escenario3,
                                      &levels->escenario4, &levels->escenario5};
        Ref<GameObject>* props[] = {&levels->stuff1, &levels->stuff2, &levels->stuff3,
                                    &levels->stuff4, &levels->stuff5};
        for (int i = 0; i < 5; ++i) {
            GameObject& s = engine->CreateObject("escenario" + std::to_string(i + 1));
            GameObject& p = engine->CreateObject("stuff" + std::to_string(i + 1));
            engine->Activate(s);
            engine->Activate(p);
            // Only the first set starts visible, whatever stage is stored; the switch to the
            // stored stage is left to Levels.
            s.SetActive(i == 0);
            p.SetActive(i == 0);
            *scenery[i] = &s;
            *props[i] = &p;
            stage[i] = {&s, &p};
        }
        // Cleared just before Levels is activated, so the cues counted later begin with its own
        // start.
        Trace::Clear();
        engine->Activate(go);
        engine->Step(kFrame);
    }
    // Which stage's scenery and props are on, as a bit per stage.
    int Shown() const {
        // Bit 0 stands for stage 1, so stage 3 alone reads 1 << 2, or 0b00100. Scenery and props
        // of a stage must agree.
        int bits = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(stage[i].first->activeSelf(), stage[i].second->activeSelf());
            if (stage[i].first->activeSelf()) bits |= 1 << i;
        }
        return bits;
    }
    // Trace of the chaser's revivals: it plays its own level-up cue each time.
    int Revivals() { return Cues(cues::EnemyLevelUp); }

    manager* m = nullptr;
    AudioSource* bgm = nullptr;
    EvilMovementAI* evil = nullptr;
    Levels* levels = nullptr;
    Text* text = nullptr;
    std::pair<GameObject*, GameObject*> stage[5];
};

TEST_F(LevelsTest, StartAtStoredStageThree) {
    MakeBoss(3);
    EXPECT_EQ(Levels::level, 3);
    EXPECT_EQ(text->text, "3");
    // The chaser is raised once for each stage above the first: 3 - 1 = 2.
    EXPECT_EQ(Revivals(), 2);
    // The counter and the label are right at once, but the scenery changes only about half a
    // second later.
    EXPECT_EQ(Shown(), 0b00001);
    Run(0.52);
    EXPECT_EQ(Shown(), 0b00100);
}

TEST_F(LevelsTest, StageOneChangesNothing) {
    MakeBoss(1);
    EXPECT_EQ(Revivals(), 0);
    Run(1);
    EXPECT_EQ(Shown(), 0b00001);
}

TEST_F(LevelsTest, LevelUpSwapsSceneryAndRevivesTheChaserThreeSecondsLater) {
    MakeBoss(1);
    // A record above the stage about to be reached, to show that reaching stage 2 leaves it at 4.
    prefs().SetInt(prefs::HighestEL, 4);
    evil->isKnockedOut = true;
    levels->LevelUp();
    EXPECT_EQ(Levels::level, 2);
    EXPECT_EQ(m->enemyLevel, 2);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 2);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEL, 1), 4);  // never lowered
    Run(0.52);
    EXPECT_EQ(Shown(), 0b00010);
    EXPECT_EQ(text->text, "2");
    // This makes 2.92 s since the stage-up, just short of the revival; the next 0.2 s brings it to
    // 3.12.
    Run(2.4);
    EXPECT_TRUE(evil->isKnockedOut);
    Run(0.2);
    EXPECT_FALSE(evil->isKnockedOut);
}

TEST_F(LevelsTest, ChaserRevivalIsScaledButSceneryIsRealTime) {
    MakeBoss(1);
    evil->isKnockedOut = true;
    // Frozen game time still lets the scenery change, but holds back the revival until 3 s of
    // scaled time have passed.
    engine->time().setTimeScale(0);
    levels->LevelUp();
    Run(5);
    EXPECT_EQ(Shown(), 0b00010);
    EXPECT_TRUE(evil->isKnockedOut);
    engine->time().setTimeScale(1);
    Run(3.1);
    EXPECT_FALSE(evil->isKnockedOut);
}

TEST_F(LevelsTest, JingleLowersTheMusicAndTwoCloseStageUpsKeepItHalved) {
    MakeBoss(1);
    bgm->setVolume(0.8f);
    levels->LevelUp();
    EXPECT_FLOAT_EQ(bgm->volume(), 0.4f);
    Run(0.52);
    // One of three jingles is picked, so only the sum of their cues is certain.
    int jingles = Cues(cues::LevelUp1) + Cues(cues::LevelUp2) + Cues(cues::LevelUp3);
    EXPECT_EQ(jingles, 1);
    Run(3.1);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.8f);

    // The first call of this pair halves 0.8 to 0.4. The second comes before the volume is
    // restored, so what it puts back in the end is 0.4.
    levels->LevelUp();
    Run(1);
    levels->LevelUp();  // remembers the already halved volume
    Run(4);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.4f);
}

TEST_F(LevelsTest, FifthStageUpWinsTheRun) {
    MakeBoss(5);
    Run(0.6);
    EXPECT_EQ(Shown(), 0b10000);
    // There is no sixth scenery: the stage is still recorded as 6, stage 5 stays on screen, and
    // the win follows after about half a second.
    levels->LevelUp();
    Run(0.4);
    EXPECT_FALSE(m->gameHasEnded);
    Run(0.2);
    EXPECT_TRUE(m->gameHasEnded);
    EXPECT_EQ(prefs().GetInt(prefs::youWin, 0), 1);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEL, 1), 6);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 6);
    EXPECT_EQ(Shown(), 0b10000);
    Run(2);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
}

// The stage reported at the end is the manager's enemyLevel, which starts at 1 and is set by
// LevelUp. Resuming at stage 4 does not touch it, while the stored checkpoint remains 4.
TEST_F(LevelsTest, RunEndingBeforeAStageUpReportsStageOne) {
    GameObject& b = engine->CreateObject("Brain");
    engine->AddComponent<Brain>(b);
    engine->Activate(b);
    MakeBoss(4);
    m->EndGame();
    EXPECT_EQ(prefs().GetInt(prefs::EL, 0), 1);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 4);
}

}  // namespace
}  // namespace jb::testing
