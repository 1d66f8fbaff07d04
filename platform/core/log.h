#pragma once
// The engine's log: plain lines, warnings and errors. Every line is kept in
// memory until taken (the headless dumps and the tests read them) and echoed
// to stderr when echo is on.
#include <string>
#include <string_view>
#include <vector>

namespace jb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Lines logged since the last Take or Clear.
    static const std::vector<LogLine>& Lines();
    static std::vector<LogLine> Take();
    static void Clear();
    static bool Contains(std::string_view text);  // any kept line equal to text

    static void SetEcho(bool echo);
    static const char* LevelName(LogLevel level);
};

}  // namespace jb
