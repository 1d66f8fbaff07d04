#pragma once
// Removes its object `countdown` seconds after it starts.
#include "platform/core/component.h"

namespace jb {

class selfDestroy : public Component {
public:
    float countdown = 0;

    void Awake() override;
    void Start() override;
    void DestroyObject();
};

}  // namespace jb
