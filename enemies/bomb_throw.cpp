#include "enemies/bomb_throw.h"

#include "platform/physics/rigidbody2d.h"

namespace jb {

void BombThrow::Start() {
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (rb) rb->setVelocity(velocity);
}

}  // namespace jb
