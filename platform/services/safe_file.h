#pragma once
// Files that must survive a crash or a full disk: a write goes to a temporary
// file beside the target, is flushed, renamed over the target and the folder
// flushed, so the target is always either the old or the new content.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jb {

// Replaces `target` with `bytes`. False and a reason on failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                     std::string* why);

// The whole file; none and a reason when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file,
                                                  std::string* why);

// Renames a file that could not be used to <name>.corrupt-YYYYMMDD-HHMMSS (local time, a
// counter added when taken) so nothing is lost. The new path, or none and a reason.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* why);

// The per-user data folder for Jetbolt: $XDG_DATA_HOME/jetbolt, else ~/.local/share/jetbolt.
std::filesystem::path DefaultDataDirectory();

}  // namespace jb
