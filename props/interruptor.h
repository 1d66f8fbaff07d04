#pragma once
// A switch the hero shoots: it releases a platform frozen in place.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class Interruptor : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> activado;
    Ref<Rigidbody2D> plataforma;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void activarInterruptor();
};

}  // namespace jb
