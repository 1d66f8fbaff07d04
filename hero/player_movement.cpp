/*
 * Turns input and button flags into motion commands and tracks the cycle from take-off to landing.
 * Awake settles the level first, since the visible buttons, health and speed follow from it, and
 * Start builds on those results. Update raises one-shot flags under rate limits measured on crono,
 * and FixedUpdate passes them to the controller and clears them. Landing is seen three ways: the
 * Landed event, the near-ground test, and a fallback for a hero already standing. The event and
 * the fallback lead to GroundReset, which makes the mini-jump button the one on offer again.
 */
#include "hero/player_movement.h"

#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "platform/looks/particle_system.h"
#include "platform/scene/registry.h"

#include <cmath>

#include "hero/character_controller_2d.h"
#include "hero/detect_fly.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/looks/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "progression/data_manager.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb {

namespace {

// Ability level in the tutorial, by the checkpoint reached.
int TutorialLevel(int checkpoint) {
    // With Awake's thresholds, level 1 hides jump, dash and push, 3 brings jump back, 5 adds dash,
    // and 6 adds push.
    if (checkpoint <= 0) return 1;
    if (checkpoint == 1) return 3;
    if (checkpoint == 2) return 5;
    return 6;
}

// An int counts as true when it isn't 0; an argument of another type reads as false.
bool BoolArg(const MethodArg& a) {
    if (const bool* b = std::get_if<bool>(&a)) return *b;
    if (const int* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}

}  // namespace

PlayerMovement::PlayerMovement() {
    // Scene bindings and delayed calls reach these by name.
    RegisterMethod("Landed", [this] { Landed(); });
    // The one handler here that takes an argument, which BoolArg unpacks.
    RegisterMethod("OnCrouching", [this](const MethodArg& a) { OnCrouching(BoolArg(a)); });
    RegisterMethod("btnMiniJumpPressed", [this] { btnMiniJumpPressed(); });
    RegisterMethod("btnJumpPressed", [this] { btnJumpPressed(); });
    RegisterMethod("btnPushPressed", [this] { btnPushPressed(); });
    RegisterMethod("btnDashPressed", [this] { btnDashPressed(); });
    RegisterMethod("btnShootPressed", [this] { btnShootPressed(); });
    RegisterMethod("btnPushUNPressed", [this] { btnPushUNPressed(); });
    RegisterMethod("btnDashUNPressed", [this] { btnDashUNPressed(); });
    RegisterMethod(calls::killPlayer, [this] { killPlayer(); });
}

void PlayerMovement::Awake() {
    // A tagged store replaces the dataManager set in the scene; if none is found, that one stays.
    if (GameObject* store = engine().FindWithTag(tags::DataManager))
        dataManager = store->GetComponent<DataManager>();

    const bool floating =
        prefs().GetInt(prefs::Joystick, prefs::defaults::Joystick) == prefs::kJoystickFloating;
    if (floating) {
        if (joystickObject) joystickObject->SetActive(false);
    } else if (joystickFloatingObject) {
        joystickFloatingObject->SetActive(false);
    }

    // The tutorial takes its level from the checkpoint and ignores the stored player level.
    // Outside it, a scene without a dataManager keeps the level field as it was set.
    if (isTutorial) {
        number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
        level = TutorialLevel(number);
    } else if (dataManager) {
        level = dataManager->playerLevel;
    }

    // Jump needs level 2, dash level 4 and push level 6. ReadKeyboard repeats these limits, so
    // change both together.
    if (level <= 5) ShowButton(myButtonPush, false);
    if (level <= 3) ShowButton(myButtonDash, false);
    if (level <= 1) ShowButton(myButtonJump, false);

    // Single precision and truncation, so the ladder gives 100/115/132 and 40/44/48.4.
    auto scaled = [](int v) { return static_cast<int>(static_cast<float>(v) * 1.15f); };
    // The steps add up: starting from 100 and 40, level 7 ends with 132 health and speed 44.
    if (level >= 3) maxHealth = scaled(maxHealth);
    if (level >= 5) runSpeed = runSpeed * 1.1f;
    if (level >= 7) maxHealth = scaled(maxHealth);
    if (level >= 8) runSpeed = runSpeed * 1.1f;
}

void PlayerMovement::Start() {
    // Awake has run by now, so maxHealth already includes the level bonus.
    StartHealthAndAmmo();
    LabelButtonsWithKeys();
}

void PlayerMovement::LabelButtonsWithKeys() {
    // The keys ReadKeyboard gives each button, for the prompts beside them.
    auto label = [](Button* b, const char* input) {
        // A prompt that is already filled in wins over the default.
        if (b && b->keyPrompt.empty()) b->keyPrompt = input;
    };
    // These three share a key because ReadKeyboard gives a Jump press to the first of them that is
    // usable.
    label(myButtonMiniJump.get(), input::Jump);
    label(myButtonJump.get(), input::Jump);
    label(myButtonPush.get(), input::Jump);
    label(myButtonDash.get(), input::Push);
    // The shoot button has no reference of its own, so it is found through its animator's object.
    if (btnShootAnimator)
        label(btnShootAnimator->gameObject().GetComponent<Button>(), input::Shoot);
}

void PlayerMovement::Update() {
    // The rate limits below compare against this clock, so it moves on before they are tested.
    // With the default stamps of 0, a jump can't start until crono passes 0.6.
    crono += time().deltaTime();
    Input& in = input();

    // Movement is all or nothing: an axis of 0.3 gives the same runSpeed as 1.0, while 0.2 gives 0
    // unless the joystick reaches its own threshold.
    const float h = in.GetAxis(input::Horizontal);
    const float j = joystick ? joystick->Horizontal() : 0.f;
    // Right wins when both directions qualify.
    if (h >= kAxisThreshold || j >= kJoystickThreshold)
        horizontalMove = runSpeed;
    else if (h <= -kAxisThreshold || j <= -kJoystickThreshold)
        horizontalMove = -runSpeed;
    else
        horizontalMove = 0;
    // The dash test below reads this Speed back, so it has to be set first. Running left also
    // counts as a positive speed.
    if (animator) animator->SetFloat(anim::Speed, std::fabs(horizontalMove));

    // While the flag stays true the command repeats, each time more than 0.3 s after the last.
    if (btnMiniJump && crono - time_prevMiniJump > kMiniJumpInterval) {
        miniJump = true;
        time_prevMiniJump = crono;
    }
    if (btnJump && crono - time_prevJump > kJumpInterval) {
        SetHeroBool(anim::TakeOff, true);
        jump = true;
        time_prevJump = crono;
    }
    if (btnPush && crono - time_prevGlide > cooldownGlide) {
        glide = true;
        SetHeroBool(anim::Glide, true);
        time_prevGlide = crono;
    }

    // Applies only to a fall faster than 5 with ground close by, so the buttons are disarmed
    // shortly before touchdown.
    if (takeOff && rb && rb->velocity().y < kNearGroundFallSpeed && NearGround()) AboutToLand();

    // Crouching is judged by the state OnCrouching last reported, not by this frame's request.
    // Without an animator the speed reads 0, so no dash starts.
    if (btnDash && crono - time_prevDash > cooldownDash && HeroFloat(anim::Speed) > 0.01f &&
        !HeroBool(anim::IsCrouching)) {
        dash = true;
        SetHeroBool(anim::Dash, true);
        time_prevDash = crono;
    }

    // Worked out afresh every frame, unlike the one-shot flags, so FixedUpdate has no need to
    // clear it.
    crouch = (joystick && joystick->Vertical() <= kCrouchThreshold) ||
             in.GetButton(input::Crouch) || in.GetAxis(input::Vertical) <= kCrouchThreshold;

    // Runs after the flag tests above, so a button flag raised by a key press is acted on in the
    // next Update.
    ReadKeyboard();

    // Catches a landing that LandedTiming passed over. If the hero lands 0.3 s after the
    // mini-jump, that is within its 0.35 s limit and nothing is reset; once 0.5 s have gone by and
    // the hero stands still, this does it. GroundReset clears takeOff, so it runs once per flight.
    if (crono - time_sinceMiniJump > kStandingResetDelay && takeOff && rb &&
        rb->velocity().y == 0.f)
        GroundReset();
}

void PlayerMovement::ReadKeyboard() {
    Input& in = input();
    // A key acts for a button the player can see, press and release alike, as a
    // pointer on that button would.
    if (in.GetButtonDown(input::Push) && level >= 4 && Usable(myButtonDash, false)) {
        pushKeyOnDash_ = true;
        btnDashPressed();
    }
    // The release follows the press, not the button's present state, so a dash button hidden in
    // between still gets its release.
    if (in.GetButtonUp(input::Push) && pushKeyOnDash_) {
        pushKeyOnDash_ = false;
        btnDashUNPressed();
    }
    if (in.GetButtonDown(input::Shoot)) btnShootPressed();
    // One press reaches at most one button, tried in the order of the flight cycle. A missing
    // button must count as unusable here, or it would take the key from those after it.
    if (in.GetButtonDown(input::Jump)) {
        jumpKeyOnPush_ = false;
        if (Usable(myButtonMiniJump, true)) {
            btnMiniJumpPressed();
        } else if (Usable(myButtonJump, true) && level >= 2) {
            btnJumpPressed();
            if (DetectFly* lift = myButtonJump->gameObject().GetComponent<DetectFly>())
                lift->KeyDown();
        } else if (Usable(myButtonPush, true) && level >= 6) {
            jumpKeyOnPush_ = true;
            btnPushPressed();
        }
    }
    if (in.GetButtonUp(input::Jump)) {
        // The lift detector hears of every release, even if the press went to another button.
        if (myButtonJump)
            if (DetectFly* lift = myButtonJump->gameObject().GetComponent<DetectFly>())
                lift->KeyUp();
        // Push is released only if this key pressed it, so letting go after a jump doesn't end a
        // push.
        if (jumpKeyOnPush_) btnPushUNPressed();
        jumpKeyOnPush_ = false;
    }
}

// The needed flag settles the case of a missing button: true makes it unusable, false makes it
// usable.
bool PlayerMovement::Usable(const Ref<Button>& b, bool needed) {
    // A scene without that button keeps the key working, unless the key only picks
    // between buttons.
    if (!b) return !needed;
    return b->gameObject().activeInHierarchy() && b->interactable;
}

void PlayerMovement::FixedUpdate() {
    // The speed becomes a distance per physics step: 40 with a step of 0.02 s gives 0.8.
    if (controller)
        controller->Move(horizontalMove * time().fixedDeltaTime(), crouch, jump, glide, dash,
                         miniJump);
    // Several frames can pass between two steps, so the flags wait here until used. Clearing them
    // keeps one press from acting again when two steps run in one frame. The run speed and crouch
    // stay, as Update rewrites them.
    jump = glide = dash = miniJump = false;
}

// Looks for a collider on the ground layers within 0.5 of the ground check point; without that
// point the answer is no.
bool PlayerMovement::NearGround() const {
    if (!m_GroundCheck) return false;
    const Vector3 p = m_GroundCheck->position();
    return engine().physics().OverlapCircle({p.x, p.y}, kNearGroundRadius, m_WhatIsGround.value) !=
           nullptr;
}

void PlayerMovement::OnCrouching(bool isCrouching) {
    SetHeroBool(anim::IsCrouching, isCrouching);
    if (!firePoint) return;
    // World-axis offsets: the same whichever way the hero faces.
    const Vector3 offset = isCrouching ? firePointCrouching : firePointStanding;
    // With the default offsets, a hero at (10, 2) fires from (10.36, 3) standing and from (10.5,
    // 1.608) crouching.
    firePoint->setPosition(transform().position() + offset);
}

// Can run on several frames of one fall, which only sets the same values again. It leaves takeOff
// on, because the standing fallback in Update depends on it.
void PlayerMovement::AboutToLand() {
    btnPushEnabled = false;
    SetAnim(btnPushAnimator, anim::btnEnabled, false);
    btnJumpEnabled = false;
    SetAnim(btnJumpAnimator, anim::btnPressed, true);
    SetAnim(btnJumpAnimator, anim::btnDisabled, true);
}

void PlayerMovement::Landed() {
    SetHeroBool(anim::IsLanding, true);
    Log::Info("Landed");
    StartRoutine(LandedTiming());
}

Routine PlayerMovement::LandedTiming() {
    // Real time, so the landing state ends even when game time is slowed or stopped.
    co_await WaitForSecondsRealtime(0.005f);
    SetHeroBool(anim::IsLanding, false);
    // A landing right after the mini-jump press is the hero barely leaving the ground.
    if (crono - time_sinceMiniJump > kLandingResetDelay) {
        GroundReset();
        co_await WaitForSecondsRealtime(0.005f);
    }
}

// Clearing takeOff switches off both flight checks in Update. Repeating the call does no harm, as
// it sets fixed values.
void PlayerMovement::GroundReset() {
    SetAnim(btnPushAnimator, anim::btnEnabled, false);
    btnPushEnabled = false;
    timesPushed = 0;
    takeOff = false;
    ShowButton(myButtonPush, false);
    ShowButton(myButtonJump, false);
    ShowButton(myButtonMiniJump, true);
    // Being shown isn't enough: Usable also wants the button interactable before the Jump key may
    // reach it.
    SetInteractable(myButtonMiniJump, true);
}

// The 0 given without an animator also holds back the dash.
float PlayerMovement::HeroFloat(const char* name) const {
    return animator ? animator->GetFloat(name) : 0.f;
}

bool PlayerMovement::HeroBool(const char* name) const {
    return animator && animator->GetBool(name);
}

void PlayerMovement::SetHeroBool(const char* name, bool value) {
    SetAnim(animator, name, value);
}

// Hiding a button also takes its key away, since Usable checks that it is active.
void PlayerMovement::ShowButton(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void PlayerMovement::SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void PlayerMovement::SetAnim(const Ref<Animator>& a, const char* name, bool value) {
    if (a) a->SetBool(name, value);
}

// Binds the public fields to names. The two key-tracking flags are left out, as they matter only
// between a press and its release.
void PlayerMovement::Register(ComponentRegistry& r) {
    using PM = PlayerMovement;
    r.Add<PlayerMovement>("PlayerMovement")
        .Field("dataManager", &PM::dataManager)
        .Field("controller", &PM::controller)
        .Field("animator", &PM::animator)
        .Field("btnJumpAnimator", &PM::btnJumpAnimator)
        .Field("btnPushAnimator", &PM::btnPushAnimator)
        .Field("btnDashAnimator", &PM::btnDashAnimator)
        .Field("btnShootAnimator", &PM::btnShootAnimator)
        .Field("joystick", &PM::joystick)
        .Field("joystickObject", &PM::joystickObject)
        .Field("joystickFloatingObject", &PM::joystickFloatingObject)
        .Field("myButtonJump", &PM::myButtonJump)
        .Field("myButtonPush", &PM::myButtonPush)
        .Field("myButtonMiniJump", &PM::myButtonMiniJump)
        .Field("myButtonDash", &PM::myButtonDash)
        .Field("btnJumpEnabled", &PM::btnJumpEnabled)
        .Field("btnPushEnabled", &PM::btnPushEnabled)
        .Field("btnDashEnabled", &PM::btnDashEnabled)
        .Field("btnShootEnabled", &PM::btnShootEnabled)
        .Field("btnJump", &PM::btnJump)
        .Field("btnPush", &PM::btnPush)
        .Field("btnDash", &PM::btnDash)
        .Field("btnMiniJump", &PM::btnMiniJump)
        .Field("runSpeed", &PM::runSpeed)
        .Field("cooldownGlide", &PM::cooldownGlide)
        .Field("cooldownDash", &PM::cooldownDash)
        .Field("m_WhatIsGround", &PM::m_WhatIsGround)
        .Field("m_GroundCheck", &PM::m_GroundCheck)
        .Field("takeOff", &PM::takeOff)
        .Field("rb", &PM::rb)
        .Field("horizontalMove", &PM::horizontalMove)
        .Field("jump", &PM::jump)
        .Field("glide", &PM::glide)
        .Field("dash", &PM::dash)
        .Field("crouch", &PM::crouch)
        .Field("miniJump", &PM::miniJump)
        .Field("crono", &PM::crono)
        .Field("time_prevGlide", &PM::time_prevGlide)
        .Field("time_prevDash", &PM::time_prevDash)
        .Field("time_prevJump", &PM::time_prevJump)
        .Field("time_prevMiniJump", &PM::time_prevMiniJump)
        .Field("time_sinceMiniJump", &PM::time_sinceMiniJump)
        .Field("timesPushed", &PM::timesPushed)
        .Field("maxHealth", &PM::maxHealth)
        .Field("currentHealth", &PM::currentHealth)
        .Field("healthBar", &PM::healthBar)
        .Field("alreadyDead", &PM::alreadyDead)
        .Field("maxBullets", &PM::maxBullets)
        .Field("currentBullets", &PM::currentBullets)
        .Field("firePoint", &PM::firePoint)
        .Field("firePointStanding", &PM::firePointStanding)
        .Field("firePointCrouching", &PM::firePointCrouching)
        .Field("bulletTemplate", &PM::bulletTemplate)
        .Field("bulletCounter", &PM::bulletCounter)
        .Field("number", &PM::number)
        .Field("collision", &PM::collision)
        .Field("spark1", &PM::spark1)
        .Field("spark2", &PM::spark2)
        .Field("smoke", &PM::smoke)
        .Field("health", &PM::health)
        .Field("deathEffect", &PM::deathEffect)
        .Field("player", &PM::player)
        .Field("level", &PM::level)
        .Field("isTutorial", &PM::isTutorial);
}

}  // namespace jb
