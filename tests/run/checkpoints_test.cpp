// Checkpoints, the level timer, the boss-level marker and the arcade markers.
#include "hud/timer.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/barrido.h"
#include "run/check_point.h"
#include "run/checkpoint.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

// Steps a real engine over checkpoints, a contact-time stage marker and arcade markers, moving the
// hero onto a trigger by setting its position and reading the outcome from preferences, traces and
// public fields. Each fixture first builds a small scene with the hero far from the markers, then
// runs one frame so that the components start. Stored progress has to be in the preferences before
// that frame, because the starting state is derived from it. Static stage counters and preferences
// carry results between components, so the checks look there as well as at the marker itself.
class CheckpointsTest : public RunflowTest {
protected:
    // Four checkpoints at x = 10, 20, 30, 40, a timer and a door animator; the hero far away.
    void MakeLevel(int stored, bool tutorial = false) {
        // Written before any object exists, so the checkpoints and the timer find the stored
        // progress when they start.
        prefs().SetInt(prefs::CheckPointNumber, stored);
        prefs().SetFloat(prefs::LastCheckPointTime, 42.5f);
        hero = &AddHero({-50, 0, 0});
        timer = &Add<Timer>("Timer");
        door = &Add<Animator>("Door");
        for (int n = 1; n <= 4; ++n) {
            GameObject* go = Spawn("runflow/checkpoint", {10.f * n, 0, 0});
            auto* c = go->GetComponent<Checkpoint>();
            c->number = n;
            c->playerMovement = hero;
            c->timer = timer;
            c->doorAnimator = door;
            c->isTutorial = tutorial;
            cps.push_back(c);
        }
        engine->Step(kFrame);
    }
    void Visit(float x) {
        hero->transform().setPosition({x, 0, 0});
        // Five frames on the trigger are enough for the contact to be seen, and five more away
        // from it end the contact, so a later visit is a new entry.
        Run(0.1);
        hero->transform().setPosition({-50, 0, 0});
        Run(0.1);
    }
    // Takes the checkpoint's own number, which starts at 1: Reached(3) reads cps[2].
    bool Reached(int n) { return cps[n - 1]->animator->GetBool(anim::CheckPointReached); }

    PlayerMovement* hero = nullptr;
    Timer* timer = nullptr;
    Animator* door = nullptr;
    std::vector<Checkpoint*> cps;
};

TEST_F(CheckpointsTest, ResumedAtTwoShowsTwoReachedAndFiresOnlyThreeAndFour) {
    MakeLevel(2);
    EXPECT_TRUE(Reached(1));
    EXPECT_TRUE(Reached(2));
    EXPECT_FALSE(Reached(3));
    // The timer resumes from the stored 42.5 and has run one frame, giving about 42.52, which the
    // tolerance covers.
    EXPECT_NEAR(timer->time, 42.5f, 0.05f);
    // Checkpoint 1 lies behind the stored progress, so touching it must neither lower the number
    // to 1 nor play the cue.
    Visit(10);
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 2);
    EXPECT_EQ(Cues(cues::Checkpoint), 0);
    hero->currentHealth = 77;
    Visit(30);
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 3);
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 77);
    // The time is saved on contact while the timer goes on for the rest of the visit, at most 0.2
    // s, hence the wide tolerance.
    EXPECT_NEAR(prefs().GetFloat(prefs::LastCheckPointTime, 0), timer->time, 0.25f);
    EXPECT_GT(prefs().GetFloat(prefs::LastCheckPointTime, 0), 42.5f);
    Visit(30);  // re-entering does nothing
    EXPECT_EQ(Cues(cues::Checkpoint), 1);
    // Three checkpoints are not enough for the door; the fourth one unlocks it.
    EXPECT_FALSE(door->GetBool(anim::Unlocked));
    Visit(40);
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 4);
    EXPECT_TRUE(door->GetBool(anim::Unlocked));
    EXPECT_EQ(Services("achievement.unlock Halfwayfighter"), 1);
}

