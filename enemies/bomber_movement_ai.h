#pragma once
// A hovering enemy that bobs in place and lobs bombs towards the hero's side
// while he is in range; the hero's touch dissolves it and heals him.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Animator;
class PlayerMovement;
class Rigidbody2D;
class SpriteRenderer;

class bomberMovementAI : public Component {
public:
    static void Register(ComponentRegistry& r);
    float deadline = 0;
    Ref<Transform> player;
    Ref<Rigidbody2D> rb;
    float high = 0;
    float margen_inf = 0.15f;
    float velLEv = 0.5f;
    float timeBtwShots = 0;
    float startTimeBtwShots = 0;
    bool shouldShot = false;
    bool shotRight = false;
    Template projectileR;
    Template projectileL;
    Ref<Animator> anim;
    Ref<PlayerMovement> playerMovement;
    Ref<SpriteRenderer> material;  // carries the "_Fade" float
    bool isDissolving = false;
    float fade = 1;

    void DestroyMinion();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Routine ShootTiming();
};

}  // namespace jb
