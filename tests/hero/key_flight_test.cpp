// Keys and pad buttons play the pointer's part on the shown action button:
// holding Jump on the shown jump button flies exactly as holding it with a
// finger, with the same gating, and releases reach the buttons that took the
// press.
#include <gtest/gtest.h>

#include <algorithm>

#include "hero/detect_fly.h"
#include "tests/hero/hero_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/input_names.h"

namespace jb::testing {
namespace {

struct FlightRig {
    HeroRig r;
    DetectFly* lift = nullptr;

    explicit FlightRig(int level) : r({.playerLevel = level}) {
        r.Build();
        r.body->gravityScale = 1;
        r.body->mass = 2;
        lift = &r.engine.AddComponent<DetectFly>(r.jumpBtn->gameObject());
        lift->physicsBody = r.body;
        lift->animator = r.jumpAnim;
        lift->playerAnimator = r.anim;
        r.Run(1.2);  // past every cooldown
    }
    void Key(bool down) {
        if (down)
            r.engine.input().PressButton(input::Jump);
        else
            r.engine.input().ReleaseButton(input::Jump);
    }
    // Highest feet height over the next `seconds`.
    float Peak(double seconds) {
        float top = r.body->position().y;
        for (int i = 0; i < static_cast<int>(seconds / HeroRig::kDt + 0.5); ++i) {
            r.engine.Step(HeroRig::kDt);
            top = std::max(top, r.body->position().y);
        }
        return top - 1;
    }
    // Mini-jump by key, then the flight press once the jump button has recharged.
    void MiniJumpThenWaitForTheJumpButton() {
        Key(true);
        r.Run(0.05);
        Key(false);
        r.Run(0.3);
    }
};

TEST(KeyFlightTest, HoldingTheJumpKeyFliesAsHoldingTheButtonDoes) {
    enum class Way { Pointer, Key, KeyTapped };
    float peak[3] = {};
    for (Way way : {Way::Pointer, Way::Key, Way::KeyTapped}) {
        FlightRig f(2);
        f.MiniJumpThenWaitForTheJumpButton();
        ASSERT_TRUE(f.r.jumpBtn->gameObject().activeSelf());
        ASSERT_FALSE(f.r.jumpAnim->GetBool(anim::btnLoading));
        if (way == Way::Pointer) {
            f.r.pm->btnJumpPressed();  // the scene binds the button's pointer-down to both
            f.lift->OnPointerDown({});
        } else {
            f.Key(true);
        }
        if (way == Way::KeyTapped) {
            f.r.Run(HeroRig::kDt);
            f.Key(false);
        }
        peak[static_cast<int>(way)] = f.Peak(2.0);
        EXPECT_TRUE(f.r.pm->time_prevJump > 1.2f) << static_cast<int>(way);
    }
    const float pointer = peak[0], key = peak[1], tapped = peak[2];
    // The key path reaches the lift one frame later than a direct pointer call at most.
    EXPECT_NEAR(key, pointer, 0.1f);
    EXPECT_GT(key, tapped + 1.5f);
}

TEST(KeyFlightTest, TheKeyHasThePointersGating) {
    // Held through the recharge: ignored, and still ignored once it has recharged.
    {
        FlightRig f(2);
        f.Key(true);
        f.r.Run(0.05);
        f.Key(false);
        f.r.Run(0.05);
        f.Key(true);  // the jump button is still recharging
        const float vy = f.r.body->velocity().y;
        f.r.Run(0.5);
        EXPECT_FALSE(f.lift->fly);
        EXPECT_FALSE(f.r.anim->GetBool(anim::Fly));
        EXPECT_LT(f.r.body->velocity().y, vy);
    }
    // The mini-jump's own release does not reach the lift.
    {
        FlightRig f(2);
        f.Key(true);
        f.r.Run(0.1);
        f.Key(false);
        f.r.Run(0.05);
        EXPECT_FALSE(f.r.anim->GetBool(anim::Fly));
        EXPECT_FALSE(Log::Contains("FlyReleased"));
    }
    // Held past the button turning disabled: the lift stops there, as for a finger.
    {
        FlightRig f(2);
        f.MiniJumpThenWaitForTheJumpButton();
        f.Key(true);
        f.r.Run(0.6);
        EXPECT_TRUE(f.lift->fly);
        f.r.Run(0.1);
        EXPECT_FALSE(f.lift->fly);
        EXPECT_FALSE(f.r.anim->GetBool(anim::Fly));
        f.r.Run(1.0);  // the button hides while the key is still down
        f.Key(false);
        f.r.Run(0.05);
        EXPECT_FALSE(f.r.anim->GetBool(anim::Fly));
    }
}

TEST(KeyFlightTest, HiddenButtonsKeysDoNothingAndReleasesReachTheButtonPressed) {
    // Level 4 shows the dash button: Push dashes and its release is the button's release.
    {
        HeroRig r({.playerLevel = 4});
        r.Build();
        r.Run(1.2);
        r.engine.input().SetAxis(input::Horizontal, AxisSource::Script, 1);
        r.engine.input().PressButton(input::Push);
        r.Run(HeroRig::kDt);
        EXPECT_TRUE(r.dashAnim->GetBool(anim::btnPressed));
        r.pm->btnDash = true;  // a pulse still up when the key lifts
        r.engine.input().ReleaseButton(input::Push);
        r.Run(HeroRig::kDt);
        EXPECT_FALSE(r.pm->btnDash);
    }
    // The same level with the dash button hidden by the scene: the key does nothing.
    {
        HeroRig r({.playerLevel = 4});
        r.Build();
        r.dashBtn->gameObject().SetActive(false);
        r.Run(1.2);
        r.engine.input().SetAxis(input::Horizontal, AxisSource::Script, 1);
        r.engine.input().PressButton(input::Push);
        r.Run(0.1);
        EXPECT_FALSE(r.dashAnim->GetBool(anim::btnPressed));
        EXPECT_FALSE(r.dashCollider->enabled());
    }
}

}  // namespace
}  // namespace jb::testing
