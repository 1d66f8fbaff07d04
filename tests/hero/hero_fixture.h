/*
 * Takes a test through stages in a fixed order: constructing the rig clears the shared log and
 * trace and creates the ground and data store, Build assembles and activates the hero, and Run
 * advances the engine in fixed steps. Prefs that the hero should start with are written between
 * the first two. The rig keeps plain pointers to objects created through its engine, each null
 * until the stage that fills it has run. Landings and crouch changes reach the tests through
 * listeners on the motor's events.
 */
#pragma once
// A hero built in code on a strip of ground: body, the five colliders, the
// checks and fire point, the motor and (optionally) the controller with its
// buttons, joystick and the data store that gives the player level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/looks/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/layers.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "progression/data_manager.h"
#include "progression/save_system.h"
#include "sound/audio_manager.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/tags.h"

namespace jb::testing {

// Build reads the copy the rig took at construction, so changing the original afterwards has no
// effect.
struct HeroOptions {
    bool withController = true;
    int playerLevel = 6;
    bool groundBelow = true;
    bool flightButtonsShown = false;  // the on-ground state hides jump and push
};

// Call Build before using the hero, his body, motor or colliders. Without the controller, pm, the
// buttons, their animators and the joystick stay null even then. The motor's listeners hold this
// rig's address, so it must not move once built.
class HeroRig {
public:
    Engine engine;
    Rigidbody2D* body = nullptr;
    Animator* anim = nullptr;
    CharacterController2D* motor = nullptr;
    PlayerMovement* pm = nullptr;
    GameObject* hero = nullptr;
    GameObject* ground = nullptr;
    Collider2D* base = nullptr;
    Collider2D* upper = nullptr;
    Collider2D* jumpCollider = nullptr;
    Collider2D* dashCollider = nullptr;
    Collider2D* glideCollider = nullptr;
    Button* miniJumpBtn = nullptr;
    Button* jumpBtn = nullptr;
    Button* pushBtn = nullptr;
    Button* dashBtn = nullptr;
    Animator* jumpAnim = nullptr;
    Animator* pushAnim = nullptr;
    Animator* dashAnim = nullptr;
    Animator* shootAnim = nullptr;
    OnScreenJoystick* stick = nullptr;
    std::vector<bool> crouchEvents;
    int landings = 0;

    // Prefs and the data store level are set here, before the hero is created.
    explicit HeroRig(HeroOptions o = {}) : options_(o) {
        // Log and trace are shared by the whole process, so entries left by an earlier test could
        // otherwise satisfy this one's checks.
        Log::Clear();
        Trace::Clear();
        SaveSystem::SetDataDirectory(UniqueTestDir("jb-hero"));
        if (o.groundBelow) {
            ground = &engine.CreateObject("Ground");
            ground->setLayer(layers::Ground);
            ground->setTag(tags::Ground);
            // The box is 1 high, so a centre at -0.5 puts its top at height 0, where Build places
            // the feet by default.
            ground->transform().setPosition({0, -0.5f, 0});
            engine.AddComponent<BoxCollider2D>(*ground).size = {200, 1};
            engine.Activate(*ground);
        }
        if (o.withController) {
            GameObject& store = engine.CreateObject("DataManager");
            store.setTag(tags::DataManager);
            dataManager_ = &engine.AddComponent<DataManager>(store);
            engine.Activate(store);
        }
    }

    // The scene's sound player, so cues show in the trace.
    void AddAudio() {
        GameObject& go = engine.CreateObject("Audio");
        engine.AddComponent<AudioManager>(go).defaultSounds = true;
        engine.Activate(go);
    }

