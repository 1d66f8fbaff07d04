#pragma once
// A background layer that follows the camera by `parallaxEffect` and jumps
// one sprite width once the camera has passed it, so it repeats endlessly.
#include "platform/core/component.h"

namespace jb {

class Parallax : public Component {
public:
    // Width of the layer's sprite in world units; the scene gives it, as
    // sprites carry no bounds of their own.
    float lenght = 0;
    float startpos = 0;
    Ref<GameObject> cam;
    float parallaxEffect = 0;

    void Start() override;
    void Update() override;
};

}  // namespace jb
