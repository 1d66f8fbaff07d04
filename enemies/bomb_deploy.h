#pragma once
// A fixed dispenser releasing a bomb every interval, the first at once.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class BombDeploy : public Component {
public:
    static void Register(ComponentRegistry& r);
    float timeBtwShots = 0;
    float startTimeBtwShots = 0;
    Template projectile;

    void Update() override;
};

}  // namespace jb
