#pragma once
// The settings control for the camera-shake strength ("CSMultiplier").
#include "platform/core/component.h"

namespace jb {

class CameraShakeSettings : public Component {
public:
    void SetMultiplier(int multiplier);

    CameraShakeSettings();
};

}  // namespace jb
