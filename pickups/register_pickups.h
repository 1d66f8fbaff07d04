/*
 * Declares the call that registers the pickup component types.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterPickupComponents(ComponentRegistry& registry);
}  // namespace jb
