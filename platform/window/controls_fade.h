#pragma once
// The on-screen controls step back while keys or a gamepad play and come back
// at the next touch or click; faint, not gone, so the buttons still show when
// flight and glide are ready.
#include "platform/window/input_action.h"

namespace jb {

class ControlsFade {
public:
    static constexpr float kFadedAlpha = 0.25f;

    void Note(DeviceUse use) {
        if (use == DeviceUse::Gamepad || use == DeviceUse::Keyboard) faded_ = true;
        if (use == DeviceUse::Pointer) faded_ = false;
    }
    bool faded() const { return faded_; }
    float alpha() const { return faded_ ? kFadedAlpha : 1.f; }

private:
    bool faded_ = false;
};

}  // namespace jb
