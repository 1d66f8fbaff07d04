#pragma once
// Marks the switch objects that belong to a door; it has no behaviour.
#include "platform/core/component.h"

namespace jb {

class doorSwitch : public Component {};

}  // namespace jb
