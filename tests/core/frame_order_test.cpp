// The frame contract: what runs when, frame by frame, on a manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace jb {
namespace {

// Pins down the order in which the engine calls components, resumes routines, fires delayed calls
// and destroys objects. Probes write every call they get to one shared log as "frame:call", and
// the tests step the engine by hand and then look for entries, compare their positions or count
// them. Frame numbers come from the engine's clock: 0 before the first step, 1 during it. Many
// tests clear the log after their set-up, so that only what follows is counted.
constexpr double kDt = 1.0 / 60.0;

// Records every engine call it gets, tagged with the frame number.
class Probe : public Component {
public:
    // Ping is registered by name because Invoke finds its target by that name.
    explicit Probe(std::vector<std::string>* out) : out_(out) {
        RegisterMethod("Ping", [this] { Note("Ping"); });
    }
    void Note(const std::string& what) {
        out_->push_back(std::to_string(time().frameCount()) + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDestroy() override { Note("Destroy"); }

    // The part before the wait runs inside StartRoutine, so RoutineBegin carries the number of the
    // frame already finished. RoutineEnd carries the frame in which the wait ran out.
    Routine Wait(float seconds, bool realtime) {
        Note("RoutineBegin");
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        Note("RoutineEnd");
    }

private:
    // Borrowed, not owned: the vector must live until the last OnDestroy has been noted.
    std::vector<std::string>* out_;
};

struct FrameOrderTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;

    // Activation calls Awake at once, so the log already holds that entry when Spawn returns.
    // Start waits for the next step.
    Probe& Spawn(const char* name = "probe") {
        GameObject& go = engine.CreateObject(name);
        Probe& p = engine.AddComponent<Probe>(go, &log);
        engine.Activate(go);
        return p;
    }
    bool Has(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    // Gives the first match, or -1 for a missing entry. As -1 counts as earlier than any real
    // position, an order check alone does not prove that its left-hand entry exists.
    int IndexOf(const std::string& entry) const {
        auto it = std::find(log.begin(), log.end(), entry);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }
};

TEST_F(FrameOrderTest, StartComesBeforeTheFirstStepAndFrameCall) {
    Spawn();
    engine.Step(0.02);  // exactly one fixed step
    ASSERT_EQ(log,
              (std::vector<std::string>{"0:Awake", "1:Start", "1:Fixed", "1:Update", "1:Late"}));
}

TEST_F(FrameOrderTest, RoutineResumesAfterTheFrameCallsOfTheFrameItsWaitElapsed) {
    Probe& p = Spawn();
    engine.Step(kDt);
    p.StartRoutine(p.Wait(0.05f, false));  // started between frames 1 and 2
    EXPECT_TRUE(Has("1:RoutineBegin"));    // the first step ran at once
    // 0.05 s after t = 1/60 elapses in frame 4 (t = 4/60 = 0.0667 >= 0.0667).
    engine.Steps(3, kDt);
    EXPECT_FALSE(Has("3:RoutineEnd"));
    ASSERT_TRUE(Has("4:RoutineEnd"));
    EXPECT_LT(IndexOf("4:Update"), IndexOf("4:RoutineEnd"));
    EXPECT_LT(IndexOf("4:RoutineEnd"), IndexOf("4:Late"));
}

TEST_F(FrameOrderTest, DelayOfZeroRunsOnTheNextFrame) {
    Probe& p = Spawn();
    engine.Step(kDt);
    // A delay of zero does not call Ping on the spot; it waits for the next step and runs there
    // between Update and LateUpdate.
    p.Invoke("Ping", 0);
    engine.Step(kDt);
    EXPECT_TRUE(Has("2:Ping"));
    EXPECT_LT(IndexOf("2:Update"), IndexOf("2:Ping"));
    EXPECT_LT(IndexOf("2:Ping"), IndexOf("2:Late"));
}

TEST_F(FrameOrderTest, TimeScaleZeroHoldsScaledTimeButNotRealTime) {
    Probe& p = Spawn();
    engine.Step(kDt);
    engine.time().setTimeScale(0);
    p.Invoke("Ping", 0.1f);
    p.StartRoutine(p.Wait(0.1f, false));
    p.StartRoutine(p.Wait(0.1f, true));
    log.clear();
    // 30 frames are 0.5 s of real time, well over the 0.1 s waits, while scaled time stands still.
    engine.Steps(30, kDt);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("RoutineEnd"); }), 1)
        << "only the real-time wait goes on";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("Fixed"); }),
              0);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("Ping"); }),
              0);
    engine.time().setTimeScale(1);
    // Seven frames give about 0.117 s of scaled time, enough for the held 0.1 s call and routine.
    // The log was not cleared in between, so the total of two includes the real-time routine that
    // ended earlier.
    engine.Steps(7, kDt);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("Ping"); }),
              1);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("RoutineEnd"); }),
        2);
}

