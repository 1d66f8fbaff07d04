/*
 * Declares the function that registers the HUD components with a ComponentRegistry.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterHudComponents(ComponentRegistry& registry);
}  // namespace jb
