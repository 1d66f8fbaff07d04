#pragma once
// The press-then-release-over-it rule buttons and toggles share: a click is a
// release, by the pointer that pressed, over the object (or something inside
// it); releasing elsewhere only lets go.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_event.h"

namespace jb {

struct PressTracker {
    int pointer = 0;
    bool pressed = false;

    void Down(const PointerEventData& e) {
        if (pressed) return;  // a second finger does not take over
        pressed = true;
        pointer = e.pointerId;
    }
    // True for a click.
    bool Up(const PointerEventData& e, const GameObject& self) {
        if (!pressed || e.pointerId != pointer) return false;
        pressed = false;
        for (const Transform* t = e.pressTarget ? &e.pressTarget->transform() : nullptr; t;
             t = t->parent())
            if (&t->gameObject() == &self) return true;
        return false;
    }
    void Cancel() { pressed = false; }
};

}  // namespace jb
