/*
 * Converts between logical screen pixels and world units from the camera's position and its
 * snapped half height. The mapping is rebuilt on each call, so a moved camera or resized screen
 * counts at once.
 */
#include "platform/looks/camera.h"

#include "platform/core/engine.h"
#include "platform/looks/screen.h"

namespace jb {

float Camera::aspect() const {
    Vector2 s = ScreenSize(engine());
    return s.x / s.y;
}

Vector2 Camera::halfExtents() const {
    float half = SnappedHalfHeight(orthographicSize, ScreenSize(engine()).y);
    return {half * aspect(), half};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    return screenMapping().ToWorld(screen);
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    return screenMapping().ToScreen(world);
}

ScreenMapping Camera::screenMapping() const {
    return {ScreenSize(engine()), halfExtents(), transform().position()};
}

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    engine.ForEachObjectOfType<Camera>([&](Camera* cam) {
        if (cam->CompareTag(kMainCameraTag)) {
            tagged = cam;
            return false;
        }
        // Held only as the fallback for when no camera carries the tag; with no camera at all the
        // result is null, which callers must check.
        if (!first) first = cam;
        return true;
    });
    return tagged ? tagged : first;
}

}  // namespace jb
