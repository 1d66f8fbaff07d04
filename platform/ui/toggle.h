#pragma once
// A UI check box: a click flips isOn and sends onValueChanged with the new value.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/press.h"

namespace jb {

class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);

class Toggle final : public Component {
public:
    bool interactable = true;
    bool navigable = true;  // reached by keyboard and gamepad focus
    Event onValueChanged;   // the bool

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // notifies when it changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool isPressed() const { return press_.pressed; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override { press_.Cancel(); }

private:
    friend void RegisterUiComponents(ComponentRegistry& registry);
    bool isOn_ = true;
    PressTracker press_;
};

}  // namespace jb