TEST_F(CheckpointsTest, ResumedAtFourShowsTheDoorUnlockedWithoutAnAchievement) {
    MakeLevel(4);
    EXPECT_TRUE(Reached(4));
    EXPECT_TRUE(door->GetBool(anim::Unlocked));
    // The last checkpoint already counts as reached, so touching it again gives no cue and no
    // second reward.
    Visit(40);
    EXPECT_EQ(Cues(cues::Checkpoint), 0);
    EXPECT_EQ(Services("achievement.unlock Halfwayfighter"), 0);
}

TEST_F(CheckpointsTest, TimerStartsFromZeroOutsideCheckpointsOneToThree) {
    for (int stored : {0, 4}) {
        // Both stored values need a fresh engine, and the fixture's hooks are called by hand
        // because the loop stays within one test.
        RunflowTest::TearDown();
        RunflowTest::SetUp();
        // The old pointers belong to the engine just destroyed, and MakeLevel only appends.
        cps.clear();
        MakeLevel(stored);
        // MakeLevel stores 42.5 here too, so a reading of one frame, 0.02, shows that the stored
        // time was ignored.
        EXPECT_NEAR(timer->time, kFrame, 1e-4) << stored;
    }
}

TEST_F(CheckpointsTest, TimerCountsScaledWholeSeconds) {
    MakeLevel(0);
    GameObject& t = engine->CreateObject("TimerText");
    timer->timerText = &engine->AddComponent<Text>(t);
    engine->Activate(t);
    Run(2.5);
    // One starting frame and 2.5 s make about 2.52, and the fraction is dropped.
    EXPECT_EQ(timer->time2text, 2);
    EXPECT_EQ(timer->timerText->text, "2");
    // With a time scale of zero the frames still run but add nothing to the timer.
    engine->time().setTimeScale(0);
    Run(3);
    EXPECT_EQ(timer->time2text, 2);
}

TEST_F(CheckpointsTest, TrainingCheckpointsGrantAbilities) {
    MakeLevel(0, true);
    GameObject& dash = engine->CreateObject("Dash");
    cps[1]->myButtonDash = &engine->AddComponent<Button>(dash);
    engine->Activate(dash);
    // Hidden beforehand, so finding it active at the end means that a checkpoint switched it on.
    dash.SetActive(false);
    // Hero level expected after checkpoints 1 to 4; the fourth adds no level but unlocks the door.
    const int levels[] = {3, 5, 6, 6};
    for (int n = 1; n <= 4; ++n) {
        Visit(10.f * n);
        EXPECT_EQ(hero->level, levels[n - 1]) << n;
        EXPECT_EQ(hero->maxHealth, 115);
        EXPECT_EQ(hero->currentHealth, 115);
        EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 115);
    }
    EXPECT_TRUE(dash.activeSelf());
    EXPECT_TRUE(door->GetBool(anim::Unlocked));
}

class StageMarkerTest : public RunflowTest {};

// The marker sums contact over separate visits and fires somewhere between 0.46 and 0.56 s. If
// both hero colliders were counted, the first visit alone would give 0.6 s and raise the stage too
// early.
TEST_F(StageMarkerTest, ContactTimeAddsUpOverVisits) {
    PlayerMovement& hero = AddHero({-50, 0, 0});
    // Like the real hero: a second tagged collider that overlaps the marker too.
    GameObject& upper = engine->CreateObject("Upper", &hero.transform());
    upper.setTag(tags::Player);
    engine->AddComponent<BoxCollider2D>(upper);
    engine->Activate(upper);
    GameObject& lv = engine->CreateObject("Levels");
    Levels& levels = engine->AddComponent<Levels>(lv);
    engine->Activate(lv);
    GameObject* marker = Spawn("runflow/stage_marker", {0, 0, 0});
    auto* cp = marker->GetComponent<checkPoint>();
    cp->levels = &levels;
    cp->playerMovement = &hero;
    marker->SetActive(true);
    engine->Step(kFrame);
    hero.currentHealth = 40;
    hero.currentBullets = 1;

    hero.transform().setPosition({0, 0, 0});
    Run(0.3);
    hero.transform().setPosition({-50, 0, 0});
    // A second away from the marker adds nothing, and does not clear the 0.3 s already gathered.
    Run(1);
    EXPECT_EQ(Levels::level, 1);
    hero.transform().setPosition({0, 0, 0});
    Run(0.16);
    EXPECT_EQ(Levels::level, 1) << "0.46 s of contact in all";
    Run(0.1);
    EXPECT_EQ(Levels::level, 2);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 40);
    // The fallback 9 differs from the expected 1, so a value that was not saved fails the check.
    EXPECT_EQ(prefs().GetInt(prefs::LastBullets, 9), 1);
    EXPECT_FLOAT_EQ(cp->time, cp->startTime);
}

