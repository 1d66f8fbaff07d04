#pragma once
#include <string>
#include <vector>

namespace jb {
// Runs the game in a window; returns the process exit code.
int RunWindowed(const std::vector<std::string>& args);
struct Options;
int RunWindowed(const Options& options);
}  // namespace jb
