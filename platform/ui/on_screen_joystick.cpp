/*
 * Turns one pointer, or a scripted deflection, into a stick position. Take starts a hold and fixes
 * the base, Track derives knob and input from a screen point, and Release ends the hold. Fixed
 * sticks start from OnPointerDown, floating ones from the pointer scan in Update, which then
 * follows the held pointer.
 */
#include "platform/ui/on_screen_joystick.h"

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/input_names.h"

namespace jb {
namespace {

const PointerState* FindPointer(const Input& in, int id) {
    for (const PointerState& p : in.pointers())
        if (p.id == id) return &p;
    return nullptr;
}

bool IsWithin(const GameObject* hit, const GameObject& self) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &self) return true;
    return false;
}

}  // namespace

Vector2 OnScreenJoystick::RestCenter() const {
    auto* rect = GetComponent<UiRect>();
    return rect ? rect->ScreenRect().center() : Vector2{};
}

Vector2 OnScreenJoystick::baseCenter() const {
    return held_ ? base_ : RestCenter();
}

// A floating joystick's area lies under other controls; those keep their presses.
bool OnScreenJoystick::OwnsPoint(Vector2 screen) const {
    auto* rect = GetComponent<UiRect>();
    if (!rect || !rect->Contains(screen)) return false;
    return !engine().uiHitTest || IsWithin(engine().uiHitTest(screen), gameObject());
}

void OnScreenJoystick::Take(int pointer, Vector2 base) {
    held_ = true;
    pointer_ = pointer;
    base_ = base;
    handle_ = base;
    input_ = {};
}

void OnScreenJoystick::Track(Vector2 screen) {
    float r = radius > 0 ? radius : 1;
    Vector2 d = screen - base_;
    Vector2 n{d.x / r, -d.y / r};  // screen y grows down, the axis grows up
    float m = n.magnitude();
    // With radius 75 and a pointer 150 pixels right of the base, m is 2: n shrinks to (1, 0) and d
    // to 75 pixels.
    if (m > 1) {
        n = n / m;
        d = d / m;
    }
    handle_ = base_ + d;
    // The dead zone silences only the input; the knob still follows the pointer.
    input_ = m < deadZone ? Vector2{} : n;
}

void OnScreenJoystick::Release() {
    held_ = false;
    input_ = {};
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
    if (mode != JoystickMode::Fixed || held_) return;
    Take(e.pointerId, RestCenter());
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Release();
}

void OnScreenJoystick::OnDisable() {
    if (held_) Release();
}

void OnScreenJoystick::HoldAt(Vector2 deflection) {
    if (deflection.sqrMagnitude() == 0) {
        if (held_) Release();
        return;
    }
    // Take must come first, because Track measures from the base_ it sets; y is negated here since
    // Track negates it again.
    Take(kScriptPointer, RestCenter());
    Track(base_ + Vector2{deflection.x, -deflection.y} * (radius > 0 ? radius : 1));
}

void OnScreenJoystick::Update() {
    // A scripted hold has no real pointer behind it, so the lookup below would release it at once.
    if (held_ && pointer_ == kScriptPointer) return;
    if (mode == JoystickMode::Floating && !held_) {
        for (const PointerState& p : input().pointers())
            if (p.down && p.held && OwnsPoint(p.screen)) {
                Take(p.id, p.screen);
                break;
            }
    }
    if (!held_) return;
    const PointerState* p = FindPointer(input(), pointer_);
    // A pointer that has vanished from the list counts as let go, even if OnPointerUp never came.
    if (!p || !p->held) {
        Release();
        return;
    }
    Track(p->screen);
}

}  // namespace jb
