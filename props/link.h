#pragma once
// One link of a rope; tells its rope when it goes away.
#include <functional>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Link : public Component {
public:
    static void Register(ComponentRegistry& r);
    std::function<void(GameObject&)> removeMeFromList;

    void OnDestroy() override;
};

}  // namespace jb
