#pragma once
// One JSON state dump of a running engine (see docs/headless.md).
#include <nlohmann/json.hpp>

namespace jb {

class Engine;

// Takes the log lines, cues and service calls gathered since the last dump.
nlohmann::json StateDump(Engine& engine);

}  // namespace jb
