#pragma once
// The headless runner: plays a scene without window or audio, with a fixed
// frame time, feeding a script and writing state dumps.
#include <string>
#include <vector>

namespace jb {

// Runs "jetbolt --headless ..."; returns the process exit code.
int RunHeadless(const std::vector<std::string>& args);
struct Options;
int RunHeadless(const Options& options);

}  // namespace jb
