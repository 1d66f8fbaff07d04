#pragma once
// A UI button: onClick fires when a pointer that pressed it is released over
// it. A button that is not interactable ignores presses and shows its
// disabled colour. The renderer tints the object's Image with currentColor().
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/color.h"
#include "platform/ui/press.h"

namespace jb {

class Button final : public Component {
public:
    bool interactable = true;
    bool navigable = true;      // reached by keyboard and gamepad focus; off for in-game controls
    bool cancel = false;        // clicked by Cancel (Escape, pad B) while it is on screen
    bool defaultFocus = false;  // its panel's main button: the focus when the panel opens
    bool focusWhenOff = false;  // focus reaches it while not interactable, beside the reason why
    bool stayInRow = false;     // left and right from it reach only its row (a table's cells)
    // The input whose key or pad button plays this on-screen control ("Jump"), shown
    // beside it while keys or a pad are in use.
    std::string keyPrompt;
    Event onClick;
    // A press and release on it while not interactable, to say why nothing happened.
    Event onRefused;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return press_.pressed; }
    Color currentColor() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override {
        press_.Cancel();
        refused_.Cancel();
    }

private:
    PressTracker press_;
    PressTracker refused_;
};

}  // namespace jb
