// The animation state machine: transitions on parameters, enter-sets, exit
// times, triggers, and names that do not exist.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"

namespace jb {
namespace {

using json = nlohmann::json;
// Step counts below are in 60ths of a second, so a clip of 6 frames at 12 fps lasts 30 steps.
constexpr double kDt = 1.0 / 60.0;

// A cut-down hero: "TakeOff" jumps, "Takeoff" belongs to someone else.
const char* kHero = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "OnAir", "type": "bool"},
    {"name": "IsJumping", "type": "bool"},
    {"name": "TakeOff", "type": "trigger"},
    {"name": "Takeoff", "type": "trigger"},
    {"name": "Lives", "type": "int", "default": 3}
  ],
  "states": [
    {"name": "Idle", "clip": "hero/idle", "frames": 4, "fps": 8},
    {"name": "Run", "clip": "hero/run", "frames": 8, "fps": 16},
    {"name": "Jump", "clip": "hero/jump", "frames": 6, "fps": 12, "loop": false,
     "onEnter": {"IsJumping": true}},
    {"name": "Fall", "clip": "hero/fall", "frames": 2, "fps": 8,
     "onEnter": {"IsJumping": false}},
    {"name": "Dead", "clip": "hero/dead"}
  ],
  "transitions": [
    {"from": "any", "to": "Dead", "conditions": [{"param": "Lives", "less": 1}]},
    {"from": "any", "to": "Jump", "conditions": [{"param": "TakeOff"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]},
    {"from": "Jump", "to": "Fall", "exitTime": 1},
    {"from": "Fall", "to": "Idle", "conditions": [{"param": "OnAir", "equals": false}]}
  ]
})";

// An engine with one activated object that carries a sprite and an animator. The engine is
// declared first because the references after it are initialised from it, in declaration order.
struct Rig {
    Engine e;
    GameObject& go = e.CreateObject("hero");
    SpriteRenderer& sprite = e.AddComponent<SpriteRenderer>(go);
    Animator& anim = e.AddComponent<Animator>(go);

    // Loads the controller from JSON text; a null pointer leaves the animator without one. A
    // constructor cannot use ASSERT, so a load error is reported with its message and the set-up
    // goes on.
    explicit Rig(const char* controller) {
        if (controller) {
            auto c = std::make_shared<AnimatorController>();
            std::string error;
            EXPECT_TRUE(AnimatorControllerFromJson(json::parse(controller), *c, &error)) << error;
            anim.SetController(c);
        }
        // Activated after the controller is in place, so the set-up frame already runs it and may
        // take a transition.
        e.Activate(go);
        e.Step(kDt);  // the first frame has no time in it
    }
};

// Walks the hero through one run, jump and landing. Each move starts from the state the previous
// one left, so their order and frame counts matter.
TEST(AnimatorTest, TransitionsFollowParametersAndSetOnEnter) {
    Rig r(kHero);
    Animator& a = r.anim;
    EXPECT_EQ(a.currentState(), "Idle");

    struct Move {
        const char* what;
        std::function<void()> act;
        int frames;
        const char* state;
        bool jumping;
    };
    // Jump is entered by the take-off frame and its clip lasts 30 steps: after 20 more it still
    // plays, after 35 its exit time has passed and Fall has begun. Landing with the speed still up
    // goes to Idle for one frame before Run, since Fall has no transition straight to Run.
    const Move moves[] = {
        {"still", [] {}, 3, "Idle", false},
        {"speed up", [&] { a.SetFloat("Speed", 2); }, 1, "Run", false},
        {"take off from a run",
         [&] {
             a.SetTrigger("TakeOff");
             // Fall leaves for Idle as soon as OnAir reads false, so the flag has to be up before
             // the jump clip ends.
             a.SetBool("OnAir", true);
         },
         1, "Jump", true},
        {"still rising", [] {}, 20, "Jump", true},
        {"clip over: falls", [] {}, 15, "Fall", false},
        {"in the air", [] {}, 10, "Fall", false},
        {"lands, speed still up", [&] { a.SetBool("OnAir", false); }, 1, "Idle", false},
        {"then runs", [] {}, 1, "Run", false},
        {"stops", [&] { a.SetFloat("Speed", 0); }, 1, "Idle", false},
    };
    for (const Move& m : moves) {
        m.act();
        r.e.Steps(m.frames, kDt);
        EXPECT_EQ(a.currentState(), m.state) << m.what;
        EXPECT_TRUE(a.IsInState(m.state)) << m.what;
        // No move sets IsJumping itself: entering Jump raises it and entering Fall lowers it.
        EXPECT_EQ(a.GetBool("IsJumping"), m.jumping) << m.what;
    }
    EXPECT_FALSE(a.GetBool("TakeOff")) << "the jump consumed its trigger";
}

