// The device map: keys, pad buttons and sticks, mouse and fingers to named
// input actions, without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/controls_mode.h"
#include "platform/window/input_map.h"
#include "vocabulary/input_names.h"

namespace jb {
namespace {

// The repeat flag marks the key-down events that the system sends while a key stays held.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The pad number goes into which. The unplug test sends its removal event with the same number,
// and that is how the mapper knows whose buttons to let go.
SDL_Event PadButton(int pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// SDL stores the value as a signed 16-bit number, so 32767 is a stick pushed fully one way.
SDL_Event PadAxis(int pad, SDL_GameControllerAxis a, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// The values follow the order of InputAction's fields, here and in the two helpers below, so a
// field added or moved there must be matched in all three.
InputAction Press(const char* n) {
    return {InputActionKind::Press, n, {}, 0, 0, {}, 0};
}
InputAction Release(const char* n) {
    return {InputActionKind::Release, n, {}, 0, 0, {}, 0};
}
// The value is where the axis now stands for that source, not a change: letting go of the only
// steering key is reported as 0.
InputAction Axis(const char* n, AxisSource s, float v) {
    return {InputActionKind::Axis, n, s, v, 0, {}, 0};
}

// One row of the keyboard table. The before keys are played first and their actions dropped;
// expected is the full, ordered list that the one tested key must give.
struct KeyCase {
    const char* what;
    std::vector<std::pair<SDL_Scancode, bool>> before;  // keys already pressed or released
    SDL_Scancode key;
    bool down;
    std::vector<InputAction> expected;
};

TEST(WindowInputMap, KeyboardTable) {
    using input::Horizontal, input::Vertical;
    const AxisSource K = AxisSource::Keyboard;
    // The order of actions is part of the check: W gives the Jump press first and then Vertical 1.
    // Opposite keys add up, so A (-1) with the right arrow (+1) gives 0, and letting go of A while
    // D is held gives 1. Where several keys share a button, the first one down presses it and the
    // last one up releases it.
    const std::vector<KeyCase> cases = {
        {"space jumps", {}, SDL_SCANCODE_SPACE, true, {Press(input::Jump)}},
        {"W jumps and steers up",
         {},
         SDL_SCANCODE_W,
         true,
         {Press(input::Jump), Axis(Vertical, K, 1)}},
        {"up jumps and steers up",
         {},
         SDL_SCANCODE_UP,
         true,
         {Press(input::Jump), Axis(Vertical, K, 1)}},
        {"a second jump key adds nothing",
         {{SDL_SCANCODE_SPACE, true}},
         SDL_SCANCODE_UP,
         true,
         {Axis(Vertical, K, 1)}},
        {"jump holds while another jump key is down",
         {{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_W, true}},
         SDL_SCANCODE_SPACE,
         false,
         {}},
        {"last jump key up releases",
         {{SDL_SCANCODE_SPACE, true}},
         SDL_SCANCODE_SPACE,
         false,
         {Release(input::Jump)}},
        {"S crouches and steers down",
         {},
         SDL_SCANCODE_S,
         true,
         {Press(input::Crouch), Axis(Vertical, K, -1)}},
        {"down arrow crouches",
         {},
         SDL_SCANCODE_DOWN,
         true,
         {Press(input::Crouch), Axis(Vertical, K, -1)}},
        {"crouch ends on key up",
         {{SDL_SCANCODE_DOWN, true}},
         SDL_SCANCODE_DOWN,
         false,
         {Release(input::Crouch), Axis(Vertical, K, 0)}},
        {"shift pushes", {}, SDL_SCANCODE_LSHIFT, true, {Press(input::Push)}},
        {"K pushes", {}, SDL_SCANCODE_K, true, {Press(input::Push)}},
        {"J shoots", {}, SDL_SCANCODE_J, true, {Press(input::Shoot)}},
        {"ctrl shoots", {}, SDL_SCANCODE_RCTRL, true, {Press(input::Shoot)}},
        {"D steers right", {}, SDL_SCANCODE_D, true, {Axis(Horizontal, K, 1)}},
        {"left arrow steers left", {}, SDL_SCANCODE_LEFT, true, {Axis(Horizontal, K, -1)}},
        {"left and right cancel",
         {{SDL_SCANCODE_A, true}},
         SDL_SCANCODE_RIGHT,
         true,
         {Axis(Horizontal, K, 0)}},
        {"letting one go steers the other way",
         {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_D, true}},
         SDL_SCANCODE_A,
         false,
         {Axis(Horizontal, K, 1)}},
        {"unmapped key means nothing", {}, SDL_SCANCODE_Q, true, {}},
    };
    InputMapContext ctx;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The mapper remembers which keys are down, so sharing one would carry held keys from row
        // to row.
        InputMapper m;
        for (auto [k, d] : c.before) m.Map(Key(k, d), ctx);
        EXPECT_EQ(m.Map(Key(c.key, c.down), ctx), c.expected);
    }
}

TEST(WindowInputMap, KeyRepeatIsIgnoredAndCrouchStaysHeld) {
    InputMapper m;
    InputMapContext ctx;
    Input in;
    // Actions are applied first and read after BeginFrame. The press then counts as GetButtonDown
    // for that one frame only.
    ApplyInputActions(m.Map(Key(SDL_SCANCODE_S, true), ctx), in);
    in.BeginFrame();
    EXPECT_TRUE(in.GetButtonDown(input::Crouch));
    // Repeats yield no actions, so over three more frames the button stays held without a second
    // GetButtonDown.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m.Map(Key(SDL_SCANCODE_S, true, true), ctx).empty());
        in.BeginFrame();
        EXPECT_TRUE(in.GetButton(input::Crouch));
        EXPECT_FALSE(in.GetButtonDown(input::Crouch));
    }
    // No event has touched the axis since the first press, so it must still hold that value.
    EXPECT_FLOAT_EQ(in.GetAxis(input::Vertical), -1);
}

TEST(WindowInputMap, GamepadButtonsSticksAndUnplug) {
    InputMapper m;
    InputMapContext ctx;
    const AxisSource G = AxisSource::Gamepad;
    // None of these buttons is released before the pad is unplugged; the checks at the end rely on
    // all four still being held.
    EXPECT_EQ(m.Map(PadButton(3, SDL_CONTROLLER_BUTTON_A, true), ctx),
              (std::vector{Press(input::Jump)}));
    EXPECT_EQ(m.Map(PadButton(3, SDL_CONTROLLER_BUTTON_B, true), ctx),
              (std::vector{Press(input::Push)}));
    EXPECT_EQ(m.Map(PadButton(3, SDL_CONTROLLER_BUTTON_X, true), ctx),
              (std::vector{Press(input::Shoot)}));
    EXPECT_EQ(m.Map(PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), ctx),
              (std::vector{Press(input::Crouch), Axis(input::Vertical, G, -1)}));
    EXPECT_EQ(m.lastUse(), DeviceUse::Gamepad);
    // Stick: dead zone, then y up is positive.
    EXPECT_TRUE(m.Map(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000), ctx).empty());
    // 3000 of 32767 fell inside the dead zone and gave nothing, while a full push gives exactly 1.
    EXPECT_EQ(m.Map(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767), ctx),
              (std::vector{Axis(input::Horizontal, G, 1)}));
    // Unplugged: everything it held lets go.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 3;
    auto out = m.Map(gone, ctx);
    // Releases are looked up anywhere in the list, so their order is left open. Only CloseGamepad
    // has a fixed place, at the front.
    auto has = [&](const InputAction& a) {
        return std::find(out.begin(), out.end(), a) != out.end();
    };
    for (const char* b : {input::Jump, input::Push, input::Shoot, input::Crouch})
        EXPECT_TRUE(has(Release(b))) << b;
    // Horizontal was held by the stick and Vertical by the d-pad, so both must return to 0.
    EXPECT_TRUE(has(Axis(input::Horizontal, G, 0)));
    EXPECT_TRUE(has(Axis(input::Vertical, G, 0)));
    EXPECT_EQ(out.front().kind, InputActionKind::CloseGamepad);
}

