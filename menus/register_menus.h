/*
 * Declares the call that registers the menu component types.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterMenuComponents(ComponentRegistry& registry);
}  // namespace jb