TEST_F(FrameOrderTest, LongFrameRunsSeveralFixedSteps) {
    Spawn();
    engine.Step(kDt);
    log.clear();
    // The first frame's 1/60 s was too short for a fixed step. Even added to this frame it makes
    // 0.1167 s, which is still five steps and not six.
    engine.Step(0.1);  // five whole steps of 0.02
    EXPECT_EQ(std::count(log.begin(), log.end(), "2:Fixed"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "2:Update"), 1);
    // A stall is capped: ten seconds count as 0.1.
    log.clear();
    engine.Step(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "3:Fixed"), 5);
}

TEST_F(FrameOrderTest, DestructionHappensAtTheEndOfTheFrame) {
    Probe& p = Spawn();
    engine.Step(kDt);
    // Ref only observes the object and turns false once it is gone, so holding one here does not
    // delay the destruction.
    Ref<GameObject> ref = &p.gameObject();
    engine.Destroy(&p.gameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(engine.Find("probe"), nullptr) << "but lookups skip it";
    engine.Step(kDt);
    EXPECT_FALSE(ref);
    EXPECT_LT(IndexOf("2:Late"), IndexOf("2:Destroy"));
}

TEST_F(FrameOrderTest, DelayedCallSurvivesDeactivationButNotDestruction) {
    Probe& a = Spawn("a");
    Probe& b = Spawn("b");
    engine.Step(kDt);
    a.Invoke("Ping", 0.05f);
    b.Invoke("Ping", 0.05f);
    a.gameObject().SetActive(false);
    engine.Destroy(&b.gameObject());
    log.clear();
    // Five frames are about 0.083 s, past the 0.05 s delay of both calls. Both probes write to the
    // same log, so a count of one means that just one of the two calls went through.
    engine.Steps(5, kDt);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("Ping"); }),
              1);
}

TEST_F(FrameOrderTest, DeactivationStopsRoutines) {
    Probe& p = Spawn();
    engine.Step(kDt);
    // A real-time wait is used on purpose: it goes on even at time scale zero, yet deactivation
    // must end it.
    p.StartRoutine(p.Wait(0.05f, true));
    p.gameObject().SetActive(false);
    engine.Steps(10, kDt);
    EXPECT_FALSE(
        std::count_if(log.begin(), log.end(), [](auto& s) { return s.ends_with("RoutineEnd"); }));
    // The routine has to be gone altogether, not merely left waiting for the object to become
    // active again.
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(FrameOrderTest, SpawnedThisFrameStartsNextFrame) {
    class Spawner : public Component {
    public:
        std::vector<std::string>* out;
        void Update() override {
            // Spawns on frame 1 only, so there is a single child whose entries can be followed.
            if (time().frameCount() != 1) return;
            GameObject& go = engine().CreateObject("child");
            engine().AddComponent<Probe>(go, out);
            engine().Activate(go);
        }
    };
    GameObject& go = engine.CreateObject("spawner");
    // The log pointer has no initial value, so it must be set before activation lets Update run.
    engine.AddComponent<Spawner>(go).out = &log;
    engine.Activate(go);
    engine.Steps(2, kDt);
    // The spawner logs nothing itself, so the first entry is the child's. It wakes in the middle
    // of frame 1, but gets no Update until frame 2, after its Start.
    EXPECT_EQ(log.front(), "1:Awake");
    EXPECT_TRUE(Has("2:Start"));
    EXPECT_FALSE(Has("1:Update"));
    EXPECT_LT(IndexOf("2:Start"), IndexOf("2:Update"));
}

}  // namespace
}  // namespace jb
