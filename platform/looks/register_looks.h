#pragma once
// Field registrations of the looks components (animation, sprites, particles,
// lines, cameras).
#include "platform/scene/registry.h"

namespace jb {

void RegisterLooksComponents(ComponentRegistry& registry);

}  // namespace jb
