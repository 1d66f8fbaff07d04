#pragma once
// The spider's biting hit box: follows its spider and bites a hero standing
// in it once per cooldown.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class ParticleSystem;
class PlayerMovement;

class spiderBite : public Component {
public:
    static void Register(ComponentRegistry& r);
    float startTime = 1;
    float time = 0;
    bool damageIsDone = false;
    int damage = 10;
    Ref<ParticleSystem> biteEffect;
    bool spiderIsDead = false;
    Ref<PlayerMovement> playerMovement;
    Ref<GameObject> spider;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace jb