// Three markers stand at x = 10, 20 and 30, and only the last has finish set. They share one label
// and one sweeping wall.
class ArcadeMarkerTest : public RunflowTest {
protected:
    void MakeRun() {
        hero = &AddHero({-50, 0, 0});
        GameObject& mg = engine->CreateObject("GameManager");
        m = &engine->AddComponent<manager>(mg);
        m->bossLevel = false;
        engine->Activate(mg);
        GameObject& wall = engine->CreateObject("Barrido");
        wall.transform().setPosition({-100, 0, 0});  // behind the hero, as in the level
        barrido = &engine->AddComponent<Barrido>(wall);
        barrido->speed = 2;
        barrido->increaseSpeed = 1.5f;
        engine->Activate(wall);
        GameObject& t = engine->CreateObject("LevelText");
        text = &engine->AddComponent<Text>(t);
        engine->Activate(t);
        for (int i = 0; i < 3; ++i) {
            auto* mk = Spawn("runflow/arcade_marker", {10.f * (i + 1), 0, 0})
                           ->GetComponent<MarcadoresArcade>();
            mk->levelText = text;
            mk->finish = i == 2;
            mk->barridoObject = &wall;
            markers.push_back(mk);
        }
        // The counter is static, so it outlives a scene; the first frame has to bring it back to
        // 1.
        MarcadoresArcade::level = 9;  // left over from an earlier run
        engine->Step(kFrame);
    }
    // Leaves the hero on the spot, unlike Visit, so the next call is what ends the contact.
    void Pass(float x) {
        hero->transform().setPosition({x, 0, 0});
        Run(0.1);
    }

    PlayerMovement* hero = nullptr;
    manager* m = nullptr;
    Barrido* barrido = nullptr;
    Text* text = nullptr;
    std::vector<MarcadoresArcade*> markers;
};

TEST_F(ArcadeMarkerTest, MarkersCountStagesAndTheLastWins) {
    MakeRun();
    EXPECT_EQ(MarcadoresArcade::level, 1);
    EXPECT_EQ(text->text, "1");
    Pass(20);  // out of order
    // A marker already passed must not count twice: the stage stays at 2.
    Pass(20);
    EXPECT_EQ(MarcadoresArcade::level, 2);
    EXPECT_EQ(markers[1]->m_Sprite->color, (Color{0, 1, 71.f / 255, 51.f / 255}));
    // The wall's speed is multiplied, 2 x 1.5 = 3, once for the one marker passed.
    EXPECT_FLOAT_EQ(barrido->speed, 3.f);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEL, 1), 2);
    EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), 2);
    // Stages count markers passed, not their position, so the first marker taken second gives
    // stage 3.
    Pass(10);
    EXPECT_EQ(MarcadoresArcade::level, 3);
    EXPECT_EQ(text->text, "3");
    EXPECT_FALSE(m->gameHasEnded);
    Pass(30);
    EXPECT_EQ(MarcadoresArcade::level, 4);
    EXPECT_TRUE(m->gameHasEnded);
    EXPECT_EQ(m->enemyLevel, 4);
    EXPECT_EQ(prefs().GetInt(prefs::youWin, 0), 1);
    // Winning also removes the wall, so it cannot reach the hero during the wait for the next
    // scene.
    EXPECT_EQ(Named("Barrido"), 0);
    Run(2);
    EXPECT_EQ(content->requested, std::vector<int>{scenes::GameOver});
}

TEST_F(ArcadeMarkerTest, HighestStageNeverDrops) {
    prefs().SetInt(prefs::HighestEL, 5);
    MakeRun();
    // Passing one marker reaches stage 2, which is below the stored 5 and must leave it alone.
    Pass(10);
    EXPECT_EQ(prefs().GetInt(prefs::HighestEL, 1), 5);
}

}  // namespace
}  // namespace jb::testing
