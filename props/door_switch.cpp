/*
 * Registers the marker component under its name, with no fields.
 */
#include "props/door_switch.h"

#include "platform/scene/registry.h"

namespace jb {

void doorSwitch::Register(ComponentRegistry& r) {
    r.Add<doorSwitch>("doorSwitch");
}

}  // namespace jb
