#pragma once
// The settings control for the camera-shake strength ("CSMultiplier").
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class CameraShakeSettings : public Component {
public:
    static void Register(ComponentRegistry& r);
    void SetMultiplier(int multiplier);

    CameraShakeSettings();
};

}  // namespace jb