    // Builds the hero with its feet at height `feet`; `configure` sets scene
    // values of the controller before its creation call.
    HeroRig& Build(float feet = 0, const std::function<void(PlayerMovement&)>& configure = {}) {
        // The level goes in before the hero exists. A rig without the controller has no store, and
        // playerLevel is then ignored.
        if (dataManager_) dataManager_->playerLevel = options_.playerLevel;
        hero = &engine.CreateObject("Player");
        hero->setTag(tags::Player);
        hero->setLayer(layers::Player);
        // The origin lies 1 above the feet: GroundCheck sits at local -1 and the Base capsule
        // spans -1 to 0. With feet at 0 the body's y is 1, so a test that wants the feet height
        // subtracts 1.
        hero->transform().setPosition({0, feet + 1, 0});
        body = &engine.AddComponent<Rigidbody2D>(*hero);
        body->mass = 1;
        body->gravityScale = 4;
        body->constraints = kFreezeRotation;
        base = &Part<CapsuleCollider2D>("Base", {0, -0.5f});
        upper = &Part<BoxCollider2D>("Upper", {0, 0.5f});
        jumpCollider = &Part<BoxCollider2D>("JumpCollider", {-0.3f, 0.4f});
        dashCollider = &Part<CapsuleCollider2D>("DashCollider", {0, -0.5f});
        glideCollider = &Part<CapsuleCollider2D>("GlideCollider", {0, 0});
        // He starts standing, on Base and Upper alone; the colliders for the other poses begin
        // switched off.
        for (Collider2D* c : {jumpCollider, dashCollider, glideCollider}) c->setEnabled(false);
        Transform& groundCheck = Child("GroundCheck", {0, -1, 0});
        Transform& ceilingCheck = Child("CeilingCheck", {0, 1.1f, 0});
        Transform& firePoint = Child("FirePoint", {0.36f, 1, 0});
        anim = &engine.AddComponent<Animator>(*hero);

        motor = &engine.AddComponent<CharacterController2D>(*hero);
        motor->bossLevel = false;
        motor->animator = anim;
        // A mask with one bit per layer. The hero's own parts are put on the Player layer, which
        // keeps them out of the ground test.
        motor->m_WhatIsGround.value = 1 << layers::Ground;
        motor->m_GroundCheck = &groundCheck;
        motor->m_CeilingCheck = &ceilingCheck;
        motor->m_CapsuleBaseCollider = base;
        motor->m_CrouchDisableCollider = upper;
        motor->m_JumpEnableCollider = jumpCollider;
        motor->m_DashEnableCollider = dashCollider;
        motor->m_GlideEnableCollider = glideCollider;
        motor->OnLandEvent.AddListener(&hero->lifetime(), [this](const MethodArg&) { ++landings; });
        // The event has to carry a bool; each value is appended, so a test can check the order of
        // crouching and standing up.
        motor->OnCrouchEvent.AddListener(&hero->lifetime(), [this](const MethodArg& a) {
            crouchEvents.push_back(std::get<bool>(a));
        });

        if (options_.withController) {
            pm = &engine.AddComponent<PlayerMovement>(*hero);
            pm->controller = motor;
            pm->animator = anim;
            pm->rb = body;
            // Copied from the motor, so the motor's mask must be set first; both then agree on
            // what counts as ground.
            pm->m_WhatIsGround = motor->m_WhatIsGround;
            pm->m_GroundCheck = &groundCheck;
            pm->firePoint = &firePoint;
            pm->player = hero;
            miniJumpBtn = &UiButton("MiniJumpButton", true, nullptr);
            jumpBtn = &UiButton("JumpButton", options_.flightButtonsShown, &jumpAnim);
            pushBtn = &UiButton("PushButton", options_.flightButtonsShown, &pushAnim);
            dashBtn = &UiButton("DashButton", true, &dashAnim);
            // Only the animator is kept, as the controller is given no shoot button.
            UiButton("ShootButton", true, &shootAnim);
            pm->myButtonMiniJump = miniJumpBtn;
            pm->myButtonJump = jumpBtn;
            pm->myButtonPush = pushBtn;
            pm->myButtonDash = dashBtn;
            pm->btnJumpAnimator = jumpAnim;
            pm->btnPushAnimator = pushAnim;
            pm->btnDashAnimator = dashAnim;
            pm->btnShootAnimator = shootAnim;
            GameObject& stickGo = engine.CreateObject("Joystick");
            stick = &engine.AddComponent<OnScreenJoystick>(stickGo);
            engine.Activate(stickGo);
            pm->joystick = stick;
            // The scene binds the motor's events to the controller.
            motor->OnLandEvent.AddBinding({pm, "Landed", false, {}});
            motor->OnCrouchEvent.AddBinding({pm, "OnCrouching", false, {}});
            // Runs after the default wiring, so it can override any of it; a rig without the
            // controller never calls it.
            if (configure) configure(*pm);
        }
        // Activation comes last, with every reference and binding in place. Part and Child leave
        // their objects to this call.
        engine.Activate(*hero);
        return *this;
    }

    // Rounds to the nearest whole frame, because a quotient such as 0.05 / 0.005 may land just
    // under 10 and would lose a frame if cut off. Less than half a step runs nothing.
    void Run(double seconds, double dt = kDt) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        engine.Steps(frames, dt);
    }
    float Now() { return static_cast<float>(engine.time().realtimeSinceStartup()); }

    static constexpr double kDt = 0.005;

private:
    // Needs the hero to exist, as the part becomes his child. Each part gets the same 0.8 by 1
    // size, so only the shape and offset tell them apart.
    template <class C>
    C& Part(const char* name, Vector2 offset) {
        GameObject& go = engine.CreateObject(name, &hero->transform());
        go.setLayer(layers::Player);
        C& c = engine.AddComponent<C>(go);
        c.offset = offset;
        c.size = {0.8f, 1};
        c.friction = 0;  // the motor sets the speed; friction would only fight it
        return c;
    }
    Transform& Child(const char* name, Vector3 local) {
        GameObject& go = engine.CreateObject(name, &hero->transform());
        go.transform().setLocalPosition(local);
        return go.transform();
    }
    // Visibility is set before activation, so a hidden button is never shown first. Passing null
    // for animOut gives a button without an animator, as for the mini-jump.
    Button& UiButton(const char* name, bool shown, Animator** animOut) {
        GameObject& go = engine.CreateObject(name);
        Button& b = engine.AddComponent<Button>(go);
        if (animOut) *animOut = &engine.AddComponent<Animator>(go);
        go.SetActive(shown);
        engine.Activate(go);
        return b;
    }

    HeroOptions options_;
    DataManager* dataManager_ = nullptr;
};

}  // namespace jb::testing
