#pragma once
// A bomb: a spinning bomb with a fuse (bossLevel), a mortar shell that bursts
// on solid contact (mortar), or a plain bomb lying in wait (neither).
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;
class Rigidbody2D;

class bomb : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool bossLevel = true;
    bool mortar = false;
    int damage = 20;
    float startTime = 5;
    float time = 0;
    bool done = false;
    Ref<Rigidbody2D> rb;
    float torque = 0;
    bool isR = false;
    Template boom;
    Ref<PlayerMovement> playerMovement;

    void DestroyDrop();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void Spin();
};

}  // namespace jb
