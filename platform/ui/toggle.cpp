/*
 * Flips a boolean when press_ reports a click, and notifies listeners of changes made through
 * setIsOn.
 */
#include "platform/ui/toggle.h"

namespace jb {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerDown(const PointerEventData& e) {
    if (interactable) press_.Down(e);
}

void Toggle::OnPointerUp(const PointerEventData& e) {
    // Up runs first, so the press is cleared even if interactable went off meanwhile.
    if (press_.Up(e, gameObject()) && interactable) setIsOn(!isOn_);
}

}  // namespace jb
