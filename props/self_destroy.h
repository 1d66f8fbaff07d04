#pragma once
// Removes its object `countdown` seconds after it starts.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class selfDestroy : public Component {
public:
    static void Register(ComponentRegistry& r);
    float countdown = 0;

    void Awake() override;
    void Start() override;
    void DestroyObject();
};

}  // namespace jb