// Parameter names are matched with their case: the two triggers differ in one letter, and only
// TakeOff stands in a transition's condition.
TEST(AnimatorTest, TakeOffAndTakeoffAreDistinct) {
    Rig r(kHero);
    r.anim.SetTrigger("Takeoff");
    r.e.Steps(3, kDt);
    EXPECT_EQ(r.anim.currentState(), "Idle");
    // GetBool also reads a trigger, true from SetTrigger until a transition uses it up.
    EXPECT_TRUE(r.anim.GetBool("Takeoff")) << "no transition uses it, so it stays set";
    EXPECT_FALSE(r.anim.GetBool("TakeOff"));

    r.anim.SetTrigger("TakeOff");
    r.e.Step(kDt);
    EXPECT_EQ(r.anim.currentState(), "Jump");
    EXPECT_FALSE(r.anim.GetBool("TakeOff"));
    // Taking the jump clears the trigger its condition names and leaves the other one set.
    EXPECT_TRUE(r.anim.GetBool("Takeoff"));
}

// Setters ignore a name the controller does not declare, or one declared with another type, and
// getters answer false or 0 for an unknown name. Play ignores an unknown state.
TEST(AnimatorTest, UnknownOrMistypedNamesChangeNothing) {
    Rig r(kHero);
    // A copy, not a reference, so the comparison after the calls sees the values from before them.
    const auto before = r.anim.parameters();
    r.anim.SetBool("IsJumpin", true);
    // Differs from the declared Speed only in case. Had it been accepted, 3 would be above 0.1 and
    // the hero would leave Idle.
    r.anim.SetFloat("speed", 3);
    r.anim.SetTrigger("Take0ff");
    r.anim.SetInteger("Speed", 7);    // a float
    r.anim.SetFloat("OnAir", 1);      // a bool
    r.anim.SetBool("TakeOff", true);  // a trigger is set with SetTrigger only
    r.e.Steps(2, kDt);
    EXPECT_EQ(r.anim.parameters(), before);
    EXPECT_EQ(r.anim.currentState(), "Idle");
    EXPECT_FALSE(r.anim.HasParameter("IsJumpin"));
    EXPECT_FALSE(r.anim.GetBool("IsJumpin"));
    EXPECT_EQ(r.anim.GetFloat("nothing"), 0.f);
    EXPECT_EQ(r.anim.GetInteger("Speed"), 0);
    EXPECT_EQ(r.anim.GetInteger("Lives"), 3);
    r.anim.Play("NoSuchState");
    EXPECT_EQ(r.anim.currentState(), "Idle");
}

