#pragma once
// Input scripts for the headless runner and recorded play sessions: one event
// per line, "<when> <command> [arguments]", where <when> is a frame number
// ("120") or a time in seconds ("2.5s"). docs/headless.md lists the commands.
#include <cstddef>
#include <string>
#include <vector>

namespace jb {

struct ScriptEvent {
    bool atTime = false;  // when is seconds, else a frame number
    double when = 0;
    std::string command;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a whole script; false with "file:line: reason" on the first bad line.
bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptEvent>& out,
                 std::string* error);
// Reads a script file (a regular file of at most 16 MiB) and parses it, as ParseScript.
bool LoadScript(const std::string& file, std::vector<ScriptEvent>& out, std::string* error);
inline constexpr size_t kMaxScriptBytes = 16u << 20;
// A number argument that ParseScript accepted.
double ScriptNumber(const std::string& s);
// One event as a script line (used when recording).
std::string FormatScriptEvent(const ScriptEvent& e);

}  // namespace jb
