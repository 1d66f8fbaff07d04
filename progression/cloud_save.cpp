/*
 * Saves the player's record to the cloud and loads it back, as chains of callbacks that may run
 * later than the call that began them. Both chains find the PlayService, let it report unmet
 * preconditions and open the saved game; a save then commits the encoded record, while a load
 * reads the bytes and decodes them. Once a PlayService is found, the outcome comes out through the
 * manager's signals, so listeners need to be connected before a chain starts. A load replaces
 * state_ only when the bytes decode.
 */
#include "progression/cloud_save.h"

#include <nlohmann/json.hpp>

#include "platform/scene/registry.h"

#include <cctype>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/services/game_services.h"
#include "progression/local_date.h"
#include "progression/save_format/date_time.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"

namespace jb {

PlayService* PlayService::instance = nullptr;

std::string ToString(PlayServiceError errors) {
    static constexpr std::pair<PlayServiceError, const char*> kNames[] = {
        {PlayServiceError::Timeout, "Timeout"},
        {PlayServiceError::NotAuthenticated, "NotAuthenticated"},
        {PlayServiceError::SaveGameNotEnabled, "SaveGameNotEnabled"},
        {PlayServiceError::CloudSaveNameNoSet, "CloudSaveNameNoSet"},
    };
    std::string out;
    // The table's order is the order of the output: 2 | 8 gives "NotAuthenticated,
    // CloudSaveNameNoSet".
    for (auto [flag, name] : kNames)
        if (HasFlag(errors, flag)) out += (out.empty() ? "" : ", ") + std::string(name);
    return out.empty() ? "None" : out;
}

// ------------------------------------------------------------------ PlayService

void PlayService::Awake() {
    ClaimInstance(instance, this);
}

void PlayService::OnDestroy() {
    ReleaseInstance(instance, this);
}

// Problems are gathered as bits so that one errorCallback call can name several, and it runs
// before the open is attempted. It is a report and no stop: the open goes ahead after it.
void PlayService::OpenCloudSave(SavedGames::OpenCallback callback,
                                const PlayServiceErrorCallback& errorCallback) {
    auto* games = engine().service<SavedGames>();
    auto* services = engine().service<GameServices>();
    PlayServiceError errors = PlayServiceError::None;
    if (!services || !services->IsSignedIn()) errors = errors | PlayServiceError::NotAuthenticated;
    if (games && games->DefaultConfigurationSavedGamesEnabled())
        errors = errors | PlayServiceError::SaveGameNotEnabled;
    // An empty name never enters the loop and stays blank, as does one of spaces alone; a single
    // other character clears the flag. The unsigned char matters because std::isspace is undefined
    // for most negative values.
    bool blank = true;
    for (unsigned char c : cloudSaveName) blank &= std::isspace(c) != 0;
    if (blank) errors = errors | PlayServiceError::CloudSaveNameNoSet;
    if (errorCallback && errors != PlayServiceError::None) errorCallback(errors);
    if (!games) {
        Log::Error("PlayService: no saved-games service");
        // The caller still gets its answer, with a null handle, so a save or load ends in a signal
        // here too.
        if (callback) callback(SavedGameRequestStatus::InternalError, nullptr);
        return;
    }
    games->OpenWithAutomaticConflictResolution(cloudSaveName, dataSource, conflictStrategy,
                                               std::move(callback));
}

// ------------------------------------------------------------------ MySaveManager

void MySaveManager::Start() {
    // The record exists from construction already, so a save made before our first frame
    // (the store's creation) is not lost here.
}

PlayService* MySaveManager::FindService() const {
    if (PlayService::instance) return PlayService::instance;
    // Covers a call made while no instance is claimed, at the cost of a search.
    return engine().FindObjectOfType<PlayService>();
}

namespace {
// Completions may arrive after the manager is gone (scene teardown); they are then dropped.
template <class F>
auto Guarded(MySaveManager* self, F f) {
    // The Ref is resolved when the completion arrives, not when it is wrapped. f receives the live
    // manager as its first argument, so the lambdas passed in need not capture this.
    return [ref = Ref<MySaveManager>(self), f](auto&&... args) {
        if (MySaveManager* m = ref.get()) f(*m, std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

// The chain runs from OpenCloudSave through OnSaveResponse and CommitUpdate to SaveCallback.
// Without a PlayService it ends at the log line, and neither errorCallback nor OnSave fires.
void MySaveManager::SaveToCloud(const PlayServiceErrorCallback& errorCallback) {
    PlayService* service = FindService();
    if (!service) {
        Log::Error("MySaveManager: no PlayService in the scene");
        return;
    }
    service->OpenCloudSave(Guarded(this, [](MySaveManager& m, SavedGameRequestStatus s,
                                            SavedGameHandle g) { m.OnSaveResponse(s, g); }),
                           errorCallback);
}

void MySaveManager::LoadFromCloud(const PlayServiceErrorCallback& errorCallback) {
    PlayService* service = FindService();
    if (!service) {
        Log::Error("MySaveManager: no PlayService in the scene");
        return;
    }
    service->OpenCloudSave(Guarded(this, [](MySaveManager& m, SavedGameRequestStatus s,
                                            SavedGameHandle g) { m.OnLoadResponse(s, g); }),
                           errorCallback);
}

std::vector<uint8_t> MySaveManager::SerializeState() const {
    return nrbf::WriteSaveStateBuffer(state_);
}

// *out is written only after a successful read, so on failure the caller's record keeps its old
// values.
bool MySaveManager::DeserializeState(const std::vector<uint8_t>& bytes, SaveState* out,
                                     std::string* why) {
    auto record = nrbf::ReadSaveStateBuffer(bytes, why);
    if (!record) return false;
    *out = *record;
    return true;
}

std::string MySaveManager::Description() const {
    return "Last save :" +
           FormatLocalDateTime(nrbf::ToLocalCivil(nrbf::LocalDateTimeAt(WallNow(engine()))));
}

void MySaveManager::OnSaveResponse(SavedGameRequestStatus status, const SavedGameHandle& game) {
    if (status != SavedGameRequestStatus::Success) {
        OnSave.Emit(status);
        return;
    }
    auto* games = engine().service<SavedGames>();
    if (!games) {
        OnSave.Emit(SavedGameRequestStatus::InternalError);
        return;
    }
    // The record is encoded here and not in SaveToCloud, so changes made while the saved game was
    // being opened are part of the save.
    games->CommitUpdate(game, SavedGameMetadataUpdate{Description()}, SerializeState(),
                        Guarded(this, [](MySaveManager& m, SavedGameRequestStatus s,
                                         SavedGameHandle g) { m.SaveCallback(s, g); }));
}

void MySaveManager::SaveCallback(SavedGameRequestStatus status, const SavedGameHandle&) {
    OnSave.Emit(status);
}

void MySaveManager::OnLoadResponse(SavedGameRequestStatus status, const SavedGameHandle& game) {
    auto* games = engine().service<SavedGames>();
    if (status != SavedGameRequestStatus::Success || !games) {
        // A missing service outranks the status: even a successful open is then reported as
        // InternalError.
        OnLoad.Emit(games ? status : SavedGameRequestStatus::InternalError);
        return;
    }
    games->ReadBinaryData(
        game, Guarded(this, [](MySaveManager& m, SavedGameRequestStatus s, std::vector<uint8_t> b) {
            m.LoadCallback(s, b);
        }));
}

// One signal fires on each path. No bytes with Success gives OnNoData, no bytes with another
// status gives OnLoad with that status, undecodable bytes give OnLoad with InternalError, and a
// decoded record gives OnLoad with the status as received.
void MySaveManager::LoadCallback(SavedGameRequestStatus status, const std::vector<uint8_t>& bytes) {
    // Decoded before the status is looked at: a failed read brings no bytes and so no event.
    SaveState loaded;
    std::string why;
    if (!DeserializeState(bytes, &loaded, &why)) {
        // A player who never saved to the cloud reads nothing: expected, not a fault, but
        // whoever waits for the load hears of it either way.
        if (bytes.empty() && status == SavedGameRequestStatus::Success) {
            // Nothing was ever saved there (a first start): a plain note, not a fault.
            Log::Info("Cloud save is empty: nothing saved to the cloud yet");
            OnNoData.Emit();
        } else if (bytes.empty()) {
            Log::Warning("Cloud save could not be read (" + std::string(NameOf(status)) +
                         "): no data");
            OnLoad.Emit(status);
        } else {
            Log::Error("Cloud save could not be read (" + std::string(NameOf(status)) +
                       "): " + why);
            // The status may well be Success here, as the read worked and only the decoding
            // failed; passing it on would tell listeners that a record was loaded.
            OnLoad.Emit(SavedGameRequestStatus::InternalError);
        }
        return;
    }
    // Stored before the signal, so that listeners calling State() see the loaded record.
    state_ = loaded;
    OnLoad.Emit(status);
}

void MySaveManager::Register(ComponentRegistry& r) {
    // The record is not scene data; it is shown in dumps and ignored on read.
    r.Add<MySaveManager>("MySaveManager")
        .Custom(
            "state", [](MySaveManager&, const nlohmann::json&, std::string*) { return true; },
            [](MySaveManager& m, nlohmann::json& j) {
                const SaveState& s = m.State();
                j = {{"LastSaveTime", s.LastSaveTime.raw()},
                     {"SaveCount", s.SaveCount},
                     {"coins", s.coins},
                     {"exp", s.exp},
                     {"playerLevel", s.playerLevel}};
            });
}

namespace {

// These lists carry names without values, so a name's position is what ties it to its enumerator;
// keep the order in step with the enums. They are built during static initialisation, so Register
// must not run before that.
const std::vector<std::string> kDataSources = {"ReadCacheOrNetwork", "ReadNetworkOnly"};

const std::vector<std::string> kStrategies = {"UseLongestPlaytime", "UseOriginal",
                                              "UseUnmerged",        "UseManual",
                                              "UseLastKnownGood",   "UseMostRecentlySaved"};

}  // namespace

void PlayService::Register(ComponentRegistry& r) {
    r.Add<PlayService>("PlayService")
        .Field("cloudSaveName", &PlayService::cloudSaveName)
        .Enum("dataSource", &PlayService::dataSource, kDataSources)
        .Enum("conflictStrategy", &PlayService::conflictStrategy, kStrategies);
}

}  // namespace jb
