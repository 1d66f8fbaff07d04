#pragma once
// The input model the game reads: named buttons, the virtual axes and the
// pointers. Devices, the on-screen controls and scripts feed it between
// frames; the engine latches what was fed at the start of each frame, so a
// press is "down" for exactly one frame whatever the device.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace jb {

// Who feeds an axis. The axis reads the source with the largest deflection.
enum class AxisSource { Keyboard, Gamepad, Joystick, Script };

struct PointerState {
    int id = 0;
    Vector2 screen;     // window pixels of the logical screen
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
    bool held = false;
};

class Input {
public:
    // --- fed by devices and scripts ---
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    void SetAxis(const std::string& axis, AxisSource source, float value);
    void PointerPress(int id, Vector2 screen);
    void PointerMove(int id, Vector2 screen);
    void PointerRelease(int id, Vector2 screen);
    // Lets go of everything (focus lost, device unplugged).
    void ReleaseAll();
    // A new screen: what is held now stays held (Right held through a door keeps the hero
    // running), but it brings no fresh press, and its release is no event either (a key
    // held while falling must not press the Game Over screen's button).
    void CarryHeldOver();

    // Called by the engine at the start of every frame.
    void BeginFrame();

    // --- read by the game ---
    bool GetButtonDown(std::string_view name) const;  // went down this frame
    bool GetButton(std::string_view name) const;      // held
    bool GetButtonUp(std::string_view name) const;    // released this frame
    float GetAxis(std::string_view axis) const;       // -1..1
    float GetAxisFrom(std::string_view axis, AxisSource source) const;

    // The first pointer that is held or changed this frame, or none.
    const PointerState* primaryPointer() const;
    const std::vector<PointerState>& pointers() const { return pointers_; }
    // Pointer presses and releases of this frame in the order they came.
    struct PointerEvent {
        int id;
        Vector2 screen;
        bool down;
    };
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

    // Held buttons, for state dumps.
    std::vector<std::string> heldButtons() const;

private:
    struct Button {
        int pendingDowns = 0, pendingUps = 0;
        bool held = false;       // fed state
        bool frameHeld = false;  // latched
        bool frameDown = false, frameUp = false;
        bool carried = false;  // held since before the screen; its release is no event
    };
    struct Axis {
        float value = 0;
    };
    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, std::map<AxisSource, Axis>, std::less<>> axes_;
    std::vector<PointerEvent> pendingEvents_;
    std::vector<PointerEvent> frameEvents_;
    std::map<int, Vector2> pointerPos_;
    std::map<int, bool> pointerHeld_;
    std::vector<PointerState> pointers_;
};

}  // namespace jb
