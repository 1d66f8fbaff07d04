/*
 * Turns SDL events into input actions, and ApplyInputActions feeds such actions to the input
 * model. Map sends each event to a handler that first updates the remembered keys, pad buttons,
 * sticks or fingers, then derives buttons through the shared holder and axes by recomputing them
 * from that state. Only differences are emitted, so the remembered state must match what was
 * already sent. ReleaseAll clears it and returns the actions that bring the model back to rest.
 */
#include "platform/window/input_map.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "vocabulary/input_names.h"

namespace jb {
namespace {

// The buttons a bound action presses (left and right only steer).
const char* PressedButton(BindAction a) {
    return a == BindAction::Left || a == BindAction::Right ? nullptr : BindActionName(a);
}

// Sint16 reaches -32768, which divides to slightly below -1, hence the clamp. With a dead zone of
// 0.2, for example, a deflection of 0.6 would give (0.6 - 0.2) / 0.8 = 0.5, and copysign puts the
// direction back.
float StickValue(Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    float m = std::fabs(v);
    if (m < InputMapper::kStickDeadZone) return 0;
    // Rescaled past the dead zone so the stick still reaches full deflection smoothly.
    return std::copysign((m - InputMapper::kStickDeadZone) / (1 - InputMapper::kStickDeadZone), v);
}

}  // namespace

// Actions run in list order, so a release followed by a press of the same button arrives as two
// separate changes.
void ApplyInputActions(const std::vector<InputAction>& actions, Input& in) {
    for (const InputAction& a : actions) switch (a.kind) {
            case InputActionKind::Press:
                in.PressButton(a.name);
                break;
            case InputActionKind::Release:
                in.ReleaseButton(a.name);
                break;
            case InputActionKind::Axis:
                in.SetAxis(a.name, a.source, a.value);
                break;
            case InputActionKind::PointerDown:
                in.PointerPress(a.pointer, a.screen);
                break;
            case InputActionKind::PointerMove:
                in.PointerMove(a.pointer, a.screen);
                break;
            case InputActionKind::PointerUp:
                in.PointerRelease(a.pointer, a.screen);
                break;
            case InputActionKind::OpenGamepad:
            case InputActionKind::CloseGamepad:
                break;
        }
}

const InputBindings& InputMapper::bindings() const {
    // One shared set of defaults, built without a preferences store on the first call and used
    // while no bindings are attached.
    static const InputBindings defaults;
    return bindings_ ? *bindings_ : defaults;
}

// Remembers the last value sent per axis and source and emits only changes. Sending 1, 1, 0 yields
// two actions, for the first 1 and for the 0. An axis that was never sent counts as centred, so a
// first 0 is dropped.
void InputMapper::SetAxis(const char* axis, AxisSource s, float v, std::vector<InputAction>& out) {
    // Compared as text, because equal names may sit at different addresses.
    int index = axis == std::string_view(input::Horizontal) ? 0 : 1;
    auto key = std::make_pair(index, static_cast<int>(s));
    auto it = axisValue_.find(key);
    if (it != axisValue_.end() && it->second == v) return;
    if (it == axisValue_.end() && v == 0) return;
    axisValue_[key] = v;
    out.push_back({InputActionKind::Axis, axis, s, v, 0, {}, 0});
}

// Works from the whole set of held keys rather than the latest event, so letting go of one of two
// keys for a direction keeps steering. With Left and Right both down, 1 - 1 gives 0.
void InputMapper::UpdateKeyAxes(std::vector<InputAction>& out) {
    auto down = [&](BindAction a) {
        for (int code : keys_)
            if (bindings().KeyBound(a, code)) return true;
        return false;
    };
    // Up steers only from the arrow-like jump keys, so Space stays a plain jump.
    bool up = false;
    // Up or W must still be bound to Jump to count, so rebinding either of them also takes it off
    // the vertical axis.
    for (int code : keys_)
        up |= (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_W) &&
              bindings().KeyBound(BindAction::Jump, code);
    float h = (down(BindAction::Right) ? 1.f : 0.f) - (down(BindAction::Left) ? 1.f : 0.f);
    float v = (up ? 1.f : 0.f) - (down(BindAction::Crouch) ? 1.f : 0.f);
    SetAxis(input::Horizontal, AxisSource::Keyboard, h, out);
    SetAxis(input::Vertical, AxisSource::Keyboard, v, out);
}

void InputMapper::UpdatePadAxes(std::vector<InputAction>& out) {
    // All pads share the gamepad source: the one deflected most wins, d-pad over stick.
    Vector2 best;
    // The comparison is strict, so on a tie the first value considered stays. D-pads go first at
    // full deflection and a stick cannot exceed 1: d-pad left with a stick at 0.6 to the right
    // gives -1. x and y are chosen separately and may come from different pads.
    auto consider = [&](Vector2 v) {
        if (std::fabs(v.x) > std::fabs(best.x)) best.x = v.x;
        if (std::fabs(v.y) > std::fabs(best.y)) best.y = v.y;
    };
    for (const auto& entry : padButtons_) {
        const auto& buttons = entry.second;
        auto has = [&buttons](SDL_GameControllerButton b) { return buttons.count(b) > 0; };
        consider({(has(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.f : 0.f) -
                      (has(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.f : 0.f),
                  (has(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.f : 0.f) -
                      (has(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.f : 0.f)});
    }
    for (const auto& [pad, stick] : padStick_) consider(stick);
    SetAxis(input::Horizontal, AxisSource::Gamepad, best.x, out);
    SetAxis(input::Vertical, AxisSource::Gamepad, best.y, out);
}

// Gives the small pointer id for an SDL finger, or -1 for an unknown finger when not creating.
// With fingers on ids 1 and 2, lifting the first frees 1 for the next touch.
int InputMapper::FingerPointer(long long finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Lowest free id, so ids stay small and a lifted finger's id comes back.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, p] : fingers_) taken |= p == id;
        // Leaves before the loop's increment, which would otherwise step past the free id.
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

DeviceUse InputMapper::MapKey(const SDL_Event& e, std::vector<InputAction>& out) {
    // Auto-repeat changes nothing that is held, and counting it would keep marking the keyboard as
    // the device in use.
    if (e.key.repeat) return DeviceUse::None;
    bool down = e.type == SDL_KEYDOWN;
    int code = e.key.keysym.scancode;
    if (down)
        keys_.insert(code);
    else
        keys_.erase(code);
    // The source names the physical key, so two keys bound to one action count as separate holders
    // of its button.
    std::string source = "key:" + std::to_string(code);
    if (down) {
        for (BindAction a : kBindActions)
            if (const char* b = PressedButton(a); b && bindings().KeyBound(a, code))
                held_.Hold(b, source, true, out);
    } else {
        held_.ReleaseSource(source, out);  // even if the key was rebound while held
    }
    UpdateKeyAxes(out);
    // Any key pressed means the keyboard is in use (Escape, the menu keys too).
    return down || !out.empty() ? DeviceUse::Keyboard : DeviceUse::None;
}

DeviceUse InputMapper::MapPadButton(const SDL_Event& e, std::vector<InputAction>& out) {
    bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    int pad = e.cbutton.which;
    if (down)
        padButtons_[pad].insert(e.cbutton.button);
    else
        padButtons_[pad].erase(e.cbutton.button);
    // Pad and button both go into the source, as in "pad:0:1", so a release affects just that
    // button and an unplugged pad can be dropped by its prefix.
    std::string source = "pad:" + std::to_string(pad) + ":" + std::to_string(e.cbutton.button);
    if (down) {
        for (BindAction a : kBindActions)
            if (bindings().PadBound(a, e.cbutton.button))
                held_.Hold(BindActionName(a), source, true, out);
    } else {
        held_.ReleaseSource(source, out);
    }
    UpdatePadAxes(out);
    return DeviceUse::Gamepad;
}

DeviceUse InputMapper::MapPadStick(const SDL_Event& e, std::vector<InputAction>& out) {
    int pad = e.caxis.which;
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        padStick_[pad].x = StickValue(e.caxis.value);
    else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        padStick_[pad].y = -StickValue(e.caxis.value);  // SDL's y grows downwards
    else
        return DeviceUse::None;
    UpdatePadAxes(out);
    // Movement that leaves the resulting axes unchanged, such as drift inside the dead zone, does
    // not count as using the pad.
    return out.empty() ? DeviceUse::None : DeviceUse::Gamepad;
}

DeviceUse InputMapper::MapMouseButton(const SDL_Event& e, const InputMapContext& ctx,
                                      std::vector<InputAction>& out) {
    // Touches arrive as fingers too; the mouse copies SDL makes of them are skipped.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        return DeviceUse::None;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    Vector2 p =
        ctx.view.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    if (down) {
        mouseDown_ = true;
        out.push_back({InputActionKind::PointerDown, {}, {}, 0, kMousePointer, p});
        // The pointer press is sent either way, but Fire1 is held only when the point is off the
        // UI. Without an overUi callback the whole picture counts as game.
        if (!ctx.overUi || !ctx.overUi(p)) held_.Hold(input::Fire1, "mouse", true, out);
    } else if (mouseDown_) {
        mouseDown_ = false;
        out.push_back({InputActionKind::PointerUp, {}, {}, 0, kMousePointer, p});
        held_.Hold(input::Fire1, "mouse", false, out);
    }
    return DeviceUse::Mouse;
}

DeviceUse InputMapper::MapFinger(const SDL_Event& e, const InputMapContext& ctx,
                                 std::vector<InputAction>& out) {
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1280 becomes
    // 640 before the letterbox mapping.
    Vector2 w{e.tfinger.x * static_cast<float>(ctx.windowWidth),
              e.tfinger.y * static_cast<float>(ctx.windowHeight)};
    Vector2 p = ctx.view.WindowToLogical(w);
    long long finger = static_cast<long long>(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        int id = FingerPointer(finger, true);
        out.push_back({InputActionKind::PointerDown, {}, {}, 0, id, p});
        return DeviceUse::Touch;
    } else {
        int id = FingerPointer(finger, false);
        // Moves and lifts of a finger with no id are ignored, which covers fingers still down
        // after ReleaseAll.
        if (id < 0) return DeviceUse::None;
        bool up = e.type == SDL_FINGERUP;
        out.push_back(
            {up ? InputActionKind::PointerUp : InputActionKind::PointerMove, {}, {}, 0, id, p});
        // The id is freed only after the PointerUp carrying it has been queued.
        if (up) fingers_.erase(finger);
    }
    return DeviceUse::None;
}

std::vector<InputAction> InputMapper::Map(const SDL_Event& e, const InputMapContext& ctx) {
    std::vector<InputAction> out;
    DeviceUse use = DeviceUse::None;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            use = MapKey(e, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            use = MapPadButton(e, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            use = MapPadStick(e, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            out.push_back(
                {InputActionKind::OpenGamepad, {}, AxisSource::Gamepad, 0, 0, {}, e.cdevice.which});
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // On removal SDL gives the instance id, the same number button and axis events carry,
            // so it matches the keys of the pad maps.
            int pad = e.cdevice.which;
            out.push_back({InputActionKind::CloseGamepad, {}, AxisSource::Gamepad, 0, 0, {}, pad});
            // The closing colon keeps pad 1 from matching the sources of pad 10.
            held_.DropSourcesWithPrefix("pad:" + std::to_string(pad) + ":", out);
            padButtons_.erase(pad);
            padStick_.erase(pad);
            // Must follow the erasures, so a stick or d-pad held while unplugging stops steering.
            UpdatePadAxes(out);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            use = MapMouseButton(e, ctx, out);
            break;
        case SDL_MOUSEMOTION: {
            // Motion is passed on only during a drag; hovering produces no actions.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Vector2 p = ctx.view.WindowToLogical(
                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            out.push_back({InputActionKind::PointerMove, {}, {}, 0, kMousePointer, p});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            use = MapFinger(e, ctx, out);
            break;
        default:
            break;
    }
    // Events that show no real use leave the last device standing.
    if (use != DeviceUse::None) lastUse_ = use;
    return out;
}

// The state is emptied before the axes are recomputed, so every axis that was off centre gets a 0.
// The values SetAxis remembers must survive until then, or it would see no change to send.
std::vector<InputAction> InputMapper::ReleaseAll() {
    std::vector<InputAction> out;
    held_.ReleaseAll(out);
    keys_.clear();
    for (auto& [pad, buttons] : padButtons_) buttons.clear();
    for (auto& [pad, stick] : padStick_) stick = {};
    UpdateKeyAxes(out);
    UpdatePadAxes(out);
    // Lifts every finger at a default position, as no event supplies one here.
    for (const auto& [finger, id] : fingers_)
        out.push_back({InputActionKind::PointerUp, {}, {}, 0, id, {}});
    fingers_.clear();
    if (mouseDown_) out.push_back({InputActionKind::PointerUp, {}, {}, 0, kMousePointer, {}});
    mouseDown_ = false;
    return out;
}

}  // namespace jb
