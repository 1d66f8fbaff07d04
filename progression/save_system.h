#pragma once
// The local save file dataManager.fun: one PlayerData stream, rewritten whole
// on every save. Writes are crash-safe (the old file stays until the new one
// is on disk) and a file that cannot be read is moved aside, never lost.
#include <filesystem>
#include <optional>
#include <string>

#include "progression/save_format/records.h"

namespace jb {

class DataManager;

// The seventeen values of the store, as the file holds them.
struct PlayerData : nrbf::PlayerDataRecord {
    explicit PlayerData(const DataManager& store);

private:
    friend class SaveSystem;
    explicit PlayerData(const nrbf::PlayerDataRecord& record) : nrbf::PlayerDataRecord(record) {}
};

class SaveSystem {
public:
    static constexpr const char* kFileName = "dataManager.fun";

    // Set by the app before the first scene; defaults to DefaultDataDirectory().
    static void SetDataDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& DataDirectory();
    // The data directory followed by "/dataManager.fun".
    static std::string FilePath();

    // Writes the file from the store's current values; a failure is logged and the old file kept.
    static void SavePlayer(const DataManager& store);
    // The file's record, or none (missing, unreadable, or moved aside as corrupt).
    static std::optional<PlayerData> LoadPlayer();
};

}  // namespace jb
