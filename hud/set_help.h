#pragma once
// Hides a game scene's help texts when the player switched help off.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class ComponentRegistry;
class SetHelp : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> help;

    void Start() override;
};

}  // namespace jb
