/*
 * Spawns a bullet from a template at the fire point, either on a press read in Update or through
 * the method name Shoot.
 */
#include "hero/weapon.h"

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "vocabulary/input_names.h"

namespace jb {

void Weapon::Awake() {
    RegisterMethod("Shoot", [this] { Shoot(); });
}

void Weapon::Update() {
    if (input().GetButtonDown(input::Fire1)) Shoot();
}

void Weapon::Shoot() {
    // Without a fire point or a template, a press does nothing.
    if (!firePoint || !bulletTemplate) return;
    engine().Instantiate(bulletTemplate, firePoint->position(), firePoint->rotation());
}

void Weapon::Register(ComponentRegistry& r) {
    r.Add<Weapon>("Weapon")
        .Field("firePoint", &Weapon::firePoint)
        .Field("bulletTemplate", &Weapon::bulletTemplate);
}

}  // namespace jb
