#pragma once
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace jb {
void RegisterSoundComponents(ComponentRegistry& registry);
// The mixer groups by the names scene data gives them.
const std::vector<std::string>& MixerNames();
}  // namespace jb
