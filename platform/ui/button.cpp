#include "platform/ui/button.h"

namespace jb {

Color Button::currentColor() const {
    if (!interactable) return disabledColor;
    return press_.pressed ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (interactable)
        press_.Down(e);
    else
        refused_.Down(e);
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Made non-interactable while held: the release lets go without a click.
    if (press_.Up(e, gameObject()) && interactable) onClick.Invoke();
    if (refused_.Up(e, gameObject()) && !interactable) onRefused.Invoke();
}

}  // namespace jb
