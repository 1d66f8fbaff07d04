#include "run/barrido.h"

#include "hero/hero_link.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

namespace {
constexpr float kHalfWidth = 1.f;       // the wall's body is 2 units wide
constexpr float kHeroHalfWidth = 0.4f;  // the hero's body
}  // namespace

void Barrido::Start() {
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->setVelocity({speed, 0});
}

// Re-imposed each frame so a marker's speed-up shows on the next frame.
void Barrido::Update() {
    if (rb) rb->setVelocity({speed, 0});
    KillTheHeroItReaches();
}

// The hero dies where the wall's face meets him, in sight, rather than once the wall
// has swept past him and his marker has left the kill zone it carries.
void Barrido::KillTheHeroItReaches() {
    if (!hero_) hero_ = engine().FindObjectOfType<PlayerMovement>();
    if (!hero_ || hero_->alreadyDead || hero_->currentHealth <= 0) return;
    if (!hero_->gameObject().activeInHierarchy()) return;
    float face = transform().position().x + kHalfWidth;
    if (hero_->transform().position().x - kHeroHalfWidth > face) return;
    HurtHero(engine(), hero_, hero_->currentHealth);
}

void Barrido::Register(ComponentRegistry& r) {
    r.Add<Barrido>("Barrido")
        .Field("speed", &Barrido::speed)
        .Field("increaseSpeed", &Barrido::increaseSpeed)
        .Field("rb", &Barrido::rb);
}

}  // namespace jb
