#pragma once
// The boss level's flying shooter: keeps a distance band to the hero, bobs,
// fires on a fixed interval and is knocked out (not killed) at zero health.
// The stage progression revives it with IncreaseLevel.
#include "hero/shot_target.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Animator;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;

class EvilMovementAI : public Component, public ShotTarget {
public:
    static void Register(ComponentRegistry& r);
    float speedFollow = 0;
    float speedRetreat = 0;
    float stoppingDistance = 0;
    float retreatDistance = 0;
    Ref<Transform> player;
    Ref<Rigidbody2D> rb;
    Ref<SpriteRenderer> sprite;
    float high = 0;
    float margen_inf = 0;
    float velLEv = 0;
    float timeBtwShots = 0;
    float startTimeBtwShots = 0;
    Template projectile;
    Ref<Animator> anim;
    int maxHealth = 75;
    int currentHealth = 0;
    Ref<GameObject> healthBar;
    Ref<ParticleSystem> levelUpEffect;
    Ref<GameObject> checkPoint;
    bool isKnockedOut = false;

    void TakeDamage(int damage) override;
    // Full heal and revival; speed, interval and health stay as configured.
    void IncreaseLevel();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine ShootTiming();
    void SetBar(float fill);
};

}  // namespace jb
