#pragma once
// The throw of a bomber's bomb. The bomber only picks the right-hand or the
// left-hand template and gives the copy no velocity, so the sideways lob of a
// thrown bomb lives on the template: this sets the body's velocity once, when
// the copy starts.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class BombThrow : public Component {
public:
    static void Register(ComponentRegistry& r);
    Vector2 velocity;
    Ref<Rigidbody2D> rb;  // defaults to the body on this object

    void Start() override;
};

}  // namespace jb
