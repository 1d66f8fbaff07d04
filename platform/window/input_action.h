#pragma once
// What a device event means for the game's input model, before it is fed.
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace jb {

enum class InputActionKind {
    Press,
    Release,
    Axis,
    PointerDown,
    PointerMove,
    PointerUp,
    OpenGamepad,   // device: SDL joystick device index
    CloseGamepad,  // device: SDL instance id
};

// Which kind of device the player is using, for the on-screen controls' fade.
enum class DeviceUse { None, Keyboard, Gamepad, Touch, Mouse };

struct InputAction {
    InputActionKind kind = InputActionKind::Press;
    std::string name;  // button or axis
    AxisSource source = AxisSource::Keyboard;
    float value = 0;
    int pointer = 0;
    Vector2 screen;  // logical screen pixels
    int device = 0;
    bool operator==(const InputAction&) const = default;
};

// Feeds the actions into the input model (device open/close are the window's).
void ApplyInputActions(const std::vector<InputAction>& actions, Input& input);

}  // namespace jb
