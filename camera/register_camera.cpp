/*
 * Hands the registry to each camera component's own Register in turn.
 */
#include "camera/register_camera.h"

#include "camera/camera_shake.h"
#include "camera/camera_shake_settings.h"

namespace jb {

void RegisterCameraComponents(ComponentRegistry& r) {
    CameraShake::Register(r);
    CameraShakeSettings::Register(r);
}

}  // namespace jb
