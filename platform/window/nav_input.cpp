/*
 * Turns SDL key, pad button and left stick events into menu presses and releases. Each physical
 * input gets its own source string, and held_ keeps the state by button and source between calls,
 * so a release has to build the same string its press did. Map must therefore see both the down
 * and the up events. The two tables also decide which presses KeepMenuKeysForTheMenu takes out of
 * the game's actions.
 */
#include "platform/window/nav_input.h"

#include <SDL.h>

#include <algorithm>

#include "vocabulary/input_names.h"

namespace jb {
namespace {

struct KeyNav {
    SDL_Scancode key;
    const char* button;
};

constexpr KeyNav kKeys[] = {
    {SDL_SCANCODE_UP, input::UiUp},       {SDL_SCANCODE_DOWN, input::UiDown},
    {SDL_SCANCODE_LEFT, input::UiLeft},   {SDL_SCANCODE_RIGHT, input::UiRight},
    {SDL_SCANCODE_RETURN, input::Submit}, {SDL_SCANCODE_KP_ENTER, input::Submit},
    {SDL_SCANCODE_SPACE, input::Submit},  {SDL_SCANCODE_ESCAPE, input::Cancel},
};

struct PadNav {
    SDL_GameControllerButton button;
    const char* name;
};

constexpr PadNav kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, input::UiUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, input::UiDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, input::UiLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, input::UiRight},
    {SDL_CONTROLLER_BUTTON_A, input::Submit},
    {SDL_CONTROLLER_BUTTON_B, input::Cancel},
};

}  // namespace

// Each direction reads its half of an axis as a positive push, and between the two thresholds
// nothing changes. With x at 0.6 UiRight is pressed, at 0.4 it stays held, at 0.29 it is let go. A
// diagonal such as 0.7, 0.7 holds UiRight and UiDown together.
void NavInputMapper::UpdateStick(int pad, std::vector<InputAction>& out) {
    Vector2 s = stick_[pad];
    std::string source = "stick:" + std::to_string(pad) + ":";
    const std::pair<const char*, float> dirs[] = {
        {input::UiUp, -s.y}, {input::UiDown, s.y}, {input::UiLeft, -s.x}, {input::UiRight, s.x}};
    for (auto [button, v] : dirs) {
        bool held = held_.HeldBy(button, source);
        if (!held && v >= kStickPress) held_.Hold(button, source, true, out);
        if (held && v < kStickRelease) held_.Hold(button, source, false, out);
    }
}

std::vector<InputAction> NavInputMapper::Map(const SDL_Event& e) {
    std::vector<InputAction> out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // the navigator repeats held directions itself
            std::string source = "key:" + std::to_string(e.key.keysym.scancode);
            for (const KeyNav& k : kKeys)
                if (k.key == e.key.keysym.scancode)
                    held_.Hold(k.button, source, e.type == SDL_KEYDOWN, out);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string source =
                "pad:" + std::to_string(e.cbutton.which) + ":" + std::to_string(e.cbutton.button);
            for (const PadNav& b : kPadButtons)
                if (b.button == e.cbutton.button)
                    held_.Hold(b.name, source, e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL axes run from -32768 to 32767, so the far negative end falls just below -1 and
            // is clamped.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick_[e.caxis.which].x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick_[e.caxis.which].y = v;
            else
                break;
            UpdateStick(e.caxis.which, out);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            int pad = e.cdevice.which;
            // The closing colon keeps pad 1 from also matching the sources of pad 12.
            held_.DropSourcesWithPrefix("pad:" + std::to_string(pad) + ":", out);
            held_.DropSourcesWithPrefix("stick:" + std::to_string(pad) + ":", out);
            stick_.erase(pad);
            break;
        }
        default:
            break;
    }
    return out;
}

std::vector<InputAction> NavInputMapper::ReleaseAll() {
    std::vector<InputAction> out;
    held_.ReleaseAll(out);
    // Positions go too, so after a refocus an axis that has not moved yet counts as centred.
    stick_.clear();
    return out;
}

void KeepMenuKeysForTheMenu(const SDL_Event& e, bool menuOnScreen,
                            std::vector<InputAction>& gameActions) {
    if (!menuOnScreen) return;
    bool menuKey = false;
    // Only down events qualify, which leaves releases alone; axis actions made of the same key
    // pass as well, since just the Press entries are erased.
    if (e.type == SDL_KEYDOWN)
        menuKey = std::any_of(std::begin(kKeys), std::end(kKeys),
                              [&](const KeyNav& k) { return k.key == e.key.keysym.scancode; });
    else if (e.type == SDL_CONTROLLERBUTTONDOWN)
        menuKey = std::any_of(std::begin(kPadButtons), std::end(kPadButtons),
                              [&](const PadNav& b) { return b.button == e.cbutton.button; });
    if (!menuKey) return;
    std::erase_if(gameActions,
                  [](const InputAction& a) { return a.kind == InputActionKind::Press; });
}

}  // namespace jb
