#pragma once
// The orthographic 2D camera: it looks down -z at its transform's x, y and
// shows about orthographicSize world units above and below its centre (nudged
// so art pixels come out whole screen pixels), as wide as the logical
// screen's aspect asks. Screen points are logical screen pixels,
// y down from the top-left.
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace jb {

// World to screen with the camera's numbers worked out once, for many points in one frame.
struct ScreenMapping {
    Vector2 size;    // the logical screen
    Vector2 half;    // the camera's half extents
    Vector3 centre;  // the camera's position
    Vector2 ToScreen(Vector3 world) const {
        return {((world.x - centre.x) / half.x + 1) * 0.5f * size.x,
                (1 - (world.y - centre.y) / half.y) * 0.5f * size.y};
    }
    Vector3 ToWorld(Vector2 screen) const {
        return {centre.x + (screen.x / size.x * 2 - 1) * half.x,
                centre.y + (1 - screen.y / size.y * 2) * half.y, 0};
    }
};

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor{0, 0, 0, 1};

    float aspect() const;  // width over height of the logical screen
    // Half the visible width and height in world units, after the nudge.
    Vector2 halfExtents() const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;  // z is 0
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // Valid until the camera moves or zooms, or the screen changes size.
    ScreenMapping screenMapping() const;

    // The first active camera tagged "MainCamera", else the first active camera.
    static Camera* Main(Engine& engine);
};

}  // namespace jb
