#pragma once
// The on-screen controls give way while keys or a gamepad play and come back
// at the next touch. The joystick is then gone; the action buttons show small,
// with the key or pad button that plays them, so the player still sees when
// flight and glide are ready. A start shows the key look unless the player
// last played by touch: a keyboard player never sees a joystick over the play.
// The mouse changes nothing: on a desktop it clicks menus, it does not play.
#include "platform/window/input_action.h"

namespace jb {

class ControlsMode {
public:
    explicit ControlsMode(bool touch = false) : hidden_(!touch) {}
    void Note(DeviceUse use) {
        if (use == DeviceUse::Gamepad || use == DeviceUse::Keyboard)
            hidden_ = true, pad_ = use == DeviceUse::Gamepad;
        if (use == DeviceUse::Touch) hidden_ = false;
    }
    bool hidden() const { return hidden_; }
    // The prompts name pad buttons (else keys).
    bool pad() const { return pad_; }

private:
    bool hidden_ = true;
    bool pad_ = false;
};

}  // namespace jb
