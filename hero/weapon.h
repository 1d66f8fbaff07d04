#pragma once
// A plain shooter: one bullet per press of "Fire1", no ammunition count.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Weapon : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Transform> firePoint;
    Template bulletTemplate;

    void Shoot();

    void Awake() override;
    void Update() override;
};

}  // namespace jb
