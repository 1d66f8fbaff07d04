// The hero's small parts: energy bar, ammunition icons, death-effect
// follower, jetpack lift, state time limits and the checkpoint start.
#include <gtest/gtest.h>

#include "hero/death_effect.h"
#include "hero/detect_fly.h"
#include "hero/hit_flash.h"
#include "hero/player_pos.h"
#include "hero/time_control.h"
#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/hero/hero_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 32;  // exact in binary, so frame counts land on the limits

// ------------------------------------------------------------------ HealthBar

TEST(HeroPartsHealthBar, SliderAndFillFollowTheHealth) {
    Engine e;
    GameObject& go = e.CreateObject("HealthBar");
    auto& bar = e.AddComponent<HealthBar>(go);
    bar.slider = &e.AddComponent<Slider>(go);
    GameObject& fillGo = e.CreateObject("Fill", &go.transform());
    bar.fill = &e.AddComponent<Image>(fillGo);
    const Color red{1, 0, 0}, green{0, 1, 0};
    // Red at empty and green at full, so the fill's colour alone tells which fraction was
    // evaluated.
    bar.gradient = Gradient({{red, 0}, {green, 1}}, {});
    e.Activate(go);

    // Setting the maximum also fills the bar, which is why the value and the green fill are
    // checked before any SetHealth.
    bar.SetMaxHealth(115);
    EXPECT_FLOAT_EQ(bar.slider->maxValue(), 115);
    EXPECT_FLOAT_EQ(bar.slider->value(), 115);
    EXPECT_EQ(bar.fill->color, green);

    struct Case {
        int health;
        float shown;
    };
    // Health outside the range is clamped, and the colour follows the clamped value: 200 shows 115
    // and full green, -20 shows 0 and red. Ending on 0 leaves the bar empty, so the refill below
    // is a visible change.
    for (Case c : {Case{57, 57}, Case{115, 115}, Case{200, 115}, Case{-20, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.health);
        bar.SetHealth(c.health);
        EXPECT_FLOAT_EQ(bar.slider->value(), c.shown);
        EXPECT_EQ(bar.fill->color, bar.gradient.Evaluate(c.shown / 115));
    }
    bar.SetMaxHealth(132);  // a new maximum refills the bar
    EXPECT_FLOAT_EQ(bar.slider->value(), 132);
    EXPECT_EQ(bar.fill->color, green);
}

// -------------------------------------------------------------- BulletCounter

TEST(HeroPartsBulletCounter, ShowsOneIconPerBulletUpToThree) {
    Engine e;
    GameObject& go = e.CreateObject("BulletCounter");
    auto& counter = e.AddComponent<BulletCounter>(go);
    GameObject* icons[3];
    for (int i = 0; i < 3; ++i) icons[i] = &e.CreateObject("Bullet", &go.transform());
    counter.bullet1 = icons[0];
    counter.bullet2 = icons[1];
    counter.bullet3 = icons[2];
    e.Activate(go);
    // The order makes icons go both off and on again. Counts outside 0 to 3 are legal: 5 shows all
    // three and -1 shows none.
    for (int bullets : {3, 0, 1, 2, 5, -1}) {
        SCOPED_TRACE(bullets);
        counter.setBullets(bullets);
        // Icon i is lit when the count exceeds i, so 2 bullets light icons 0 and 1 but not 2.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i]->activeSelf(), bullets > i) << i;
    }
}

// ---------------------------------------------------------------- Deatheffect

TEST(HeroPartsDeatheffect, FollowsTheHeroUntilHeIsDeactivated) {
    Engine e;
    GameObject& hero = e.CreateObject("Player");
    hero.setTag(tags::Player);
    hero.transform().setPosition({3, 4, 5});
    e.Activate(hero);
    GameObject& fx = e.CreateObject("DeathEffect");
    auto& follow = e.AddComponent<Deatheffect>(fx);
    follow.player = &hero;
    e.Activate(fx);

    e.Step(kDt);
    // Only x and y follow the hero; z stays 0 although his is 5 here and 1 after the move.
    EXPECT_EQ(fx.transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(follow.playerLocation.get(), &hero.transform());
    hero.transform().setPosition({-6, 7, 1});
    e.Step(kDt);
    EXPECT_EQ(fx.transform().position(), Vector3(-6, 7, 0));

    hero.SetActive(false);
    // With the hero inactive, the effect keeps the last place it was given.
    e.Steps(5, kDt);
    EXPECT_EQ(fx.transform().position(), Vector3(-6, 7, 0));
}

// ------------------------------------------------------------------ DetectFly

struct HeroPartsDetectFly : ::testing::Test {
    Engine engine;
    GameObject* button = nullptr;
    Animator* buttonAnim = nullptr;
    Animator* heroAnim = nullptr;
    Rigidbody2D* body = nullptr;
    DetectFly* fly = nullptr;

    // Each test starts after one settled frame with an empty log. The sideways speed of 3 is there
    // to show that the lift leaves x alone, and it is set after that frame.
    void SetUp() override {
        GameObject& hero = engine.CreateObject("Player");
        body = &engine.AddComponent<Rigidbody2D>(hero);
        body->gravityScale = 0;  // only the lift changes the climb speed
        heroAnim = &engine.AddComponent<Animator>(hero);
        engine.Activate(hero);
        button = &engine.CreateObject("btnJump");
        buttonAnim = &engine.AddComponent<Animator>(*button);
        fly = &engine.AddComponent<DetectFly>(*button);
        fly->physicsBody = body;
        fly->animator = buttonAnim;
        fly->playerAnimator = heroAnim;
        engine.Activate(*button);
        engine.Step(kDt);
        body->setVelocity({3, 0});
        Log::Clear();
    }
    // The event is queued and takes effect during the step that follows, so each call also costs
    // one frame.
    void Pointer(bool down) {
        engine.QueuePointerOnObject(*button, 0, down);
        engine.Step(kDt);
    }
    bool heroFly() const { return heroAnim->GetBool(anim::Fly); }
};

// The climb must rise on every frame yet never reach kClimbSpeed, which tells easing from a jump
// straight to full speed. Twenty frames are 0.625 s.
TEST_F(HeroPartsDetectFly, HoldingEasesTheClimbTowardFifteen) {
    Pointer(true);
    EXPECT_TRUE(fly->fly);
    EXPECT_TRUE(heroFly());
    EXPECT_TRUE(Log::Contains("DetectFly"));
    float previous = body->velocity().y;
    for (int i = 0; i < 20; ++i) {
        engine.Step(kDt);
        const float vy = body->velocity().y;
        EXPECT_GT(vy, previous);
        EXPECT_LT(vy, DetectFly::kClimbSpeed);
        previous = vy;
    }
    EXPECT_GT(previous, 10.f);               // about one smoothing time in
    EXPECT_FLOAT_EQ(body->velocity().x, 3);  // the motor's business
}

// Without gravity the vertical speed can change only through the lift, so an equal speed five
// frames later proves the lift has stopped. The pose has a separate end: it goes when the button
// turns disabled.
TEST_F(HeroPartsDetectFly, ReleaseStopsTheLiftButKeepsTheFlyPoseUntilDisabled) {
    Pointer(true);
    engine.Steps(5, kDt);
    Pointer(false);
    EXPECT_FALSE(fly->fly);
    EXPECT_TRUE(Log::Contains("FlyReleased"));
    EXPECT_TRUE(heroFly());
    const float vy = body->velocity().y;
    engine.Steps(5, kDt);
    EXPECT_FLOAT_EQ(body->velocity().y, vy);
    EXPECT_TRUE(heroFly());
    buttonAnim->SetBool(anim::btnDisabled, true);
    engine.Step(kDt);
    EXPECT_FALSE(heroFly());
}

// Disabling ends the flight for good, not just for as long as it lasts: the finger that is still
// down does not resume it.
TEST_F(HeroPartsDetectFly, ButtonTurningDisabledStopsAHeldFlightAndThePose) {
    Pointer(true);
    engine.Steps(3, kDt);
    buttonAnim->SetBool(anim::btnDisabled, true);
    engine.Step(kDt);
    EXPECT_FALSE(fly->fly);
    EXPECT_FALSE(heroFly());
    const float vy = body->velocity().y;
    buttonAnim->SetBool(anim::btnDisabled, false);  // still held: no new press, no lift
    engine.Steps(5, kDt);
    EXPECT_FALSE(fly->fly);
    EXPECT_FLOAT_EQ(body->velocity().y, vy);
}

// Recharging stops the lift but, unlike disabled, leaves the pose alone.
TEST_F(HeroPartsDetectFly, RechargingStopsTheLiftOnly) {
    Pointer(true);
    // Set while the finger is down, so this covers a recharge that begins in mid-flight.
    buttonAnim->SetBool(anim::btnLoading, true);
    engine.Step(kDt);
    EXPECT_FALSE(fly->fly);
    EXPECT_TRUE(heroFly());
}

// A press counts only if the button is free at that moment. One that was refused is not
// remembered, so clearing the blocker under a resting finger starts nothing.
TEST_F(HeroPartsDetectFly, PressOnABlockedButtonIsIgnored) {
    for (const char* blocker : {anim::btnLoading, anim::btnDisabled}) {
        SCOPED_TRACE(blocker);
        buttonAnim->SetBool(blocker, true);
        Pointer(true);
        EXPECT_FALSE(fly->fly);
        EXPECT_FALSE(heroFly());
        EXPECT_FALSE(Log::Contains("DetectFly"));
        buttonAnim->SetBool(blocker, false);  // recharged, finger still down
        engine.Steps(5, kDt);
        EXPECT_FALSE(fly->fly);
        // The body began with no vertical speed and has no gravity, so 0 means no lift was applied
        // at all.
        EXPECT_FLOAT_EQ(body->velocity().y, 0);
        // Lifting the finger, emptying the log and clearing the pose give the next blocker the
        // same start, and make the press after the loop a new one.
        Pointer(false);
        Log::Clear();
        heroAnim->SetBool(anim::Fly, false);
    }
    Pointer(true);  // a new press flies
    EXPECT_TRUE(fly->fly);
}

// ---------------------------------------------------------------- TimeControl

struct HeroPartsTimeControl : ::testing::Test {
    Engine engine;
    Animator* anim = nullptr;
    TimeControl* tc = nullptr;

    void SetUp() override {
        GameObject& hero = engine.CreateObject("Player");
        anim = &engine.AddComponent<Animator>(hero);
        tc = &engine.AddComponent<TimeControl>(hero);
        tc->animator = anim;
        engine.Activate(hero);
        engine.Step(kDt);
    }
    // Frames until `param` turns false, or -1 within `limit` frames.
    int FramesUntilOff(const char* param, int limit = 60) {
        // Steps before it looks, so the result includes the frame in which the state went off. The
        // caller must have switched the state on beforehand.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kDt);
            if (!anim->GetBool(param)) return frame;
        }
        return -1;
    }
};

// At 1/32 s a frame: a state goes off on the first frame its time exceeds the limit.
TEST_F(HeroPartsTimeControl, EachStateEndsOnceItsTimeExceedsTheLimit) {
    struct Case {
        const char* param;
        // A member pointer lets one loop check a different timer for each state.
        float TimeControl::*timer;
        int frames;  // 0.15 -> 5 (0.15625), 0.2 -> 7, 0.6 -> 20, 0.5 -> 17 (0.5 is not past it)
    };
    const Case cases[] = {{anim::Takeoff, &TimeControl::time, 5},
                          {anim::OnAir, &TimeControl::time2, 7},
                          {anim::IsGliding, &TimeControl::time3, 20},
                          {anim::IsDashing, &TimeControl::time4, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Takeoff is timed only while IsJumping is on, so that case alone needs it. The comparison
        // is between addresses, which works because the case stores that same constant.
        anim->SetBool(anim::IsJumping, c.param == anim::Takeoff);
        anim->SetBool(c.param, true);
        EXPECT_EQ(FramesUntilOff(c.param), c.frames);
        EXPECT_EQ(tc->*c.timer, 0.f);  // reset on expiry
        anim->SetBool(anim::IsJumping, false);
        anim->SetBool(anim::OnAir, false);
        // The takeoff case switches OnAir on and already counts one frame of it. Left in place,
        // that frame would make the next case end after 6 frames instead of 7.
        tc->time2 = 0;
    }
}

// Takeoff ends on frame 5, and OnAir is both set and timed within that frame, so there is no frame
// in which neither state is on.
TEST_F(HeroPartsTimeControl, TakeoffHandsOverToOnAirInTheSameFrame) {
    anim->SetBool(anim::IsJumping, true);
    anim->SetBool(anim::Takeoff, true);
    ASSERT_EQ(FramesUntilOff(anim::Takeoff), 5);
    EXPECT_TRUE(anim->GetBool(anim::OnAir));
    EXPECT_FLOAT_EQ(tc->time2, 1 / 32.f);  // counted already in the hand-over frame
    // One frame was counted at the hand-over, so six more make 7/32 = 0.21875, the first total
    // past 0.2.
    EXPECT_EQ(FramesUntilOff(anim::OnAir), 6);
}

// Forty frames are 1.25 s, far past the 0.15 limit. Without IsJumping the timer does not even
// start, so the state stays on until something else ends it.
TEST_F(HeroPartsTimeControl, TakeoffWithoutJumpingIsNotBounded) {
    anim->SetBool(anim::Takeoff, true);
    EXPECT_EQ(FramesUntilOff(anim::Takeoff, 40), -1);
    EXPECT_EQ(tc->time, 0.f);
    EXPECT_FALSE(anim->GetBool(anim::OnAir));
}

// A timer is reset when it expires, not when its state is switched off early. The first 10 frames
// leave 0.3125, the idle ones add nothing, and 10 more reach 0.625, past 0.6, where a fresh glide
// would take 20.
TEST_F(HeroPartsTimeControl, TimeCountedBeforeAnEarlyEndCarriesOver) {
    anim->SetBool(anim::IsGliding, true);
    engine.Steps(10, kDt);
    anim->SetBool(anim::IsGliding, false);  // ended by something else
    engine.Steps(10, kDt);
    EXPECT_FLOAT_EQ(tc->time3, 10 / 32.f);
    anim->SetBool(anim::IsGliding, true);
    EXPECT_EQ(FramesUntilOff(anim::IsGliding), 10);
}

// ------------------------------------------------------------------ PlayerPos

TEST(HeroPartsPlayerPos, RestartAtCheckpointOneToThreeStartsThere) {
    struct Case {
        int stored;  // -1: never written
        Vector3 expected;
    };
    const Vector3 start{1, 2, 0};
    const Vector3 cps[] = {{10, 3, 0}, {20, 4, 0}, {30, 5, 0}};
    // Only 1, 2 and 3 name a checkpoint; 0, a missing value and numbers above 3 leave the hero at
    // his scene position.
    const Case cases[] = {{-1, start}, {0, start}, {1, cps[0]}, {2, cps[1]},
                          {3, cps[2]}, {4, start}, {7, start}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new engine per case lets the number be stored and the marks placed before the hero is
        // activated.
        Engine e;
        if (c.stored >= 0) e.prefs().SetInt(prefs::CheckPointNumber, c.stored);
        GameObject* marks[3];
        for (int i = 0; i < 3; ++i) {
            marks[i] = &e.CreateObject("CheckPoint");
            marks[i]->transform().setPosition(cps[i]);
            e.Activate(*marks[i]);
        }
        GameObject& hero = e.CreateObject("Player");
        hero.transform().setPosition(start);
        auto& pos = e.AddComponent<PlayerPos>(hero);
        pos.checkpoint1 = marks[0];
        pos.checkpoint2 = marks[1];
        pos.checkpoint3 = marks[2];
        e.Activate(hero);
        e.Step(kDt);
        EXPECT_EQ(hero.transform().position(), c.expected);
        // The number is kept as stored even when it names no checkpoint, so 4 and 7 read back
        // unchanged; a key never written reads as 0.
        EXPECT_EQ(pos.number, c.stored >= 0 ? c.stored : 0);
    }
}

}  // namespace
}  // namespace jb

