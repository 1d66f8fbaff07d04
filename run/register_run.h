/*
 * Declares the single call that registers the run components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterRunComponents(ComponentRegistry& registry);
}  // namespace jb
