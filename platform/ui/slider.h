#pragma once
// A horizontal UI slider. The value always lies within [minValue, maxValue]
// (whole numbers when asked); a pointer that presses it drags the value to
// where it is across the rect until released.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace jb {

class ComponentRegistry;
class UiRect;
void RegisterUiComponents(ComponentRegistry& registry);

class Slider final : public Component {
public:
    bool interactable = true;
    bool navigable = true;  // reached by keyboard and gamepad focus
    Event onValueChanged;   // the float
    // A bar: this rect is stretched from the left edge to the value, and the slider
    // draws only its track behind it (plus the handle when it can be dragged).
    Ref<UiRect> fillRect;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); notifies when the value changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool isDragging() const { return dragging_; }

    // The knob of a slider drawn in `r` is a square this high; its centre runs between the
    // track's ends inset by half of it, so at 0 and 100 % it still sits on the track.
    static float KnobSize(const Rect& r) { return r.height * 0.6f; }
    static float KnobCentreX(const Rect& r, float normalized);
    // The normalized value whose knob centre lies under screenX: a drag keeps the knob
    // under the pointer.
    static float NormalizedAt(const Rect& r, float screenX);

    void Awake() override;  // the scene's value is kept in range too
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override { dragging_ = false; }

private:
    friend void RegisterUiComponents(ComponentRegistry& registry);
    float Constrain(float v) const;
    void DragTo(float screenX);
    void SyncFill();

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    bool dragging_ = false;
    int pointer_ = 0;
};

}  // namespace jb
