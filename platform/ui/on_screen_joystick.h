#pragma once
// A touch joystick. Fixed: the base is the object's UiRect centre and a press
// on it takes the pointer. Floating: the UiRect is the activation area and the
// base appears where a pointer lands in it. While held it feeds the virtual
// axes "Horizontal" and "Vertical" (up is positive) and puts them back to 0
// when let go. It follows only its own pointer, so other fingers stay free
// for buttons.
#include "platform/core/component.h"

namespace jb {

enum class JoystickMode { Fixed, Floating };

class OnScreenJoystick : public Component {
public:
    JoystickMode mode = JoystickMode::Fixed;
    float radius = 75;      // logical screen pixels to full deflection
    float deadZone = 0.1f;  // deflection below this share of the radius reads 0

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }  // within the unit circle
    bool isHeld() const { return held_; }
    int pointerId() const { return held_ ? pointer_ : -1; }
    // Screen points for drawing: the base, and the knob kept within the radius.
    Vector2 baseCenter() const;
    Vector2 handlePosition() const { return held_ ? handle_ : baseCenter(); }

    // A script or a recording holds the stick at this deflection as a thumb
    // would (dead zone and unit circle apply); zero lets go.
    void HoldAt(Vector2 deflection);

    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    Vector2 RestCenter() const;
    bool OwnsPoint(Vector2 screen) const;
    void Take(int pointer, Vector2 base);
    void Track(Vector2 screen);
    void Release();

    static constexpr int kScriptPointer = -100;
    bool held_ = false;
    int pointer_ = 0;
    Vector2 base_;
    Vector2 handle_;
    Vector2 input_;
};

}  // namespace jb
