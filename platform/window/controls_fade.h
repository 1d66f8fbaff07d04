#pragma once
// The on-screen controls step back while a gamepad plays and come back at the
// next touch or click. Keys change nothing: a keyboard player may still tap.
#include "platform/window/input_action.h"

namespace jb {

class ControlsFade {
public:
    static constexpr float kFadedAlpha = 0.25f;

    void Note(DeviceUse use) {
        if (use == DeviceUse::Gamepad) faded_ = true;
        if (use == DeviceUse::Pointer) faded_ = false;
    }
    bool faded() const { return faded_; }
    float alpha() const { return faded_ ? kFadedAlpha : 1.f; }

private:
    bool faded_ = false;
};

}  // namespace jb
