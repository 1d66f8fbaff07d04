#pragma once
// The ammunition display: one icon per bullet, three at most.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class BulletCounter : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> bullet1;
    Ref<GameObject> bullet2;
    Ref<GameObject> bullet3;

    void setBullets(int bullets);
};

}  // namespace jb
