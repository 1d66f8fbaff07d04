#pragma once
// On a restart at checkpoint 1 to 3, puts the hero at that checkpoint.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerPos : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> checkpoint1;
    Ref<GameObject> checkpoint2;
    Ref<GameObject> checkpoint3;
    int number = 0;

    void Start() override;
};

}  // namespace jb
