#pragma once
// Fires slow balls at the hero while he is in range on the side it points
// to; its light shows while it is aiming.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Cannon : public Component {
public:
    static void Register(ComponentRegistry& r);
    float deadline = 12;
    bool pointingRight = true;
    float timeBtwShots = 0;
    float startTimeBtwShots = 0;
    Template projectile;
    Ref<GameObject> iluminate;
    Ref<Transform> playerLocation;

    void Start() override;
    void Update() override;
};

}  // namespace jb
