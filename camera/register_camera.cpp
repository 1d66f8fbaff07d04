#include "camera/register_camera.h"

#include "camera/camera_shake.h"
#include "camera/camera_shake_settings.h"
#include "platform/looks/virtual_camera.h"

namespace jb {

void RegisterCameraComponents(ComponentRegistry& r) {
    r.Add<CameraShake>("CameraShake")
        .Field("virtualCamera", &CameraShake::virtualCamera)
        .Field("shakeTimer", &CameraShake::shakeTimer)
        .Field("shakeTimerTotal", &CameraShake::shakeTimerTotal)
        .Field("startingIntensity", &CameraShake::startingIntensity)
        .Field("multiplier", &CameraShake::multiplier);
    r.Add<CameraShakeSettings>("CameraShakeSettings");
}

}  // namespace jb
