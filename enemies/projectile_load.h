#pragma once
// Waits a moment, then aims at the hero and flies straight on at constant
// speed; the hero's bullets shoot it down, the flying shooter's hit boxes
// let it through.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;
class Rigidbody2D;

class Projectile_load : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Rigidbody2D> rb;
    float timeLoad = 0;
    float startTimeLoad = 0.2f;
    float speed = 8.5f;
    Ref<Transform> playerLocation;
    Vector2 target;
    Vector2 direction;
    Vector3 point2;
    bool go = false;
    bool gone = false;
    Ref<PlayerMovement> playerMovement;

    void DestroyProyectile();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace jb
