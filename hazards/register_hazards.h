/*
 * Declares the single call that registers the hazard components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterHazardComponents(ComponentRegistry& registry);
}  // namespace jb
