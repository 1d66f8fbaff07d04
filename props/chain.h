#pragma once
// A rope of `linkCount` links hanging below this object, each hinged to the
// one above; an optional `weight` hangs from the last. Cutting a link lets
// it and everything below it fall.
#include <vector>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Rigidbody2D;

class Chain : public Component {
public:
    static void Register(ComponentRegistry& r);
    int linkCount = 6;
    float linkLength = 0.5f;
    float linkWidth = 0.15f;
    float linkMass = 0.2f;
    Ref<Rigidbody2D> weight;
    std::vector<Ref<GameObject>> links;  // top to bottom

    void Start() override;

    // Frees the link a swipe crossed; anything that is not a link is left alone.
    static void CutMe(GameObject& go);

private:
    void Forget(GameObject& link);
};

}  // namespace jb
