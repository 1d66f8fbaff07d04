/*
 * Declares the one call that registers the prop components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterPropComponents(ComponentRegistry& registry);
}  // namespace jb
