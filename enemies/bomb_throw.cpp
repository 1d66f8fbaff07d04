/*
 * Sets the body's velocity once in Start; a body already bound is preferred to the object's own,
 * and without either nothing happens.
 */
#include "enemies/bomb_throw.h"

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"

namespace jb {

void BombThrow::Start() {
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (rb) rb->setVelocity(velocity);
}

void BombThrow::Register(ComponentRegistry& r) {
    r.Add<BombThrow>("BombThrow")
        .Field("velocity", &BombThrow::velocity)
        .Field("rb", &BombThrow::rb);
}

}  // namespace jb
