#pragma once
// The lurking spider: paces near its start until the hero comes close, then
// chases him for good; gives up and dissolves once he is far enough away.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Animator;
class PlayerMovement;
class Rigidbody2D;
class SpriteRenderer;
class spiderBite;

class spiderMovementAI : public Component {
public:
    static void Register(ComponentRegistry& r);
    float speedFollow = 0;
    float angryDistance = 0;
    float retreatDistance = 0;
    bool angry = false;
    bool isBack2Origin = true;
    bool wasAngry = false;
    Ref<Transform> player;
    Ref<GameObject> spider;
    Ref<Rigidbody2D> rb;
    float originX = 0;
    float margen_inf = 0;
    float velIdle = 0;
    bool m_FacingRight = false;
    Ref<Animator> anim;
    Ref<PlayerMovement> playerMovement;
    Ref<GameObject> bite;
    Ref<spiderBite> spiderBiteAI;
    Ref<SpriteRenderer> material;
    bool isDissolving = false;
    float fade = 1;

    void Flip();
    void DestroyMinion();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void ChaseStep();
};

}  // namespace jb
