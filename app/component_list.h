#pragma once
#include "platform/scene/registry.h"

namespace jb {
// Sandbox helpers: components that only the sandbox and test scenes use.
void RegisterSandboxComponents(ComponentRegistry& registry);
}  // namespace jb
