/*
 * Runs one shake at a time on the virtual camera's amplitudeGain. ShakeCamera sets the starting
 * amplitude and both timers, then Update lowers the amplitude each frame until the timer is spent.
 * Other code reaches the live component through Instance, which Awake claims and OnDestroy gives
 * up.
 */
#include "camera/camera_shake.h"

#include "platform/core/time.h"
#include "platform/looks/virtual_camera.h"
#include "platform/math/mathf.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void CameraShake::Awake() {
    Instance = this;
    if (auto* own = GetComponent<VirtualCamera>()) virtualCamera = own;
}

void CameraShake::OnDestroy() {
    // A newer component may have claimed Instance already, and clearing it then would drop the
    // live one.
    if (Instance == this) Instance.reset();
}

void CameraShake::ShakeCamera(float intensity, float time) {
    // Read afresh for each shake, so a changed setting applies from the next one.
    multiplier = prefs().GetInt(prefs::CSMultiplier, prefs::defaults::CSMultiplier);
    startingIntensity = static_cast<float>(multiplier) * intensity;
    if (time <= 0) {
        // Nothing would ever fade a zero-length shake out; treat it as none.
        startingIntensity = 0;
        time = 0;
    }
    if (virtualCamera) virtualCamera->amplitudeGain = startingIntensity;
    shakeTimerTotal = time;
    shakeTimer = time;
}

void CameraShake::Update() {
    if (shakeTimer <= 0) return;
    shakeTimer -= time().deltaTime();
    // With start 8 and total 0.3, at 0.15 left t is 0.5 and the amplitude 4. The last step takes
    // the timer to 0 or below, and the clamp makes it end at exactly 0.
    const float t = mathf::Clamp01(1 - shakeTimer / shakeTimerTotal);
    if (virtualCamera) virtualCamera->amplitudeGain = mathf::Lerp(startingIntensity, 0, t);
}

void CameraShake::Register(ComponentRegistry& r) {
    r.Add<CameraShake>("CameraShake")
        .Field("virtualCamera", &CameraShake::virtualCamera)
        .Field("shakeTimer", &CameraShake::shakeTimer)
        .Field("shakeTimerTotal", &CameraShake::shakeTimerTotal)
        .Field("startingIntensity", &CameraShake::startingIntensity)
        .Field("multiplier", &CameraShake::multiplier);
}

}  // namespace jb
