#pragma once
// A background layer that follows the camera by `parallaxEffect` and jumps
// one sprite width once the camera has passed it, so it repeats endlessly.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Parallax : public Component {
public:
    static void Register(ComponentRegistry& r);
    // Width of the layer's sprite in world units. Scene data gives it: sprite
    // renderers carry no bounds, the sizes live in the art, which a headless
    // run never draws.
    float lenght = 0;
    float startpos = 0;
    Ref<GameObject> cam;
    float parallaxEffect = 0;

    void Start() override;
    void Update() override;
};

}  // namespace jb
