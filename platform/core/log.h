#pragma once
// The engine's log: plain lines, warnings and errors. Every line but debug ones is
// kept in memory until taken (the headless dumps and the tests read them, without
// timestamps, so dumps stay exact). Lines can also be echoed to stderr and appended
// to a log file, both with timestamps and filtered by a level.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jb {

// In order of verbosity: a chosen level shows itself and those before it.
enum class LogLevel { Error, Warning, Info, Debug };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

std::optional<LogLevel> ParseLogLevel(std::string_view name);

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Lines logged since the last Take or Clear.
    static const std::vector<LogLine>& Lines();
    static std::vector<LogLine> Take();
    static void Clear();
    static bool Contains(std::string_view text);  // any kept line equal to text

    static void SetEcho(bool echo);
    // Lines up to this level reach stderr and the file (default info).
    static void SetLevel(LogLevel level);
    // Appends every line up to the level to this file, with a timestamp; an existing file
    // over maxBytes is moved to FILE.1 first (and again whenever it grows past it), so
    // the log never takes more than about twice that. False with the reason when the
    // file cannot be opened.
    static bool OpenFile(const std::filesystem::path& file, std::string* error,
                         long long maxBytes = 1 << 20);
    static void CloseFile();
    // The last lines with their timestamps, newest last, for crash reports.
    static std::vector<std::string> Recent();
    static const char* LevelName(LogLevel level);
};

}  // namespace jb
