// The five action buttons of the hero: press and release operations and the
// real-time routines that walk the flight cycle (mini-jump, fly, glide, land).
#include "camera/camera_shake.h"
#include "hero/player_movement.h"
#include "hud/bullet_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/looks/animator.h"
#include "platform/services/cue_player.h"
#include "platform/ui/button.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/sound_cues.h"

namespace jb {

// Checks no enabled flag, unlike the other presses; the button is made non-interactable instead.
void PlayerMovement::btnMiniJumpPressed() {
    StartRoutine(btnMiniJumpTiming());
    SetInteractable(myButtonMiniJump, false);
}

void PlayerMovement::btnJumpPressed() {
    // btnJumpTiming clears this flag and does not restore it; the next mini-jump does, once its
    // loading ends.
    if (btnJumpEnabled) StartRoutine(btnJumpTiming());
}

void PlayerMovement::btnPushPressed() {
    if (btnPushEnabled) StartRoutine(btnPushTiming());
}

void PlayerMovement::btnDashPressed() {
    // A dash needs a direction held.
    if (btnDashEnabled && HeroFloat(anim::Speed) > 0.01f) StartRoutine(btnDashTiming());
}

void PlayerMovement::btnShootPressed() {
    if (!btnShootEnabled) return;
    // An empty press plays its cue and returns before the cooldown starts, so it can be repeated
    // at once.
    if (currentBullets <= 0) {
        PlayCue(engine(), cues::NoBullets);
        return;
    }
    // The bullet is paid for at the press, before the routine spawns it. With one left, the count
    // drops to 0, the shot still flies, and the button shows empty.
    --currentBullets;
    StartRoutine(btnShootTiming());
    if (bulletCounter) bulletCounter->setBullets(currentBullets);
    if (currentBullets <= 0) SetAnim(btnShootAnimator, anim::btnSortBullets, true);
}

void PlayerMovement::btnPushUNPressed() {
    btnPush = false;
}

void PlayerMovement::btnDashUNPressed() {
    btnDash = false;
}

Routine PlayerMovement::btnMiniJumpTiming() {
    btnMiniJump = true;
    time_sinceMiniJump = crono;
    co_await WaitForSecondsRealtime(0.005f);

    btnMiniJump = false;
    ShowButton(myButtonMiniJump, false);
    takeOff = true;
    // Below level 2 there is no flight, so the cycle ends here with the mini-jump button hidden.
    if (level < 2) co_return;
    ShowButton(myButtonJump, true);
    SetInteractable(myButtonJump, true);
    SetAnim(btnJumpAnimator, anim::btnDisabled, false);
    // The recharge blocks in two ways for 0.3 s: the flag stops btnJumpPressed, and the loading
    // state stops DetectFly from lifting.
    SetAnim(btnJumpAnimator, anim::btnLoading, true);
    btnJumpEnabled = false;
    co_await WaitForSecondsRealtime(0.3f);

    SetAnim(btnJumpAnimator, anim::btnLoading, false);
    btnJumpEnabled = true;
}

// Counted from the start, the button is disabled at about 0.655 s and hidden at about 1.405 s; the
// glide is offered only then.
Routine PlayerMovement::btnJumpTiming() {
    btnJumpEnabled = false;
    SetAnim(btnJumpAnimator, anim::btnPressed, true);
    btnJump = true;
    co_await WaitForSecondsRealtime(0.005f);

    btnJump = false;
    co_await WaitForSecondsRealtime(0.5f);

    // Set again half a second in, so the test before the glide offer reflects only a landing after
    // this point.
    takeOff = true;
    Log::Info("Fly was pressed");
    co_await WaitForSecondsRealtime(0.15f);

    // Disabled ends the fly control's thrust.
    SetInteractable(myButtonJump, false);
    SetAnim(btnJumpAnimator, anim::btnPressed, false);
    // DetectFly reads this state in its physics step, stops lifting and ends the flight pose.
    SetAnim(btnJumpAnimator, anim::btnDisabled, true);
    co_await WaitForSecondsRealtime(0.75f);

    ShowButton(myButtonJump, false);
    // Landed meanwhile: the ground reset cleared takeOff and no glide is offered.
    if (level >= 6 && takeOff) {
        ShowButton(myButtonPush, true);
        SetInteractable(myButtonPush, true);
        SetAnim(btnPushAnimator, anim::btnEnabled, true);
        btnPushEnabled = true;
    }
}

// The command is a pulse of about 0.005 s; the rest of the routine handles the button's looks and
// whether it stays.
Routine PlayerMovement::btnPushTiming() {
    btnPush = true;
    SetAnim(btnPushAnimator, anim::btnPressed, true);
    co_await WaitForSecondsRealtime(0.005f);

    btnPush = false;
    co_await WaitForSecondsRealtime(0.5f);

    SetAnim(btnPushAnimator, anim::btnPressed, false);
    SetAnim(btnPushAnimator, anim::btnLoading, true);
    // At level 9 with timesPushed at 0 the button stays and the count becomes 1; the next glide
    // finds 1 and hides it. At levels 6 to 8 the first glide already hides it.
    if (timesPushed > 0 || level < 9) {
        SetInteractable(myButtonPush, false);
        ShowButton(myButtonPush, false);
    } else {
        // Level 9 keeps the button for a second glide in this flight.
        ++timesPushed;
    }
    co_await WaitForSecondsRealtime(0.75f);

    SetAnim(btnPushAnimator, anim::btnLoading, false);
    co_await WaitForSecondsRealtime(0.005f);

    SetAnim(btnPushAnimator, anim::btnEnabled, true);
}

// After the short command pulse, the remaining 1.25 s only walk the button through pressed and
// loading.
Routine PlayerMovement::btnDashTiming() {
    btnDash = true;
    SetAnim(btnDashAnimator, anim::btnPressed, true);
    co_await WaitForSecondsRealtime(0.005f);

    btnDash = false;
    co_await WaitForSecondsRealtime(0.5f);

    SetAnim(btnDashAnimator, anim::btnPressed, false);
    SetAnim(btnDashAnimator, anim::btnLoading, true);
    co_await WaitForSecondsRealtime(0.75f);

    SetAnim(btnDashAnimator, anim::btnLoading, false);
}

Routine PlayerMovement::btnShootTiming() {
    // Held off until the last step, which limits fire to about one shot per 0.6 s: 0.005 + 0.35 +
    // 0.25.
    btnShootEnabled = false;
    SetAnim(btnShootAnimator, anim::btnPressed, true);
    co_await WaitForSecondsRealtime(0.005f);

    if (bulletTemplate && firePoint)
        engine().Instantiate(bulletTemplate, firePoint->position(), firePoint->rotation());
    if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(3, 0.1f);
    co_await WaitForSecondsRealtime(0.35f);

    SetAnim(btnShootAnimator, anim::btnCooldown, true);
    SetAnim(btnShootAnimator, anim::btnPressed, false);
    co_await WaitForSecondsRealtime(0.25f);

    btnShootEnabled = true;
    SetAnim(btnShootAnimator, anim::btnCooldown, false);
}

}  // namespace jb
