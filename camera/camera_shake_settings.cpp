#include "camera/camera_shake_settings.h"

#include "platform/scene/registry.h"

#include <cmath>
#include <variant>

#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {

CameraShakeSettings::CameraShakeSettings() {
    // Registered at construction so scene data can bind it. Bound from a dropdown (int) or a slider
    // (float) in the settings scene.
    RegisterMethod("SetMultiplier", [this](const MethodArg& arg) {
        if (const int* i = std::get_if<int>(&arg))
            SetMultiplier(*i);
        else if (const float* f = std::get_if<float>(&arg))
            SetMultiplier(static_cast<int>(std::lround(*f)));
    });
}

void CameraShakeSettings::SetMultiplier(int multiplier) {
    prefs().SetInt(prefs::CSMultiplier, multiplier);
}

void CameraShakeSettings::Register(ComponentRegistry& r) {
    r.Add<CameraShakeSettings>("CameraShakeSettings");
}

}  // namespace jb
