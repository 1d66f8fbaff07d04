#pragma once
// The local save file dataManager.fun: one PlayerData stream, rewritten whole
// on every save. Writes are crash-safe (the old file stays until the new one
// is on disk) and a file that cannot be read is moved aside, never lost.
// While one copy of the game holds the data folder, a second one saves nothing.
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

    // What the player should be told about the save file, most serious first.
    enum class Problem {
        None,
        MovedAside,  // the file was damaged or not ours; kept aside, starting fresh
        Unreadable,  // it exists but cannot be read: it is never saved over in this run
        OtherCopy,   // another copy of the game holds the data folder: nothing is saved
    };

    // Writes the file from the store's current values; a failure is logged and the old file kept.
    // Refused (logged) while the file could not be read or the folder belongs to another copy.
    static void SavePlayer(const DataManager& store);
    // The file's record, or none (missing, unreadable, or moved aside as corrupt).
    static std::optional<PlayerData> LoadPlayer();

    static Problem CurrentProblem();
    static bool SavingAllowed();
    // The same check a copy makes at start; tests use it to act as a second copy.
    static bool HoldsDataFolder();

    static constexpr const char* kLockFileName = "jetbolt.lock";
};

}  // namespace jb