TEST(WindowInputMap, FingersGetDistinctPointersAndMouseFiresOutsideUi) {
    InputMapper m;
    InputMapContext ctx;
    // The window is twice the logical 1280 by 720, so window x 400 is logical 200 and 2400 is
    // logical 1200. overUi is asked in logical coordinates, where 1000 is the border between play
    // and buttons.
    ctx.view = ComputeLetterbox(2560, 1440, {1280, 720});  // scale 2
    ctx.windowWidth = 2560, ctx.windowHeight = 1440;
    ctx.overUi = [](Vector2 p) { return p.x > 1000; };  // buttons on the right
    // SDL gives finger positions as fractions of the window from 0 to 1, which is why the context
    // needs the window's size.
    auto finger = [](Uint32 type, long long id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    };
    auto a = m.Map(finger(SDL_FINGERDOWN, 77, 0.1f, 0.8f), ctx);  // joystick thumb
    auto b = m.Map(finger(SDL_FINGERDOWN, 78, 0.9f, 0.8f), ctx);  // button thumb
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(a[0].pointer, b[0].pointer);
    EXPECT_NE(a[0].pointer, InputMapper::kMousePointer);
    // Screen positions come out in logical units: 0.1 of 2560 is 256, halved by the scale to 128,
    // and 0.8 of 1440 is 1152, halved to 576.
    EXPECT_NEAR(a[0].screen.x, 128, 0.01);
    EXPECT_NEAR(a[0].screen.y, 576, 0.01);
    // Finger 78 is still down, so the release must find its pointer by finger id to match the
    // press it ends.
    auto up = m.Map(finger(SDL_FINGERUP, 77, 0.1f, 0.8f), ctx);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, InputActionKind::PointerUp);
    EXPECT_EQ(up[0].pointer, a[0].pointer);
    EXPECT_EQ(m.lastUse(), DeviceUse::Touch);

    // The clicks share the mapper, so each release ends the press that came before it.
    auto click = [&](int x, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = 100;
        return m.Map(e, ctx);
    };
    // Away from the buttons a left click does two jobs: it moves the pointer and it fires. Over a
    // button only the pointer action is sent, so pressing a button does not also shoot.
    auto world = click(400, true);  // logical x 200: not UI
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0].kind, InputActionKind::PointerDown);
    EXPECT_EQ(world[0].pointer, InputMapper::kMousePointer);
    EXPECT_EQ(world[1], Press(input::Fire1));
    EXPECT_EQ(click(400, false).back(), Release(input::Fire1));
    auto onUi = click(2400, true);  // logical x 1200: a button
    ASSERT_EQ(onUi.size(), 1u);
    EXPECT_EQ(onUi[0].kind, InputActionKind::PointerDown);
}

