#pragma once
// The cloud copy of the player's progress: MySaveManager holds the record and
// runs saves and loads; PlayService is the one wrapper around the saved-games
// service and reports unmet preconditions first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/services/saved_games.h"
#include "progression/save_format/records.h"

namespace jb {

class ComponentRegistry;

// LastSaveTime, SaveCount, coins, exp, playerLevel.
using SaveState = nrbf::SaveStateRecord;

enum class PlayServiceError : uint8_t {
    None = 0,
    Timeout = 1,
    NotAuthenticated = 2,
    SaveGameNotEnabled = 4,
    CloudSaveNameNoSet = 8,
};
constexpr PlayServiceError operator|(PlayServiceError a, PlayServiceError b) {
    return static_cast<PlayServiceError>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(PlayServiceError set, PlayServiceError flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}
// The names of the set flags in increasing value, joined by ", " ("None" for none).
std::string ToString(PlayServiceError errors);

using PlayServiceErrorCallback = std::function<void(PlayServiceError)>;

class PlayService : public Component {
public:
    static void Register(ComponentRegistry& r);
    static PlayService* instance;

    std::string cloudSaveName;
    DataSource dataSource = DataSource::ReadCacheOrNetwork;
    ConflictResolutionStrategy conflictStrategy = ConflictResolutionStrategy::UseLongestPlaytime;

    void Awake() override;
    void OnDestroy() override;

    // Reports the unmet preconditions to errorCallback (when given), then opens the saved game
    // in every case; the outcome arrives through callback.
    void OpenCloudSave(SavedGames::OpenCallback callback,
                       const PlayServiceErrorCallback& errorCallback);
};

class MySaveManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    const SaveState& State() const { return state_; }
    SaveState& State() { return state_; }
    void SetState(const SaveState& s) { state_ = s; }

    void SaveToCloud(const PlayServiceErrorCallback& errorCallback);
    void LoadFromCloud(const PlayServiceErrorCallback& errorCallback);

    // Each carries the status of the chain's last step. Listeners are bound to their owner's
    // lifetime and leave when it goes.
    Signal<SavedGameRequestStatus> OnSave;
    Signal<SavedGameRequestStatus> OnLoad;
    // A read that found no cloud save at all (a player who never saved there).
    Signal<> OnNoData;

    void Start() override;

    std::vector<uint8_t> SerializeState() const;
    // False (and a log line) when the bytes hold no SaveState.
    static bool DeserializeState(const std::vector<uint8_t>& bytes, SaveState* out,
                                 std::string* why);

    void OnSaveResponse(SavedGameRequestStatus status, const SavedGameHandle& game);
    void SaveCallback(SavedGameRequestStatus status, const SavedGameHandle& game);
    void OnLoadResponse(SavedGameRequestStatus status, const SavedGameHandle& game);
    void LoadCallback(SavedGameRequestStatus status, const std::vector<uint8_t>& bytes);

    // "Last save :" and the local date and time, as each commit describes the saved game.
    std::string Description() const;

private:
    PlayService* FindService() const;
    SaveState state_{};
};

}  // namespace jb
