#include "run/barrido.h"

#include "platform/physics/rigidbody2d.h"

namespace jb {

void Barrido::Start() {
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->setVelocity({speed, 0});
}

// Re-imposed each frame so a marker's speed-up shows on the next frame.
void Barrido::Update() {
    if (rb) rb->setVelocity({speed, 0});
}

}  // namespace jb