TEST(WindowInputMap, AnyKeyPressSaysTheKeyboardIsInUse) {
    InputMapper m;
    InputMapContext ctx;
    // Escape has no action of its own, so the list is empty, yet the key must still be noted as
    // keyboard use.
    EXPECT_TRUE(m.Map(Key(SDL_SCANCODE_ESCAPE, true), ctx).empty());
    EXPECT_EQ(m.lastUse(), DeviceUse::Keyboard) << "Escape opens menus from the keyboard";
}

TEST(WindowInputMap, ControlsShowTheKeyLookUntilATouch) {
    // A start shows the key look unless the player last played by touch.
    EXPECT_TRUE(ControlsMode().hidden()) << "no joystick over the play before any input";
    EXPECT_FALSE(ControlsMode(true).hidden());
    for (DeviceUse device : {DeviceUse::Keyboard, DeviceUse::Gamepad}) {
        // Starts from the touch look, so hidden() can only turn true through Note.
        ControlsMode c(true);
        c.Note(device);
        EXPECT_TRUE(c.hidden());
        // Keyboard and gamepad both hide the touch controls; pad() is what tells them apart.
        EXPECT_EQ(c.pad(), device == DeviceUse::Gamepad);
        for (DeviceUse idle : {DeviceUse::None, DeviceUse::Mouse}) {
            c.Note(idle);
            EXPECT_TRUE(c.hidden()) << "a click on a menu or an idle event keeps the key look";
        }
        c.Note(DeviceUse::Touch);
        EXPECT_FALSE(c.hidden());
        // The mouse was tried above with the controls hidden and is tried here with them shown, so
        // it must keep either state and not force one.
        c.Note(DeviceUse::Mouse);
        EXPECT_FALSE(c.hidden()) << "the mouse changes no look";
    }
    // The mapper's half of the rule: it has to report a click as Mouse and not as Touch or
    // Keyboard, or Note could not leave the look alone.
    InputMapper m;
    InputMapContext ctx;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    m.Map(click, ctx);
    EXPECT_EQ(m.lastUse(), DeviceUse::Mouse);
}

}  // namespace
}  // namespace jb
