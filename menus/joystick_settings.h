#pragma once
// A two-state toggle of the settings screen: the floating or fixed joystick,
// or (isJoystick false) the in-game help on or off. Remembered in "Joystick"
// or "Help": 2 on, 1 off.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class ComponentRegistry;
class JoystickSettings : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> on;
    Ref<GameObject> off;
    bool isJoystick = true;

    JoystickSettings();
    void Start() override;

    void SetFloatingJoystick(bool activate);
    void SetHelpText(bool activate);

private:
    void Show(bool isOn);
};

}  // namespace jb
