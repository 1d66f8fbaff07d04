/*
 * Drives a platform back and forth by setting its body's velocity. Start records the origin and
 * gives the first push; Update changes the velocity only at or beyond either end of the range.
 */
#include "props/platform_movement.h"

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"

namespace jb {

void PlatformMovement::Start() {
    rb = GetComponent<Rigidbody2D>();
    Vector3 p = transform().position();
    originX = p.x;
    originY = p.y;
    if (!rb) return;
    Vector2 v = rb->velocity();
    // Horizontal platforms set off to the right, vertical ones downwards.
    if (isHorizontal)
        v.x = velocidad;
    else
        v.y = -velocidad;
    rb->setVelocity(v);
}

void PlatformMovement::Update() {
    if (!rb) return;
    // `amplitud` is the full travel: 6 around an origin of 10 turns the platform at 7 and 13.
    const float h = 0.5f * amplitud;
    Vector3 p = transform().position();
    const float pos = isHorizontal ? p.x : p.y;
    const float origin = isHorizontal ? originX : originY;
    float axis;
    // The direction follows from which end was passed, not from flipping the current sign, so a
    // platform still outside on the next frame keeps heading back in.
    if (pos <= origin - h)
        axis = velocidad;
    else if (pos >= origin + h)
        axis = -velocidad;
    else
        return;
    // Read first so that the velocity on the other axis is kept.
    Vector2 v = rb->velocity();
    (isHorizontal ? v.x : v.y) = axis;
    rb->setVelocity(v);
}

void PlatformMovement::Register(ComponentRegistry& r) {
    r.Add<PlatformMovement>("PlatformMovement")
        .Field("isHorizontal", &PlatformMovement::isHorizontal)
        .Field("amplitud", &PlatformMovement::amplitud)
        .Field("velocidad", &PlatformMovement::velocidad)
        .Field("rb", &PlatformMovement::rb)
        .Field("originX", &PlatformMovement::originX)
        .Field("originY", &PlatformMovement::originY);
}

}  // namespace jb
