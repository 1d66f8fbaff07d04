#pragma once

namespace jb {

class Engine;

// Puts the stored music and effect volumes on the two mixers.
void ApplyStoredVolumes(Engine& engine);

}  // namespace jb
