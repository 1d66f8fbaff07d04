#pragma once
// The scene's camera-shake service: sets the virtual camera's noise amplitude
// and lets it fall linearly to 0 over the shake's duration (scaled time). A new
// shake replaces the current one. Strength is scaled by "CSMultiplier".
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class VirtualCamera;

class CameraShake : public Component {
public:
    static void Register(ComponentRegistry& r);
    // The current service; reads null once its scene is gone.
    static inline Ref<CameraShake> Instance;

    Ref<VirtualCamera> virtualCamera;
    float shakeTimer = 0;
    float shakeTimerTotal = 0;
    float startingIntensity = 0;
    int multiplier = 0;

    // time > 0.
    void ShakeCamera(float intensity, float time);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace jb
