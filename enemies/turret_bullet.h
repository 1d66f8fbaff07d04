#pragma once
// The turret's straight bullet; the turret gives it its velocity.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;

class TurretBullet : public Component {
public:
    static void Register(ComponentRegistry& r);
    int damage = 5;
    Ref<PlayerMovement> playerMovement;

    void OnTriggerEnter2D(Collider2D& other) override;
};

// Shared by the straight shots: hurt the hero, pass "ignore", stop on anything else.
void StraightShotContact(Component& shot, Collider2D& other, Ref<PlayerMovement>& slot, int damage);

}  // namespace jb
