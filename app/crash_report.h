#pragma once
// Crash reports: a fatal signal or an uncaught exception writes the symbolised
// stack and the last log lines to the state folder, and says where on stderr.
#include <filesystem>
#include <string>

namespace jb {

// $XDG_STATE_HOME/jetbolt, else ~/.local/state/jetbolt: the log, crash reports, screenshots.
std::filesystem::path DefaultStateDirectory();

// From now on SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL and std::terminate leave a report in
// `dir` (created when needed). Call again to move it elsewhere.
void InstallCrashReports(const std::filesystem::path& dir);

// The report the previous run left behind, once: its path, or empty. Reading it forgets it.
std::filesystem::path TakeLastCrashReport(const std::filesystem::path& dir);

}  // namespace jb
