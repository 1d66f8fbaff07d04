/*
 * Declares the single call that registers the camera components.
 */
#pragma once
#include "platform/scene/registry.h"

namespace jb {
void RegisterCameraComponents(ComponentRegistry& registry);
}  // namespace jb
