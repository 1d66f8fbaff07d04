#include "platform/core/log.h"

#include <cstdio>

namespace jb {
namespace {
struct LogState {
    std::vector<LogLine> lines;
    bool echo = false;
};
LogState& State() {
    static LogState state;
    return state;
}
void Add(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Bounded so a long windowed session that never takes its lines stays small.
    if (s.lines.size() >= 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
    s.lines.push_back({level, std::string(text)});
    if (s.echo) {
        std::fprintf(stderr, "%s%.*s\n",
                     level == LogLevel::Error     ? "error: "
                     : level == LogLevel::Warning ? "warning: "
                                                  : "",
                     static_cast<int>(text.size()), text.data());
    }
}
}  // namespace

void Log::Info(std::string_view text) {
    Add(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Add(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Add(LogLevel::Error, text);
}
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
std::vector<LogLine> Log::Take() {
    std::vector<LogLine> out;
    out.swap(State().lines);
    return out;
}
void Log::Clear() {
    State().lines.clear();
}
bool Log::Contains(std::string_view text) {
    for (const LogLine& l : State().lines)
        if (l.text == text) return true;
    return false;
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace jb
