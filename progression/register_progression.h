#pragma once
// Field registrations of the progression components (data store, cloud save).
#include "platform/scene/registry.h"

namespace jb {

void RegisterProgressionComponents(ComponentRegistry& registry);

}  // namespace jb
