#include "run/barrido.h"

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"

namespace jb {

void Barrido::Start() {
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->setVelocity({speed, 0});
}

// Re-imposed each frame so a marker's speed-up shows on the next frame.
void Barrido::Update() {
    if (rb) rb->setVelocity({speed, 0});
}

void Barrido::Register(ComponentRegistry& r) {
    r.Add<Barrido>("Barrido")
        .Field("speed", &Barrido::speed)
        .Field("increaseSpeed", &Barrido::increaseSpeed)
        .Field("rb", &Barrido::rb);
}

}  // namespace jb
