#pragma once
// A platform that shuttles along one axis over `amplitud` world units,
// centred on where it was placed.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class PlatformMovement : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool isHorizontal = false;
    float amplitud = 0;
    float velocidad = 0;
    Ref<Rigidbody2D> rb;
    float originX = 0, originY = 0;

    void Start() override;
    void Update() override;
};

}  // namespace jb
