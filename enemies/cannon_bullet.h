#pragma once
// A cannon ball: flies through the hero's position at firing time and on
// along the same line.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;

class CannonBullet : public Component {
public:
    static void Register(ComponentRegistry& r);
    float speed = 8.5f;
    Ref<Transform> playerLocation;
    Vector2 target;
    Vector2 direction;
    int damage = 20;
    Ref<PlayerMovement> playerMovement;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace jb
