#pragma once
// Field registrations of the front end's components and the audio channel.
#include "platform/scene/registry.h"

namespace jb {

void RegisterFrontendComponents(ComponentRegistry& registry);

}  // namespace jb
