/*
 * Declares the one call that registers the hero's smaller components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterPlayerPartsComponents(ComponentRegistry& registry);
}  // namespace jb
