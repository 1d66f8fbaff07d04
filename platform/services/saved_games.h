#pragma once
// Saved games in the cloud: open by name, read the bytes, commit new bytes
// with a description. Reached as engine.service<SavedGames>(); completions
// arrive a few frames later on the main thread through PumpServices.
// Register as the interface: engine.setService<SavedGames>(...).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/completion_queue.h"

namespace jb {

// The service's own numbers; the panels show the names.
enum class SavedGameRequestStatus {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
};
const char* NameOf(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork = 0, ReadNetworkOnly = 1 };
enum class ConflictResolutionStrategy {
    UseLongestPlaytime = 0,
    UseOriginal = 1,
    UseUnmerged = 2,
    UseManual = 3,
    UseLastKnownGood = 4,
    UseMostRecentlySaved = 5,
};
const char* NameOf(DataSource source);
const char* NameOf(ConflictResolutionStrategy strategy);

// What an open hands back; the handle for read and commit.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    bool isOpen = false;
};
using SavedGameHandle = std::shared_ptr<const SavedGameMetadata>;

struct SavedGameMetadataUpdate {
    std::string description;
};

class SavedGames : public Service {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameHandle)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, SavedGameHandle)>;

    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update,
                              std::vector<uint8_t> bytes, CommitCallback done) = 0;
    // The default client configuration's saved-games switch (the sign-in installs its own).
    virtual bool DefaultConfigurationSavedGamesEnabled() const { return false; }

    void Pump() { queue_.Pump(); }
    size_t pendingCompletions() const { return queue_.size(); }

protected:
    CompletionQueue queue_;
};

// A local folder acting as the cloud: <dir>/<name>.save holds the bytes and <name>.desc the
// description, both written crash-safe. Two data folders may share one cloud folder. Open
// needs the game services' signed-in player (AuthenticationError otherwise).
class LocalSavedGames : public SavedGames {
public:
    enum class Step { Open, Read, Commit };

    LocalSavedGames(Engine& engine, std::filesystem::path cloudDir, int latencyFrames = 2);

    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenCallback done) override;
    void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update,
                      std::vector<uint8_t> bytes, CommitCallback done) override;

    // The next call of that step ends with `status` and does nothing (queued per step).
    void InjectFailure(Step step, SavedGameRequestStatus status);
    // Lets tests run without a game-services sign-in.
    void setRequireSignIn(bool require) { requireSignIn_ = require; }

    static constexpr const char* kLockFileName = "cloud.lock";
    // Writes one saved game into `dir` under the folder's lock, crash-safe; false and the file
    // that failed with the reason.
    static bool WriteGame(const std::filesystem::path& dir, const std::string& name,
                          std::span<const uint8_t> bytes, const std::string& description,
                          std::string* why);

    const std::filesystem::path& cloudDir() const { return dir_; }
    std::filesystem::path DataFile(const std::string& name) const;
    std::filesystem::path DescriptionFile(const std::string& name) const;

private:
    bool TakeFailure(Step step, SavedGameRequestStatus* status);

    Engine& engine_;
    std::filesystem::path dir_;
    int latency_;
    bool requireSignIn_ = true;
    std::deque<SavedGameRequestStatus> failures_[3];
};

}  // namespace jb
