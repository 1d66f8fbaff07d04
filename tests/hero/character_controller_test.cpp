// The motor: collider configurations of each move, landing events, glide
// pulses cut by a landing, the dash, crouching under a ceiling and facing.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/core/trace.h"
#include "tests/hero/hero_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/sound_cues.h"

namespace jb::testing {
namespace {

using Set = std::array<bool, 5>;  // base, upper, jump, dash, glide
// The jump set is the ground set with the jump collider added, while glide and dash each replace
// the body with a single collider. Whole sets are compared, so a collider left on by an earlier
// move is caught.
constexpr Set kGround{true, true, false, false, false};
constexpr Set kJump{true, true, true, false, false};
constexpr Set kGlide{false, false, false, false, true};
constexpr Set kDash{false, false, false, true, false};

// The order has to match the one given at Set, since the flags are compared by position.
Set Colliders(const HeroRig& r) {
    return {r.base->enabled(), r.upper->enabled(), r.jumpCollider->enabled(),
            r.dashCollider->enabled(), r.glideCollider->enabled()};
}

// Calls Move in every physics step, as the controller does.
struct Driver : Component {
    // May stay empty: FixedUpdate then does nothing. What the function captures by reference must
    // outlive the steps that call it.
    std::function<void()> step;
    void FixedUpdate() override {
        if (step) step();
    }
};

// A hero floating in space: no ground, no gravity, so only the motor moves it.
HeroRig& Floating(HeroRig& r) {
    r.Build(5);
    // Comes after Build because the body does not exist before it. With gravity off, any speed
    // seen later was given by the motor.
    r.body->gravityScale = 0;
    r.Run(0.02);
    return r;
}

// atOnce is compared right after Move, before any time passes. later is compared once laterAt
// seconds have run, when the move's routine has had time to switch back.
struct ColliderCase {
    const char* name;
    bool jump, glide, dash, miniJump;
    Set atOnce;
    float laterAt;
    Set later;
};

TEST(CharacterControllerTest, EachMoveSwitchesItsCollidersAndItsRoutineSwitchesBack) {
    const ColliderCase cases[] = {
        {"jump", true, false, false, false, kJump, 0.5f, kJump},
        {"glide", false, true, false, false, kGlide, 0.8f, kJump},
        {"dash", false, false, true, false, kDash, 0.25f, kGround},
        {"miniJump", false, false, false, true, kGround, 0.5f, kGround},
    };
    for (const ColliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without ground no landing can switch the colliders, so a return to another set has to
        // come from the move's own routine.
        HeroRig r({.withController = false, .groundBelow = false});
        Floating(r);
        // Starts from the jump set so that the mini jump's ground set, and the one after the dash,
        // are real changes and not what was there before.
        r.motor->SwitchTo(CharacterController2D::ColliderSet::Jump);
        r.motor->Move(0.8f, false, c.jump, c.glide, c.dash, c.miniJump);
        EXPECT_EQ(Colliders(r), c.atOnce);
        r.Run(c.laterAt);
        EXPECT_EQ(Colliders(r), c.later);
    }
}

TEST(CharacterControllerTest, LandingRaisesTheEventOncePerGroundColliderAndSwitchesToGround) {
    for (int grounds : {1, 2}) {
        SCOPED_TRACE(grounds);
        HeroRig r({.withController = false});
        if (grounds == 2) {
            GameObject& extra = r.engine.CreateObject("Ledge");
            extra.setLayer(layers::Ground);
            // The ledge is 1 high and centred at -0.5, so its top lies at y = 0, and the hero
            // meets it together with the ground below him.
            extra.transform().setPosition({0, -0.5f, 0});
            r.engine.AddComponent<BoxCollider2D>(extra).size = {4, 1};
            r.engine.Activate(extra);
        }
        r.Build(2);
        r.motor->SwitchTo(CharacterController2D::ColliderSet::Jump);
        r.Run(0.2);
        EXPECT_FALSE(r.motor->m_Grounded);
        EXPECT_EQ(r.landings, 0);
        // Long enough to land and then stand for many steps, so an event raised again on each
        // grounded step would push the count past the number of grounds.
        r.Run(1.5);
        EXPECT_TRUE(r.motor->m_Grounded);
        EXPECT_EQ(r.landings, grounds);  // only on the step it turns grounded
        EXPECT_EQ(Colliders(r), kGround);
    }
}

// Gravity is off, so the climb speed is the sum of the pulses: five give 60. A landing at 0.2 s
// leaves it at 24, which is two pulses.
TEST(CharacterControllerTest, GlideGivesFivePulsesUnlessALandingCutsThem) {
    struct Case {
        float landingAt;  // < 0: none
        float climb;      // 12 per pulse: 600 N over one 0.02 s step on 1 kg
    };
    for (Case c : {Case{-1, 60}, Case{0.2f, 24}}) {
        SCOPED_TRACE(c.landingAt);
        HeroRig r({.withController = false, .groundBelow = false});
        Floating(r);
        r.AddAudio();
        r.anim->SetBool(anim::Glide, true);
        Trace::Clear();
        r.motor->Move(0, false, false, true, false, false);
        if (c.landingAt > 0) {
            r.Run(c.landingAt);
            r.anim->SetBool(anim::IsLanding, true);
            // The landing flag stays up for more than one 0.02 s physics step so that the routine
            // gets to see it. The long run afterwards shows that the pulses do not resume once it
            // is lowered.
            r.Run(0.03);
            EXPECT_FALSE(r.motor->pushing);
            r.anim->SetBool(anim::IsLanding, false);
        }
        r.Run(1.0);
        EXPECT_NEAR(r.body->velocity().y, c.climb, 0.01f);
        EXPECT_FALSE(r.motor->pushing);
        EXPECT_FALSE(r.anim->GetBool(anim::Glide));
        EXPECT_EQ(Colliders(r), kJump);  // the routine ends in the jump set either way
        // One cue for the whole glide, whether five pulses were given or two.
        EXPECT_EQ(Trace::TakeCues(), std::vector<std::string>{cues::Push});
    }
}

TEST(CharacterControllerTest, DashPushesTheWayOfTheCommandAndNeedsOne) {
    struct Case {
        float move;
        bool boss;
        Vector2 velocity;
        bool dashed;
    };
    const Case cases[] = {
        {0, false, {0, 0}, false},         {0.8f, false, {12.5f, 5}, true},
        {-0.8f, false, {-12.5f, 5}, true}, {0.8f, true, {50, 6}, true},
        {-0.8f, true, {-50, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move << (c.boss ? " boss" : ""));
        HeroRig r({.withController = false, .groundBelow = false});
        Floating(r);
        r.AddAudio();
        Trace::Clear();
        // At mass 2, a speed of 12.5 after one 0.02 s step stands for 12.5 * 2 / 0.02 = 1250 N,
        // and the boss dash's 50 for 5000 N. The expected velocities change with this mass.
        r.body->mass = 2;  // keeps the boss dash under the physics speed cap
        r.motor->bossLevel = c.boss;
        // With a command of 0 the dash has no direction, so there must be no push, no collider
        // change and no cue.
        r.motor->Move(c.move, false, false, false, true, false);
        r.Run(0.02);  // one physics step applies a force
        EXPECT_NEAR(r.body->velocity().x, c.velocity.x, 0.01f);
        EXPECT_NEAR(r.body->velocity().y, c.velocity.y, 0.01f);
        EXPECT_EQ(Colliders(r), c.dashed ? kDash : kGround);
        EXPECT_EQ(Trace::TakeCues(),
                  c.dashed ? std::vector<std::string>{cues::Dash} : std::vector<std::string>{});
        // Airborne without air control: no turning.
        EXPECT_TRUE(r.motor->m_FacingRight);
    }
}

TEST(CharacterControllerTest, StaysCrouchedUnderACeilingAtCrouchSpeed) {
    HeroRig r({.withController = false});
    r.Build(0);
    GameObject& driverGo = r.engine.CreateObject("Driver");
    auto& driver = r.engine.AddComponent<Driver>(driverGo);
    bool crouch = true;
    // Captures crouch by reference, so changing the local variable below changes the command from
    // the next physics step on.
    driver.step = [&] { r.motor->Move(0.8f, crouch, false, false, false, false); };
    r.engine.Activate(driverGo);
    GameObject& ceiling = r.engine.CreateObject("Ceiling");
    ceiling.setLayer(layers::Ground);
    ceiling.transform().setPosition({0, 2.4f, 0});
    // The underside is at 2.4 - 0.3 = 2.1, too low to stand up under. The width of 100 keeps him
    // covered while he walks.
    r.engine.AddComponent<BoxCollider2D>(ceiling).size = {100, 0.6f};
    r.engine.Activate(ceiling);

    r.Run(0.1);
    EXPECT_EQ(r.crouchEvents, std::vector<bool>{true});
    EXPECT_FALSE(r.upper->enabled());
    crouch = false;
    r.Run(0.6);
    // The crouch command is gone, yet no stand-up event may come while the ceiling holds him down.
    EXPECT_EQ(r.crouchEvents, std::vector<bool>{true});
    EXPECT_FALSE(r.upper->enabled());
    // A command of 0.8 gives 8 units/s, and crouching scales that by 0.36 to 2.88.
    EXPECT_NEAR(r.body->velocity().x, 8 * 0.36f, 0.05f);

    r.engine.Destroy(&ceiling);
    r.Run(0.6);
    EXPECT_EQ(r.crouchEvents, (std::vector<bool>{true, false}));
    EXPECT_TRUE(r.upper->enabled());
    EXPECT_NEAR(r.body->velocity().x, 8, 0.05f);
}

TEST(CharacterControllerTest, StandingUpInTheAirLeavesTheUpperBodyOffUntilGrounded) {
    HeroRig r({.withController = false});
    r.Build(3);
    // Air control lets Move act on the crouch command while he is still off the ground.
    r.motor->m_AirControl = true;
    r.Run(0.02);
    // No step runs between the two calls, so he crouches and stands up again at the same height.
    r.motor->Move(0, true, false, false, false, false);
    r.motor->Move(0, false, false, false, false, false);
    EXPECT_EQ(r.crouchEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(r.upper->enabled());
    r.Run(1.0);
    ASSERT_TRUE(r.motor->m_Grounded);
    // The collider is checked after both the landing and this call, so the test does not settle
    // which of the two turns it back on.
    r.motor->Move(0, false, false, false, false, false);
    EXPECT_TRUE(r.upper->enabled());
}

TEST(CharacterControllerTest, TurnsOnceToFaceALeftwardCommand) {
    HeroRig r({.withController = false});
    r.Build(0);
    r.Run(0.1);
    ASSERT_TRUE(r.motor->m_Grounded);
    // The same command is given three times: a turn on each call would have him facing right again
    // after the second. No step runs in between, so the turn has to happen inside Move itself.
    for (int i = 0; i < 3; ++i) {
        r.motor->Move(-0.8f, false, false, false, false, false);
        EXPECT_FALSE(r.motor->m_FacingRight);
        EXPECT_NEAR(r.hero->transform().right().x, -1, 1e-4f);
    }
    r.motor->Move(0.8f, false, false, false, false, false);
    EXPECT_TRUE(r.motor->m_FacingRight);
    EXPECT_NEAR(r.hero->transform().right().x, 1, 1e-4f);
}

}  // namespace
}  // namespace jb::testing

namespace jb::testing {
namespace {

// Stopped at a ledge he stays where he stopped while his ground check still
// reaches the ground; past that he falls off instead of slithering down the corner.
TEST(CharacterControllerTest, StoppedAtALedgeStaysPutUntilHisFeetLeaveIt) {
    struct Case {
        float pastEdge;  // his middle past the ground's right edge, units
        bool stays;
    };
    // The cases lie on both sides of the point where his ground check loses the strip: 0.15 past
    // the edge still holds him and 0.35 does not.
    const Case cases[] = {{-0.3f, true}, {0.05f, true}, {0.15f, true}, {0.35f, false}};
    for (const Case& c : cases) {
        HeroRig r({.withController = false});
        r.Build(0);
        GameObject& driverGo = r.engine.CreateObject("Driver");
        // Move with a command of 0 runs in each physics step, as it would for a player who has let
        // go of the controls.
        r.engine.AddComponent<Driver>(driverGo).step = [&] {
            r.motor->Move(0, false, false, false, false, false);
        };
        r.engine.Activate(driverGo);
        const float x = 100 + c.pastEdge;  // the ground strip ends at x 100
        r.hero->transform().setPosition({x, 1, 0});
        // 3 s give a slow slide time to show: staying within 0.01 units over that time rules out
        // even a small creep.
        r.Run(3);
        const Vector3 p = r.hero->transform().position();
        if (c.stays) {
            EXPECT_NEAR(p.x, x, 0.01f) << c.pastEdge;
            EXPECT_GT(p.y, 0.9f) << c.pastEdge;
        } else {
            EXPECT_LT(p.y, -1) << c.pastEdge << ": falls off";
        }
    }
}

}  // namespace
}  // namespace jb::testing
