#pragma once
// Blinks an object: off for `startTime`, then on for `activeTime`, forever.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class SwitchOnOff : public Component {
public:
    static void Register(ComponentRegistry& r);
    float startTime = 5.f;
    float activeTime = 3.f;
    Ref<GameObject> go;
    float time = 0;
    bool isActive = false;

    void Start() override;
    void Update() override;
};

}  // namespace jb
