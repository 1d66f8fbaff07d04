/*
 * Declares the call that registers the hero's movement and motor components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterPlayerComponents(ComponentRegistry& registry);
}  // namespace jb
