#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/audio_source.h"
#include "platform/scene/registry.h"

namespace jb {
void RegisterSoundComponents(ComponentRegistry& registry);
// The mixer groups by the names scene data gives them.
const std::vector<std::string>& MixerNames();
// Readers and writers of the sound fields scene data shares: a mixer group by
// name, a clip by its sound bank name (null is no clip).
bool MixerFromJson(const nlohmann::json& j, Mixer& out, std::string* error);
bool ClipFromJson(const nlohmann::json& j, ClipPtr& out, std::string* error);
nlohmann::json ClipToJson(const ClipPtr& clip);
}  // namespace jb
