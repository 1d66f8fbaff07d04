#include "hero/weapon.h"

#include "platform/core/engine.h"
#include "vocabulary/input_names.h"

namespace jb {

void Weapon::Awake() {
    RegisterMethod("Shoot", [this] { Shoot(); });
}

void Weapon::Update() {
    if (input().GetButtonDown(input::Fire1)) Shoot();
}

void Weapon::Shoot() {
    if (!firePoint || !bulletTemplate) return;
    engine().Instantiate(bulletTemplate, firePoint->position(), firePoint->rotation());
}

}  // namespace jb
