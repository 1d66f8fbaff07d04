/*
 * Takes log lines from any thread and passes them to memory, stderr and a file. Each level
 * function ends in Add, which keeps the line unless it is a debug one, then applies the level and
 * writes a timestamped copy to the outputs that are on. All of it shares one LogState, whose mutex
 * Add holds for the whole line, so lines from different threads don't mix.
 */
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace jb {
namespace {

constexpr size_t kRecent = 64;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = false;
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    long long maxBytes = 0;
    long long written = 0;
    std::string recent[kRecent];
    size_t recentNext = 0;
    std::mutex mutex;  // audio and service threads may log too
};

LogState& State() {
    // Built on first use, so logging also works from static initializers.
    static LogState state;
    return state;
}

std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::snprintf(buf + n, sizeof buf - n, ".%03d", ms);
    return buf;
}

// Both callers hold the mutex. The rename replaces an earlier .1 file, so one old file is kept at
// a time.
void Rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    std::filesystem::path old = s.path;
    old += ".1";
    std::filesystem::rename(s.path, old, ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.written = 0;
}

void Add(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level != LogLevel::Debug) {
        // Bounded so a long windowed session that never takes its lines stays small.
        if (s.lines.size() >= 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
        s.lines.push_back({level, std::string(text)});
    }
    // The line is already in memory here, so the level affects only the outputs. At Info, debug
    // lines stop and errors pass. With no echo and no file, Recent gets nothing either.
    if (level > s.level || (!s.echo && !s.file)) return;
    std::string line = Timestamp() + ' ' + Log::LevelName(level) + ": ";
    line.append(text);
    // recentNext counts on without wrapping; the remainder picks the slot, overwriting the oldest
    // line once all are used.
    s.recent[s.recentNext++ % kRecent] = line;
    line += '\n';
    if (s.echo) std::fputs(line.c_str(), stderr);
    if (s.file) {
        // Tested before writing, so the line that would pass the limit goes into the new file.
        if (s.written + static_cast<long long>(line.size()) > s.maxBytes) Rotate(s);
        // Rotate may have failed to reopen the file; echo then goes on without it.
        if (s.file) {
            std::fputs(line.c_str(), s.file);
            // Flushed line by line, so what was logged survives a crash of the process.
            std::fflush(s.file);
            s.written += static_cast<long long>(line.size());
        }
    }
}

}  // namespace

// The match is exact and case-sensitive: "info" gives Info, "Info" gives nothing.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel l : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        if (name == Log::LevelName(l)) return l;
    return std::nullopt;
}

void Log::Debug(std::string_view text) {
    Add(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Add(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Add(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Add(LogLevel::Error, text);
}
// This is the live list, not a copy: later logging, Take and Clear change it.
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
std::vector<LogLine> Log::Take() {
    std::vector<LogLine> out;
    std::lock_guard lock(State().mutex);
    out.swap(State().lines);
    return out;
}
void Log::Clear() {
    std::lock_guard lock(State().mutex);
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
void Log::SetLevel(LogLevel level) {
    State().level = level;
}

bool Log::OpenFile(const std::filesystem::path& file, std::string* error, long long maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = file;
    s.maxBytes = maxBytes;
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // A file that doesn't exist yet gives an error here and counts as 0 bytes.
    s.written = ec ? 0 : static_cast<long long>(size);
    if (s.written > maxBytes)
        Rotate(s);
    else
        s.file = std::fopen(file.c_str(), "a");
    if (!s.file && error) *error = file.string() + ": cannot open the log file";
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

std::vector<std::string> Log::Recent() {
    LogState& s = State();
    std::vector<std::string> out;
    size_t n = std::min(s.recentNext, kRecent);
    // Runs from oldest to newest. After 70 lines, i goes from 6 to 69, reading slots 6 to 63 and
    // then 0 to 5.
    for (size_t i = s.recentNext - n; i < s.recentNext; ++i) out.push_back(s.recent[i % kRecent]);
    return out;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "info";
}

}  // namespace jb
