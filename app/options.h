#pragma once
// The command line of jetbolt, window and headless alike: one table of options,
// strict numbers, and the usage text built from the same table.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace jb {

struct Options {
    bool headless = false;
    bool help = false, version = false;
    std::string scene;  // a build index or a scene file; empty: the game's first scene
    std::string dataDir, cloudDir, script, dump, record, screenshot;
    unsigned long long seed = 1;
    bool seedGiven = false;
    double dt = 1.0 / 60.0;
    long long frames = -1;  // -1: not given
    double seconds = -1;    // -1: not given
    bool offline = false, noAds = false, noVsync = false, timing = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed, for this start only
    std::optional<LogLevel> logLevel;
};

// Reads the arguments (without the program name). False with a message that names the
// option at fault; the caller exits with code 2.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string* error);

// Parses and answers --help, --version and bad options on stdout or stderr. Returns the
// exit code to stop with, or -1 when the game should run with `out`.
int PrepareOptions(const std::vector<std::string>& args, Options& out);

// The options of one mode with their help lines.
std::string UsageText(bool headless);
// "jetbolt 1.2.3" and the licence line.
std::string VersionText(const std::string& program);

// Strict numbers: the whole text, finite, within [min, max].
bool ParseWhole(const std::string& text, long long min, long long max, long long* out);
bool ParseReal(const std::string& text, double min, double max, double* out);

}  // namespace jb
