#pragma once
// The patrolling spider: walks its platform, turns at edges, walls and
// "Target" markers, and speeds up while it sees the hero ahead.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Animator;
class PlayerMovement;
class SpriteRenderer;
class spiderBite;

class spider : public Component {
public:
    static void Register(ComponentRegistry& r);
    float speedPatrol = 0;
    float speedAngry = 0;
    float distancePatrol = 0;
    float distanceAngry = 0;
    bool movingRight = true;
    Ref<Transform> groundDetection;
    Ref<Transform> frontDetection;
    Ref<Animator> anim;
    Ref<PlayerMovement> playerMovement;
    Ref<GameObject> bite;
    Ref<spiderBite> spiderBiteAI;
    Ref<GameObject> spiderObject;  // the whole spider; defaults to our own object
    Ref<SpriteRenderer> material;
    bool isDissolving = false;
    float fade = 1;
    bool dead = false;

    void DestroyMinion();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void TurnAround();
};

}  // namespace jb