// With no controller to declare parameters, the first set creates one and fixes its type. The
// later SetBool on Speed is refused, so three parameters remain and the float keeps its 1.5.
TEST(AnimatorTest, WithoutControllerStoresParameters) {
    Rig r(nullptr);
    r.anim.SetBool("btnPressed", true);
    r.anim.SetFloat("Speed", 1.5f);
    r.anim.SetInteger("attack_n", 2);
    r.anim.SetBool("Speed", true);  // already a float
    r.e.Step(kDt);
    EXPECT_EQ(r.anim.currentState(), "");
    EXPECT_TRUE(r.anim.GetBool("btnPressed"));
    EXPECT_EQ(r.anim.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(r.anim.GetInteger("attack_n"), 2);
    EXPECT_EQ(r.anim.parameters().size(), 3u);
}

// The sprite frame is the time in the state times the fps, cut to a whole number and wrapped at
// the clip's length.
TEST(AnimatorTest, ClipDrivesSpriteFrameAndNormalizedTime) {
    Rig r(kHero);
    r.anim.SetFloat("Speed", 1);
    r.e.Step(kDt);
    ASSERT_EQ(r.anim.currentState(), "Run");
    EXPECT_EQ(r.sprite.sprite, "hero/run");
    // The frame that enters Run shows the clip's start; time in the state counts from the next
    // step.
    EXPECT_EQ(r.sprite.frame, 0);
    // 8 frames at 16 fps: half a second a loop.
    r.e.Steps(14, kDt);
    EXPECT_NEAR(r.anim.timeInState(), 14 / 60.f, 1e-4f);
    EXPECT_NEAR(r.anim.normalizedTime(), 14 / 30.f, 1e-3f);
    // 14/60 s at 16 fps is 3.73 frames, which shows frame 3.
    EXPECT_EQ(r.sprite.frame, 3);
    r.e.Steps(33, kDt);  // looped once
    // The normalized time is not wrapped: 47/30 is one whole loop and 0.57 of the next, and 0.57
    // of 8 frames is 4.5, so frame 4 shows.
    EXPECT_NEAR(r.anim.normalizedTime(), 47 / 30.f, 1e-3f);
    EXPECT_EQ(r.sprite.frame, 4);
}

// Five frames at 10 fps last half a second, or 30 steps. After 27 steps the clip is at 0.9 and
// already on its last frame; after 87 it is at 2.9, so the time runs on while the frame stays at
// 4.
TEST(AnimatorTest, OneShotClipHoldsItsLastFrame) {
    Rig r(
        R"({"states": [{"name": "Boom", "clip": "fx/boom", "frames": 5, "fps": 10, "loop": false}]})");
    EXPECT_EQ(r.sprite.sprite, "fx/boom");
    r.e.Steps(27, kDt);
    EXPECT_EQ(r.sprite.frame, 4);
    EXPECT_GT(r.anim.normalizedTime(), 0.8f);
    r.e.Steps(60, kDt);
    EXPECT_EQ(r.sprite.frame, 4);
    EXPECT_GT(r.anim.normalizedTime(), 2.8f);
}

// Both transitions out of A hold from the start, and the one listed first wins, so D is never
// reached. B to C holds too but has to wait for the next frame.
TEST(AnimatorTest, OneTransitionPerFrameInDataOrder) {
    Rig r(R"({
      "parameters": [{"name": "Go", "type": "bool", "default": true}],
      "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
        {"from": "A", "to": "D", "conditions": [{"param": "Go"}]},
        {"from": "B", "to": "C", "conditions": [{"param": "Go"}]}
      ]})");
    // The set-up frame already took A -> B.
    EXPECT_EQ(r.anim.currentState(), "B");
    r.e.Step(kDt);
    EXPECT_EQ(r.anim.currentState(), "C");
}

// Each case holds one mistake, and the loader must refuse it with a message that names the
// culprit, so a typo in a data file can be found. Misspelled keys count as errors too.
TEST(AnimatorTest, ControllerDataErrorsAreNamed) {
    struct Case {
        const char* data;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": []})", "non-empty \"states\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"param": "Spede", "greater": 1}]}]})",
         "unknown parameter 'Spede'"},
        {R"({"states": [{"name": "A", "onEnter": {"IsJumping": true}}]})",
         "unknown parameter 'IsJumping'"},
        {R"({"states": [{"name": "A", "fps": 0}]})", "fps must be a positive number"},
        {R"({"states": [{"name": "A", "lop": true}]})", "unknown key 'lop'"},
        {R"({"parameters": [{"name": "X", "type": "double"}], "states": [{"name": "A"}]})",
         "type must be"},
        {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "T", "equals": true}]}]})",
         "takes no comparison"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "unknown state 'B'"},
    };
    for (const Case& c : cases) {
        // A new controller and message for each case, so nothing left by one can satisfy the next.
        AnimatorController ctrl;
        std::string error;
        EXPECT_FALSE(AnimatorControllerFromJson(json::parse(c.data), ctrl, &error)) << c.data;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Compares two written forms rather than the output with kHero, whose text leaves out keys such as
// the loop of most states.
TEST(AnimatorTest, ControllerRoundTripsThroughJson) {
    AnimatorController a, b;
    std::string error;
    ASSERT_TRUE(AnimatorControllerFromJson(json::parse(kHero), a, &error)) << error;
    json written;
    AnimatorControllerToJson(a, written);
    ASSERT_TRUE(AnimatorControllerFromJson(written, b, &error)) << error << "\n" << written.dump(2);
    json again;
    AnimatorControllerToJson(b, again);
    EXPECT_EQ(written, again);
    // Something the writer dropped would be absent from both written forms and compare equal, so
    // the loaded structures are checked as well.
    EXPECT_EQ(b.transitions.size(), a.transitions.size());
    // State 2 is Jump, whose enter-set raises IsJumping.
    EXPECT_EQ(b.states[2].onEnter, a.states[2].onEnter);
}

}  // namespace
}  // namespace jb
