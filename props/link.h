#pragma once
// One link of a rope; tells its rope when it goes away. A hero's shot that
// hits it cuts it as a swipe would, so keys and pads cut ropes too.
#include <functional>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Link : public Component {
public:
    static void Register(ComponentRegistry& r);
    std::function<void(GameObject&)> removeMeFromList;

    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace jb
