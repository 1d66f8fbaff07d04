#pragma once
// Files that must survive a crash or a full disk: a write goes to a temporary
// file of its own beside the target, is flushed, renamed over the target and
// the folder flushed, so the target is always either the old or the new content.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jb {

// Replaces `target` with `bytes`. False and a reason on failure; the old file is then untouched.
// Each write has its own temporary name, so two writers never truncate each other's file.
bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                     std::string* why);

enum class ReadProblem {
    None,
    Missing,      // no such file
    Unreachable,  // exists but cannot be opened or read (permissions, I/O)
    NotRegular,   // a folder, a FIFO, a device: never read, it could block or never end
    TooLarge,     // over the caller's limit, checked before reading
};

inline constexpr size_t kMaxSmallFileBytes = 16u << 20;

// The whole file; none and a reason when it cannot be read. Only regular files are opened,
// and the size is checked before anything is read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file,
                                                  std::string* why,
                                                  size_t maxBytes = kMaxSmallFileBytes,
                                                  ReadProblem* problem = nullptr);

// Renames a file that could not be used to <name>.corrupt-YYYYMMDD-HHMMSS (local time, a
// counter added when taken) so nothing is lost. The new path, or none and a reason.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* why);

// Removes temporary files that a killed writer left beside `target`. Call it only while
// holding the folder's lock, so no live writer's file is taken.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// An exclusive advisory lock on <dir>/<name>, held until released or destroyed (or the
// process dies, so a crash never leaves it stuck).
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock() { Release(); }

    // False and a reason when the folder cannot be locked; `busy` tells whether another
    // process holds it. With `wait`, blocks until the other holder lets go.
    bool Acquire(const std::filesystem::path& dir, const char* name, bool wait, std::string* why,
                 bool* busy = nullptr);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The per-user data folder for Jetbolt: $XDG_DATA_HOME/jetbolt, else ~/.local/share/jetbolt.
std::filesystem::path DefaultDataDirectory();

}  // namespace jb
