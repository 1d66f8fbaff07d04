#pragma once
// Marks the switch objects that belong to a door; it has no behaviour.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class doorSwitch : public Component {
public:
    static void Register(ComponentRegistry& r);
};

}  // namespace jb
