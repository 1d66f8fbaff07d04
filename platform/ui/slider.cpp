/*
 * Holds a number limited by a minimum and a maximum and lets a pointer drag it. New values pass
 * through Constrain, and SyncFill stretches the optional fill rect to match. A press starts a
 * drag, Update carries it on, and DragTo converts the pointer's x into a value.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace jb {

float Slider::Constrain(float v) const {
    // Reversed limits still give a value between them.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = mathf::Clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float c = Constrain(v);
    // An unchanged value stops here, so a drag that stays on one whole step does not notify again.
    if (c == value_) return;
    value_ = c;
    SyncFill();
    onValueChanged.Invoke(c);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    SyncFill();
}

void Slider::SyncFill() {
    UiRect* fill = fillRect.get();
    if (!fill) return;
    fill->anchorMin = {0, 0};
    // With limits 0 and 4, value 3 makes the right anchor 0.75; the zero sizeDelta below adds
    // nothing to that.
    fill->anchorMax = {normalizedValue(), 1};
    fill->pivot = {0, 0.5f};
    fill->anchoredPosition = {0, 0};
    fill->sizeDelta = {0, 0};
}

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
    // setValue skips the fill when the value itself stays, yet moving a limit still changes its
    // share of the range.
    SyncFill();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
    SyncFill();
}

void Slider::setWholeNumbers(bool w) {
    whole_ = w;
    setValue(value_);
}

float Slider::normalizedValue() const {
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t) {
    setValue(mathf::Lerp(min_, max_, t));
}

void Slider::Awake() {
    value_ = Constrain(value_);
    SyncFill();
}

float Slider::KnobCentreX(const Rect& r, float normalized) {
    float knob = KnobSize(r);
    // For a rect 230 wide and 50 high at x = 0, the knob is 30 and the travel 200, so 0.5 puts the
    // centre at 15 + 100 = 115.
    float travel = std::max(0.f, r.width - knob);
    return r.x + std::min(knob, r.width) / 2 + travel * normalized;
}

float Slider::NormalizedAt(const Rect& r, float screenX) {
    float knob = KnobSize(r);
    float travel = r.width - knob;
    float start = r.x + std::min(knob, r.width) / 2;
    // A rect no wider than its knob leaves no travel, so the side of the centre picks 0 or 1 and
    // the division below is not reached.
    if (travel <= 0) return screenX < start ? 0.f : 1.f;
    return mathf::Clamp01((screenX - start) / travel);
}

void Slider::DragTo(float screenX) {
    auto* rect = GetComponent<UiRect>();
    if (!rect) return;
    Rect r = rect->ScreenRect();
    if (r.width <= 0) return;
    setNormalizedValue(NormalizedAt(r, screenX));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!interactable || dragging_) return;
    dragging_ = true;
    pointer_ = e.pointerId;
    // Pointers sent by scripts have no position; the value stays until one moves.
    for (const PointerState& p : input().pointers())
        if (p.id == pointer_) DragTo(p.screen.x);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    if (dragging_ && e.pointerId == pointer_) dragging_ = false;
}

void Slider::Update() {
    if (!dragging_) return;
    // Switching interactable off in mid-drag ends the drag; the value stays where it was.
    if (!interactable) {
        dragging_ = false;
        return;
    }
    for (const PointerState& p : input().pointers())
        if (p.id == pointer_ && p.held) DragTo(p.screen.x);
}

}  // namespace jb
