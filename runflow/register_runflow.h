/*
 * Declares the one call that registers the run's components with a registry.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterRunflowComponents(ComponentRegistry& registry);
}  // namespace jb