namespace jb {
namespace {

// A hit blinks the hero's sprite and leaves it as it was; a heal does not blink.
TEST(HeroPartsHitFlash, AHitBlinksTheSpriteAndRestoresIt) {
    // The full rig is needed because the hit goes through the controller's TakeDamage.
    testing::HeroRig r;
    r.Build();
    auto& sprite = r.engine.AddComponent<SpriteRenderer>(*r.hero);
    // An off-white colour, so that restoring plain white instead of the sprite's own colour would
    // fail.
    sprite.color = {0.9f, 0.9f, 1, 1};
    auto& flash = r.engine.AddComponent<HitFlash>(*r.hero);
    r.Run(0.1);
    const Color rest = sprite.color;

    // A negative amount heals.
    r.pm->TakeDamage(-10);
    r.Run(0.05);
    EXPECT_EQ(sprite.color, rest) << "a heal shows no flash";

    r.pm->TakeDamage(10);
    r.Run(testing::HeroRig::kDt);
    EXPECT_EQ(sprite.color, flash.flashColor) << "the frame after the hit shows it";
    bool backBetween = false;
    // Capped at 200 frames, one second, so a flash that never ends fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 200 && flash.flashing(); ++i) {
        r.Run(testing::HeroRig::kDt);
        // The resting colour counts only while the flash is still running; otherwise the final
        // restore would pass for a blink.
        backBetween |= flash.flashing() && sprite.color == rest;
    }
    EXPECT_TRUE(backBetween) << "it blinks rather than stays red";
    EXPECT_FALSE(flash.flashing());
    EXPECT_EQ(sprite.color, rest);
}

}  // namespace
}  // namespace jb
