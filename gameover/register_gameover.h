/*
 * Declares the single call that registers the end-of-game components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterGameOverComponents(ComponentRegistry& registry);
}  // namespace jb
