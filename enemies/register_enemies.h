/*
 * Declares the single call that registers the group of enemy components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterEnemyComponents(ComponentRegistry& registry);
}  // namespace jb
