// The controller: rate limits from the start, input thresholds, the ability
// ladder, the button cycle through a flight and glide, the landing resets,
// shooting, and health, damage and death.
#include <gtest/gtest.h>

#include "camera/camera_shake.h"
#include "platform/looks/particle_system.h"
#include "platform/services/game_services.h"
#include "run/manager.h"
#include "tests/hero/hero_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"

namespace jb::testing {
namespace {

// Input that goes down for one frame.
void Tap(HeroRig& r, const char* button) {
    // The release comes after the step, so the frame that has just run sees the button down, and a
    // later Tap of the same button counts as a fresh press.
    r.engine.input().PressButton(button);
    r.engine.Step(HeroRig::kDt);
    r.engine.input().ReleaseButton(button);
}

// Finds the first frame in which a held request is accepted. A sixteenth of a second is exact in
// binary, so the clock reaches a limit without rounding: glide and dash are still refused at frame
// 16, which is 1.0 s, and go through at frame 17, at 1.0625 s.
TEST(PlayerMovementTest, CommandsAreRateLimitedFromTheStartStrictly) {
    struct Case {
        const char* name;
        bool PlayerMovement::*pulse;
        // The time stamp doubles as the detector: it stays at 0 until the action is accepted, then
        // holds the time at which that happened.
        float PlayerMovement::*prev;
        int firstFrame;  // frames of 1/16 s: crono must pass the limit, not reach it
    };
    const Case cases[] = {
        {"miniJump", &PlayerMovement::btnMiniJump, &PlayerMovement::time_prevMiniJump, 5},
        {"jump", &PlayerMovement::btnJump, &PlayerMovement::time_prevJump, 10},
        {"glide", &PlayerMovement::btnPush, &PlayerMovement::time_prevGlide, 17},
        {"dash", &PlayerMovement::btnDash, &PlayerMovement::time_prevDash, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroRig r;
        r.Build();
        r.engine.input().SetAxis(input::Horizontal, AxisSource::Script, 1);  // dash needs it
        int first = 0;
        // Twenty frames make 1.25 s, past the slowest case at 17 frames. If nothing fires, first
        // stays 0 and the comparison below fails.
        for (int frame = 1; frame <= 20 && !first; ++frame) {
            // The pulse is raised again before each frame, so one that is dropped while the limit
            // still runs can't hide the first frame that would accept it.
            r.pm->*c.pulse = true;
            r.engine.Step(1.0 / 16);
            if (r.pm->*c.prev > 0) first = frame;
        }
        EXPECT_EQ(first, c.firstFrame);
        // The stamp must be the controller's time in the accepting frame, for example 5 / 16 =
        // 0.3125 for the mini-jump.
        EXPECT_FLOAT_EQ(r.pm->*c.prev, c.firstFrame / 16.f);
    }
}

TEST(PlayerMovementTest, InputThresholdsAreInclusiveAndRightWins) {
    struct Case {
        float axisH, joyH, axisV, joyV;
        bool crouchHeld;
        float move;
        bool crouch;
    };
    // The rows sit on and just below each threshold: 0.25 for the horizontal axis, 0.15 for the
    // stick sideways, 0.35 for both downwards. Where the two sources disagree, as with 0.3 against
    // -0.5, the one pointing right decides, however strong the other is.
    const Case cases[] = {
        {0.25f, 0, 0, 0, false, 40, false},     {0.24f, 0.14f, 0, 0, false, 0, false},
        {0, 0.15f, 0, 0, false, 40, false},     {-0.25f, 0, 0, 0, false, -40, false},
        {0, -0.15f, 0, 0, false, -40, false},   {0.3f, -0.5f, 0, 0, false, 40, false},
        {-0.5f, 0.15f, 0, 0, false, 40, false}, {0, 0, -0.35f, 0, false, 0, true},
        {0, 0, -0.34f, 0, false, 0, false},     {0, 0, 0, -0.35f, false, 0, true},
        {0, 0, 0, -0.34f, false, 0, false},     {0, 0, 0, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.axisH << " " << c.joyH << " " << c.axisV << " "
                                          << c.joyV << " " << c.crouchHeld);
        HeroRig r({.playerLevel = 1});  // run speed 40
        r.Build();
        Input& in = r.engine.input();
        // Two sources: the stick, read directly, and the virtual axes.
        r.stick->HoldAt({c.joyH, c.joyV});
        in.SetAxis(input::Horizontal, AxisSource::Script, c.axisH);
        in.SetAxis(input::Vertical, AxisSource::Script, c.axisV);
        if (c.crouchHeld) in.PressButton(input::Crouch);
        r.engine.Step(HeroRig::kDt);
        EXPECT_EQ(r.pm->horizontalMove, c.move);
        // The animator gets the size of the movement without its sign, so running left at -40
        // still gives a speed of 40.
        EXPECT_EQ(r.anim->GetFloat(anim::Speed), std::abs(c.move));
        EXPECT_EQ(r.pm->crouch, c.crouch);
    }
}

TEST(PlayerMovementTest, AbilityLadderFollowsTheLevel) {
    struct Case {
        bool tutorial;
        int checkpoint, playerLevel;
        int level, maxHealth;
        float runSpeed;
        bool jumpShown, dashShown, pushShown;
    };
    // In the tutorial the checkpoint sets the level and the saved player level is ignored:
    // checkpoints -1 and 0 give 1, then 1, 2 and 3 give 3, 5 and 6. Outside it the saved level
    // counts and the checkpoint does not. Health and speed grow in steps, as in 40, 44 and 48.4,
    // each a tenth more than the last.
    const Case cases[] = {
        {true, -1, 9, 1, 100, 40, false, false, false},
        {true, 0, 9, 1, 100, 40, false, false, false},
        {true, 1, 9, 3, 115, 40, true, false, false},
        {true, 2, 9, 5, 115, 44, true, true, false},
        {true, 3, 1, 6, 115, 44, true, true, true},
        {false, 2, 1, 1, 100, 40, false, false, false},
        {false, 0, 4, 4, 115, 40, true, true, false},
        {false, 0, 7, 7, 132, 44, true, true, true},
        {false, 0, 8, 8, 132, 48.4f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.tutorial << " " << c.checkpoint << " " << c.playerLevel);
        // The flight buttons start out shown, so a false in the table means that the controller
        // hid the button, not that it was hidden to begin with.
        HeroRig r({.playerLevel = c.playerLevel, .flightButtonsShown = true});
        r.engine.prefs().SetInt(prefs::CheckPointNumber, c.checkpoint);
        // The tutorial flag is set from inside Build, because the level is worked out during
        // start-up and a change after Build would come too late.
        r.Build(0, [&](PlayerMovement& pm) { pm.isTutorial = c.tutorial; });
        EXPECT_EQ(r.pm->level, c.level);
        EXPECT_EQ(r.pm->maxHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(r.pm->runSpeed, c.runSpeed);
        EXPECT_EQ(r.jumpBtn->gameObject().activeSelf(), c.jumpShown);
        EXPECT_EQ(r.dashBtn->gameObject().activeSelf(), c.dashShown);
        EXPECT_EQ(r.pushBtn->gameObject().activeSelf(), c.pushShown);
        // The mini-jump button has no column in the table because it must show at every level
        // listed.
        EXPECT_TRUE(r.miniJumpBtn->gameObject().activeSelf());
    }
}

TEST(PlayerMovementTest, JoystickPreferencePicksFixedOrFloating) {
    for (int choice : {prefs::kJoystickFloating, prefs::kJoystickFixed}) {
        HeroRig r;
        r.engine.prefs().SetInt(prefs::Joystick, choice);
        GameObject& fixed = r.engine.CreateObject("Fixed");
        GameObject& floating = r.engine.CreateObject("Floating");
        // Both joysticks are switched on beforehand, so the check below proves that the one not
        // chosen gets turned off.
        r.engine.Activate(fixed);
        r.engine.Activate(floating);
        r.Build(0, [&](PlayerMovement& pm) {
            pm.joystickObject = &fixed;
            pm.joystickFloatingObject = &floating;
        });
        EXPECT_EQ(fixed.activeSelf(), choice != prefs::kJoystickFloating);
        EXPECT_EQ(floating.activeSelf(), choice == prefs::kJoystickFloating);
    }
}

TEST(PlayerMovementTest, LevelOneKeyboardOnlyMiniJumps) {
    HeroRig r({.playerLevel = 1});
    r.Build();
    // Half a second takes the clock past the mini-jump's rate limit, which would otherwise swallow
    // the first tap.
    r.Run(0.5);
    Tap(r, input::Jump);
    r.Run(0.05);
    EXPECT_TRUE(r.pm->takeOff);
    EXPECT_FALSE(r.miniJumpBtn->gameObject().activeSelf());
    EXPECT_FALSE(r.jumpBtn->gameObject().activeSelf());
    // Despite its name this field holds a moment, not a running count. It must still be equal
    // after the later taps and another 0.05 s, which shows that no second mini-jump was registered
    // in the air.
    const float pressedAt = r.pm->time_sinceMiniJump;
    Tap(r, input::Jump);
    Tap(r, input::Push);
    r.Run(0.05);
    EXPECT_EQ(r.pm->time_sinceMiniJump, pressedAt);
    EXPECT_FALSE(r.jumpAnim->GetBool(anim::btnPressed));
    EXPECT_FALSE(r.dashAnim->GetBool(anim::btnPressed));
}

// Mini-jump from the ground, then a landing: a hop that comes down within
// 0.35 s of the press leaves the flight state for the standing-still test.
TEST(PlayerMovementTest, LandingResetsOnlyWhenTheHopLastedLongEnough) {
    struct Case {
        float force;
        bool resetOnLanding;
    };
    // A force of 400 keeps the hero up for longer than 0.35 s, so the landing itself resets the
    // state. With 250 he is down sooner, and the reset has to wait until he is found standing
    // still.
    for (Case c : {Case{400, true}, Case{250, false}}) {
        SCOPED_TRACE(c.force);
        HeroRig r;
        r.Build();
        r.motor->m_miniJumpForce = c.force;
        r.Run(0.5);
        r.pm->btnMiniJumpPressed();
        // Both times below are measured on the controller's own clock from this press, the same
        // clock that its limits use.
        const float press = r.pm->crono;
        float landedAt = -1, resetAt = -1;
        for (int i = 0; i < 400 && resetAt < 0; ++i) {
            // The landing count is read before the step, so a rise tells that the hero touched
            // down within this very frame.
            const int before = r.landings;
            r.engine.Step(HeroRig::kDt);
            if (r.landings > before && landedAt < 0) landedAt = r.pm->crono - press;
            // A false takeOff counts as a reset only once a landing has been seen, so a frame
            // before the takeoff registers can't pass for one.
            if (landedAt >= 0 && !r.pm->takeOff) resetAt = r.pm->crono - press;
            if (landedAt >= 0 && resetAt < 0 && !c.resetOnLanding) {
                // Meanwhile nothing of the flight state changes.
                ASSERT_TRUE(r.jumpBtn->gameObject().activeSelf());
                ASSERT_FALSE(r.miniJumpBtn->gameObject().activeSelf());
            }
        }
        // Without this check a hop that never lands would leave landedAt at -1 and slip through
        // the "less than 0.35" test below.
        ASSERT_GT(landedAt, 0);
        if (c.resetOnLanding) {
            EXPECT_GT(landedAt, 0.35f);
            // The reset may come in the landing frame or about one frame later, hence the small
            // tolerance.
            EXPECT_NEAR(resetAt, landedAt, 0.011f);
        } else {
            EXPECT_LT(landedAt, 0.35f);
            // The short hop resets a little over half a second after the press, not after the
            // landing.
            EXPECT_GT(resetAt, 0.5f);
            EXPECT_LT(resetAt, 0.55f);
        }
        EXPECT_TRUE(r.miniJumpBtn->gameObject().activeSelf());
        EXPECT_TRUE(r.miniJumpBtn->interactable);
        EXPECT_FALSE(r.jumpBtn->gameObject().activeSelf());
    }
}

// Runs until `at` seconds of real time after `since`.
void RunTo(HeroRig& r, float since, float at) {
    while (r.Now() < since + at - 1e-4f) r.engine.Step(HeroRig::kDt);
}

// Follows one flight through the buttons: mini-jump gives way to jump, jump to push, and the
// landing brings the mini-jump back. Many checks come in pairs just before and just after a
// change, which pins its moment to about 0.02 s.
TEST(PlayerMovementTest, ButtonCycleFromTheGroundThroughFlightAndGlideToLanding) {
    HeroRig r;  // level 6
    r.Build();
    r.Run(1.2);                // past every cooldown
    r.body->gravityScale = 0;  // no fly control here: the mini-jump alone keeps him up

    Tap(r, input::Jump);  // mini-jump
    float t = r.Now();    // the press frame
    // RunTo counts from the press stored in t and not from the previous mark, so the waits in one
    // phase don't add up. t is taken anew after each press.
    RunTo(r, t, 0.1f);
    EXPECT_TRUE(r.pm->takeOff);
    EXPECT_FALSE(r.miniJumpBtn->gameObject().activeSelf());
    EXPECT_TRUE(r.jumpBtn->gameObject().activeSelf());
    EXPECT_TRUE(r.jumpBtn->interactable);
    EXPECT_TRUE(r.jumpAnim->GetBool(anim::btnLoading));
    EXPECT_GT(r.pm->time_prevMiniJump, 0);
    Tap(r, input::Jump);  // still recharging: ignored
    EXPECT_FALSE(r.jumpAnim->GetBool(anim::btnPressed));
    // The recharge is still running at 0.1 s and must be over by 0.315 s. Only then does the same
    // key start the flight.
    RunTo(r, t, 0.315f);
    EXPECT_FALSE(r.jumpAnim->GetBool(anim::btnLoading));
    EXPECT_TRUE(r.pm->btnJumpEnabled);

    Tap(r, input::Jump);  // fly
    t = r.Now();
    EXPECT_TRUE(r.jumpAnim->GetBool(anim::btnPressed));
    // The gate closes in the press frame itself, well before the button turns grey at about 0.65
    // s.
    EXPECT_FALSE(r.pm->btnJumpEnabled);
    RunTo(r, t, 0.05f);
    EXPECT_GT(r.pm->time_prevJump, 0);
    EXPECT_TRUE(r.jumpCollider->enabled());
    RunTo(r, t, 0.645f);
    EXPECT_TRUE(r.jumpBtn->interactable);
    RunTo(r, t, 0.665f);
    EXPECT_FALSE(r.jumpBtn->interactable);
    EXPECT_TRUE(r.jumpAnim->GetBool(anim::btnDisabled));
    EXPECT_FALSE(r.jumpAnim->GetBool(anim::btnPressed));
    // The used jump button stays on screen until about 1.4 s: at 1.395 s it still shows, and at
    // 1.415 s the push button has taken its place.
    RunTo(r, t, 1.395f);
    EXPECT_TRUE(r.jumpBtn->gameObject().activeSelf());
    EXPECT_FALSE(r.pushBtn->gameObject().activeSelf());
    RunTo(r, t, 1.415f);
    EXPECT_FALSE(r.jumpBtn->gameObject().activeSelf());
    EXPECT_TRUE(r.pushBtn->gameObject().activeSelf());
    EXPECT_TRUE(r.pushBtn->interactable);
    EXPECT_TRUE(r.pushAnim->GetBool(anim::btnEnabled));

    // The jump key follows whichever flight button is current, so the same key that started the
    // flight now starts the glide.
    Tap(r, input::Jump);  // glide
    t = r.Now();
    RunTo(r, t, 0.05f);
    EXPECT_GT(r.pm->time_prevGlide, 0);
    EXPECT_TRUE(r.glideCollider->enabled());
    RunTo(r, t, 0.495f);
    EXPECT_TRUE(r.pushBtn->gameObject().activeSelf());
    RunTo(r, t, 0.515f);
    EXPECT_FALSE(r.pushBtn->gameObject().activeSelf());  // one glide below level 9
    EXPECT_TRUE(r.pushAnim->GetBool(anim::btnLoading));

    // Back down: near the ground the flight buttons turn off, the landing resets.
    r.body->gravityScale = 4;
    r.body->setPosition({0, 4});
    r.body->setVelocity({0, -6});
    // This latches once the flight buttons are seen off while the landing count is unchanged. The
    // warning lasts only for the way down, so looking after the loop would miss it.
    bool warned = false;
    const int landingsBefore = r.landings;
    for (int i = 0; i < 400 && r.pm->takeOff; ++i) {
        r.engine.Step(HeroRig::kDt);
        warned = warned || (r.jumpAnim->GetBool(anim::btnDisabled) && !r.pm->btnPushEnabled &&
                            !r.pm->btnJumpEnabled && r.landings == landingsBefore);
    }
    EXPECT_TRUE(warned);
    EXPECT_FALSE(r.pm->takeOff);
    EXPECT_TRUE(r.miniJumpBtn->gameObject().activeSelf());
    EXPECT_TRUE(r.miniJumpBtn->interactable);
    EXPECT_FALSE(r.pushAnim->GetBool(anim::btnEnabled));
    EXPECT_TRUE(Log::Contains("Landed"));
    EXPECT_TRUE(Log::Contains("Fly was pressed"));
}

TEST(PlayerMovementTest, LevelNineGlidesTwiceInOneFlight) {
    HeroRig r({.playerLevel = 9});
    r.Build();
    r.Run(1.2);
    r.body->gravityScale = 0;
    r.body->setPosition({0, 20});
    r.body->setVelocity({0, 0.5f});  // never exactly still, or the standing test resets
    // The glide phase is set up by hand instead of being reached through a jump: in the air, with
    // push enabled and its button visible.
    r.pm->takeOff = true;
    r.pm->btnPushEnabled = true;
    r.pushBtn->gameObject().SetActive(true);

    r.pm->btnPushPressed();
    float t = r.Now();
    RunTo(r, t, 0.515f);
    // At this same mark the level 6 hero has already lost the button. Here it stays, with one
    // glide counted.
    EXPECT_TRUE(r.pushBtn->gameObject().activeSelf());
    EXPECT_EQ(r.pm->timesPushed, 1);
    // The second press waits until the glide's rate limit of a second has passed, or it would be
    // refused.
    RunTo(r, t, 1.3f);
    const float firstGlide = r.pm->time_prevGlide;
    r.pm->btnPushPressed();
    t = r.Now();
    RunTo(r, t, 0.05f);
    // A later stamp proves that the second glide really fired and was not merely pressed. After it
    // the button goes away as usual.
    EXPECT_GT(r.pm->time_prevGlide, firstGlide);
    RunTo(r, t, 0.515f);
    EXPECT_FALSE(r.pushBtn->gameObject().activeSelf());
}

TEST(PlayerMovementTest, DashNeedsADirectionAndNoCrouch) {
    struct Case {
        float axis;
        bool crouchHeld;
        bool dashes;
    };
    for (Case c : {Case{0, false, false}, Case{1, false, true}, Case{1, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.axis << " " << c.crouchHeld);
        HeroRig r;
        r.Build();
        r.engine.input().SetAxis(input::Horizontal, AxisSource::Script, c.axis);
        if (c.crouchHeld) r.engine.input().PressButton(input::Crouch);
        r.Run(1.2);
        r.pm->btnDashPressed();
        r.Run(0.05);
        // The button lights up whenever there is a direction, even while crouching. The crouch
        // stops only the dash, so the third case shows a pressed button with no time stamp and no
        // collider.
        EXPECT_EQ(r.dashAnim->GetBool(anim::btnPressed), c.axis != 0);
        EXPECT_EQ(r.pm->time_prevDash > 0, c.dashes);
        EXPECT_EQ(r.dashCollider->enabled(), c.dashes);
    }
}

TEST(PlayerMovementTest, ShootingSpendsBulletsOnePressAtATime) {
    HeroRig r;
    r.Build();
    r.AddAudio();
    GameObject& shakeGo = r.engine.CreateObject("Shake");
    auto& shake = r.engine.AddComponent<CameraShake>(shakeGo);
    r.engine.Activate(shakeGo);
    r.Run(0.1);
    ASSERT_EQ(r.pm->currentBullets, 3);

    r.pm->btnShootPressed();
    r.pm->btnShootPressed();  // same frame: the first press closed the gate
    EXPECT_EQ(r.pm->currentBullets, 2);
    r.Run(0.02);
    EXPECT_FLOAT_EQ(shake.startingIntensity, 3.f * prefs::defaults::CSMultiplier);
    EXPECT_FLOAT_EQ(shake.shakeTimerTotal, 0.1f);
    // The gate is still closed 0.32 s after the shot and open again by 0.62 s, so the 0.65 s
    // between the next two shots lets both through.
    r.Run(0.3);
    EXPECT_FALSE(r.pm->btnShootEnabled);
    r.Run(0.3);
    EXPECT_TRUE(r.pm->btnShootEnabled);
    for (int shot = 0; shot < 2; ++shot) {
        r.pm->btnShootPressed();
        r.Run(0.65);
    }
    EXPECT_EQ(r.pm->currentBullets, 0);
    EXPECT_TRUE(r.shootAnim->GetBool(anim::btnSortBullets));
    // The cues of the earlier shots are thrown away, so the list read below holds just what the
    // press on an empty gun causes.
    Trace::Clear();
    r.pm->btnShootPressed();
    EXPECT_EQ(r.pm->currentBullets, 0);
    EXPECT_EQ(Trace::TakeCues(), std::vector<std::string>{cues::NoBullets});

    r.pm->TakeBullets(2);
    EXPECT_FALSE(r.shootAnim->GetBool(anim::btnSortBullets));
    r.pm->TakeBullets(3);
    EXPECT_EQ(r.pm->currentBullets, 3);  // up to the capacity, not 5
}

TEST(PlayerMovementTest, StartRestoresHealthAndAmmoFromCheckpointsAndTheBossLevel) {
    struct Case {
        int checkpoint, levelCharged, lastHealth, lastBullets;
        int health, bullets;
        bool outOfAmmo;
    };
    // Checkpoint 2 brings back the saved health but refills the gun, while checkpoints 0 and 4
    // start fresh. With level 7 charged both values return, even 150 health, which is above the
    // level 1 maximum of 100, and 0 bullets, which must also raise the empty sign.
    const Case cases[] = {
        {0, 1, 60, 1, 100, 3, false}, {2, 1, 60, 1, 60, 3, false},   {4, 1, 60, 1, 100, 3, false},
        {0, 7, 80, 0, 80, 0, true},   {0, 7, 150, 2, 150, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.checkpoint << " " << c.levelCharged);
        HeroRig r({.playerLevel = 1});
        PrefsStore& p = r.engine.prefs();
        p.SetInt(prefs::CheckPointNumber, c.checkpoint);
        p.SetInt(prefs::LevelCharged, c.levelCharged);
        p.SetInt(prefs::LastHealth, c.lastHealth);
        p.SetInt(prefs::LastBullets, c.lastBullets);
        r.Build();
        r.Run(0.02);
        EXPECT_EQ(r.pm->currentHealth, c.health);
        EXPECT_EQ(r.pm->currentBullets, c.bullets);
        EXPECT_EQ(r.shootAnim->GetBool(anim::btnSortBullets), c.outOfAmmo);
        r.pm->TakeDamage(0);  // the first change caps what was restored
        EXPECT_EQ(r.pm->currentHealth, std::min(c.health, 100));
    }
}

struct Effects {
    ParticleSystem *collision, *health, *spark1, *spark2, *smoke;
};

// Needs a rig that has been built, since it hands the new systems to the controller. The pointers
// don't own anything: the objects belong to the engine.
Effects AddEffects(HeroRig& r) {
    auto one = [&](const char* name) {
        GameObject& go = r.engine.CreateObject(name);
        auto& p = r.engine.AddComponent<ParticleSystem>(go);
        // With this off, a system that is playing must have been started by the controller or by
        // the test.
        p.playOnAwake = false;
        r.engine.Activate(go);
        return &p;
    };
    Effects e{one("Collision"), one("Health"), one("Spark1"), one("Spark2"), one("Smoke")};
    r.pm->collision = e.collision;
    r.pm->health = e.health;
    r.pm->spark1 = e.spark1;
    r.pm->spark2 = e.spark2;
    r.pm->smoke = e.smoke;
    return e;
}

TEST(PlayerMovementTest, DamageBandsTouchOnlyTheirOwnEffects) {
    struct Case {
        int maxHealth, before, damage, after;
        bool spark1Before, lowBefore;  // spark2 and smoke
        bool spark1, low, hurt;
    };
    // The limits use whole-number division: 115 gives a half of 57 and a quarter of 28, and 132
    // gives a quarter of 33. A value equal to a limit belongs to the lower band. Damage of 0
    // counts as healing for the effects and the sound, and -15 at full health stays at 100.
    const Case cases[] = {
        {115, 80, 23, 57, false, false, true, false, true},  // 57 = half: middle band
        {115, 80, 22, 58, true, false, false, false, true},  // above the half
        {115, 40, 12, 28, false, false, false, true, true},  // 28 = quarter: lowest
        {132, 40, 7, 33, false, false, false, true, true},
        {132, 30, -50, 80, false, true, false, true, false},  // heal up: low stays on
        {100, 80, 60, 20, true, false, true, true, true},     // straight down: spark1 kept
        {100, 100, -15, 100, false, false, false, false, false},
        {100, 70, 0, 70, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maxHealth << " " << c.before << " " << c.damage);
        HeroRig r;
        r.Build();
        r.AddAudio();
        Effects e = AddEffects(r);
        r.Run(0.02);
        r.pm->maxHealth = c.maxHealth;
        // Health is written directly, so that reaching the starting value sets off no effects of
        // its own.
        r.pm->currentHealth = c.before;
        if (c.spark1Before) e.spark1->Play();
        if (c.lowBefore) {
            e.spark2->Play();
            e.smoke->Play();
        }
        Trace::Clear();
        r.pm->TakeDamage(c.damage);
        EXPECT_EQ(r.pm->currentHealth, c.after);
        EXPECT_EQ(e.spark1->isPlaying(), c.spark1);
        EXPECT_EQ(e.spark2->isPlaying(), c.low);
        EXPECT_EQ(e.smoke->isPlaying(), c.low);
        EXPECT_EQ(e.collision->isPlaying(), c.hurt);
        EXPECT_EQ(e.health->isPlaying(), !c.hurt);
        EXPECT_EQ(Trace::TakeCues(),
                  std::vector<std::string>{c.hurt ? cues::PlayerHurt : cues::PlayerHealth});
        EXPECT_FALSE(r.pm->alreadyDead);
    }
}

TEST(PlayerMovementTest, DeathEndsTheRunOnceAndRemovesTheHeroLater) {
    HeroRig r;
    r.engine.setService<GameServices>(std::make_unique<LocalGameServices>(r.engine, ""));
    GameObject& runGo = r.engine.CreateObject("Manager");
    auto& run = r.engine.AddComponent<manager>(runGo);
    run.bossLevel = false;
    r.engine.Activate(runGo);
    GameObject& shakeGo = r.engine.CreateObject("Shake");
    auto& shake = r.engine.AddComponent<CameraShake>(shakeGo);
    r.engine.Activate(shakeGo);
    r.Build();
    Effects e = AddEffects(r);
    r.Run(0.1);
    r.pm->currentHealth = 10;
    Trace::Clear();

    r.pm->TakeDamage(30);
    // Health is not stopped at zero: 10 - 30 leaves -20, and the next hit takes it to -25.
    EXPECT_EQ(r.pm->currentHealth, -20);
    EXPECT_TRUE(r.pm->alreadyDead);
    EXPECT_TRUE(run.gameHasEnded);
    EXPECT_TRUE(r.pm->IsInvoking(calls::killPlayer));
    run.gameHasEnded = false;  // so a second EndGame would show
    // Stopped by hand, so that finding it playing again below can only be the work of the second
    // hit.
    e.collision->Stop();
    r.pm->TakeDamage(5);
    EXPECT_EQ(r.pm->currentHealth, -25);
    EXPECT_FALSE(run.gameHasEnded);
    EXPECT_TRUE(e.collision->isPlaying());  // hits after death still show
    EXPECT_TRUE(e.spark2->isPlaying());

    // The removal falls between 0.34 s and 0.36 s after the fatal hit. Until then the hero stays
    // active and no service is called, and the achievement arrives together with the removal.
    r.Run(0.34);
    EXPECT_TRUE(r.hero->activeSelf());
    EXPECT_TRUE(Trace::Services().empty());
    r.Run(0.02);
    EXPECT_FALSE(r.hero->activeSelf());
    EXPECT_EQ(Trace::TakeServices(), std::vector<std::string>{"achievement.unlock Noobfighter"});
    EXPECT_FLOAT_EQ(shake.startingIntensity, 6.f * prefs::defaults::CSMultiplier);
    EXPECT_FLOAT_EQ(shake.shakeTimerTotal, 1.05f);
}

}  // namespace
}  // namespace jb::testing
