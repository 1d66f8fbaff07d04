#pragma once
// Tilts its barrel towards the hero and lobs bomb shells along it.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class Mortar : public Component {
public:
    static void Register(ComponentRegistry& r);
    float deadline = 20;
    float force = 2000;
    Ref<Transform> player;
    float relativePos = 0;
    float angle = 40;
    Ref<Rigidbody2D> rb;
    float startTime = 3;
    float time = 0;
    Ref<Transform> firepoint;
    Template bomb;

    void Shoot();

    void Start() override;
    void Update() override;

private:
    void Tilt(float degrees);
};

}  // namespace jb
