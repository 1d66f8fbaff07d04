/*
 * Moves the player's progress between memory, the save file and the cloud. LoadPlayer fills the
 * fields from the file and, when signed in, asks for the cloud copy; the answer returns through
 * OnLoad into AfterLoadFromCloud and CompareLoads, which picks a side and calls SavePlayer to
 * write it to both places. SavePlayer takes whatever the public fields hold, so other components
 * change those first and call it afterwards.
 */
#include "progression/data_manager.h"

#include <nlohmann/json.hpp>

#include "platform/scene/registry.h"

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/services/game_services.h"
#include "progression/cloud_save.h"
#include "progression/profile_levels.h"
#include "progression/save_system.h"

namespace jb {

DataManager* DataManager::instance = nullptr;

namespace {
// Values from a file or the cloud are not trusted as they are: anything out of range is
// brought back into it, and said so.
void Sanitize(int32_t& coins, int32_t& exp, int32_t& level, const std::string& source) {
    std::string fixed;
    auto fix = [&](int32_t& v, int32_t lo, int32_t hi, const char* name) {
        if (v >= lo && v <= hi) return;
        // Noted before the clamp, so the log shows the value as it was read.
        fixed += (fixed.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(v);
        v = v < lo ? lo : hi;
    };
    fix(coins, 0, INT32_MAX, "coins");
    fix(exp, 0, INT32_MAX, "exp");
    fix(level, 1, profile::kMaxLevel, "playerLevel");
    if (!fixed.empty()) Log::Error(source + " held out-of-range values (" + fixed + "); corrected");
}
}  // namespace

DataManager::DataManager() {
    // Sign-in reaches us by name (the platform does not know this class).
    RegisterMethod(kLoadPlayerMethod, [this] { LoadPlayer(); });
}

void DataManager::Awake() {
    // An object that does not get the claim stops here: it connects no handlers and loads nothing.
    if (!ClaimInstance(instance, this)) return;
    // Must be found and connected before LoadPlayer runs: LoadPlayer sends its cloud request
    // through this reference, and the answer arrives through OnLoad.
    mySaveManager_ = engine().FindObjectOfType<MySaveManager>(true);
    if (MySaveManager* m = mySaveManager_.get())
        m->OnLoad.Connect(&lifetime(), [this](SavedGameRequestStatus s) { AfterLoadFromCloud(s); });
    LoadPlayer();
    // LoadDataPanel reads this count to tell the first scene of a run from later ones.
    scenesLoaded = 0;
    engine().sceneLoaded.Connect(&lifetime(), [this](int scene, LoadSceneMode mode) {
        IncrementSceneLoad(scene, static_cast<int>(mode));
    });
}

void DataManager::OnDestroy() {
    ReleaseInstance(instance, this);
    engine().sceneLoaded.DisconnectAll(lifetime());
    if (MySaveManager* m = mySaveManager_.get()) m->OnLoad.DisconnectAll(lifetime());
}

// A missing game service counts as not signed in.
bool DataManager::SignedIn() const {
    auto* services = engine().service<GameServices>();
    return services && services->IsSignedIn();
}

// Without a save file the fields keep the values they have, and the cloud is still asked. The
// cloud answer is handled later in CompareLoads, not here.
void DataManager::LoadPlayer() {
    if (auto data = SaveSystem::LoadPlayer()) {
        saveDate = data->saveDate;
        coins = data->coins;
        exp = data->exp;
        playerLevel = data->playerLevel;
        platformLevel = data->platformLevel;
        bestTime1 = data->bestTime1;
        bestTime2 = data->bestTime2;
        bestTime3 = data->bestTime3;
        bestTime4 = data->bestTime4;
        bestTime5 = data->bestTime5;
        bestTime6 = data->bestTime6;
        highScore1 = data->highScore1;
        highScore2 = data->highScore2;
        highScore3 = data->highScore3;
        highScore4 = data->highScore4;
        highScore5 = data->highScore5;
        highScore6 = data->highScore6;
        // Covers just these three fields; best times, high scores and the platform level are taken
        // as read.
        Sanitize(coins, exp, playerLevel, "Save file " + SaveSystem::FilePath());
    }
    if (SignedIn()) {
        if (MySaveManager* m = mySaveManager_.get()) m->LoadFromCloud(nullptr);
    }
}

void DataManager::SavePlayer() {
    // Stamped before either write, so the file and the cloud state carry the same time for
    // CompareLoads to weigh later.
    saveDate = nrbf::LocalDateTimeAt(WallNow(engine()));
    SaveSystem::SavePlayer(*this);
    MySaveManager* m = mySaveManager_.get();
    if (m) {
        // Progress and date are copied into the cloud state even when signed out; just the upload
        // below depends on the sign-in. Best times, high scores and the platform level are not
        // copied here.
        SaveState& s = m->State();
        s.coins = coins;
        s.exp = exp;
        s.playerLevel = playerLevel;
        s.LastSaveTime = saveDate;
    }
    if (m && SignedIn()) m->SaveToCloud(nullptr);
}

// Exceptions from the comparison or the save end here in the log instead of travelling back into
// the signal that called us.
void DataManager::AfterLoadFromCloud(SavedGameRequestStatus status) {
    try {
        if (status == SavedGameRequestStatus::Success)
            CompareLoads();
        else
            Log::Info("Something wrong");
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void DataManager::CompareLoads() {
    MySaveManager* m = mySaveManager_.get();
    if (!m) return;
    SaveState& cloud = m->State();
    Sanitize(cloud.coins, cloud.exp, cloud.playerLevel, "The cloud save");
    // Equal progress ends here with no write to file or cloud, even when the two dates differ.
    if (coins == cloud.coins && exp == cloud.exp && playerLevel == cloud.playerLevel) return;
    // Both are local wall-clock readings; compared as they are, the kind bits left out.
    if (saveDate.ticks() < cloud.LastSaveTime.ticks()) {
        saveDate = cloud.LastSaveTime;
        coins = cloud.coins;
        exp = cloud.exp;
        playerLevel = cloud.playerLevel;
    }
    // Runs whichever side won: a newer cloud copy gets into the file, and newer local progress
    // goes up to the cloud. It also stamps the current time over the date just chosen.
    SavePlayer();
}

// Neither argument matters; each scene load counts the same.
void DataManager::IncrementSceneLoad(int, int) {
    ++scenesLoaded;
    Log::Info("Number of scenes loaded:" + std::to_string(scenesLoaded));
}

namespace {

// Date-times travel as their raw 64 bits (ticks and kind), so a dump reads back exactly.
bool DateFromJson(nrbf::DateTime& d, const nlohmann::json& j, std::string* error) {
    // Whole numbers pass, signed or unsigned; a negative one converts to the same 64 bits.
    // Fractions and strings are refused and the date keeps its old value.
    if (!j.is_number_unsigned() && !j.is_number_integer()) {
        if (error) *error = "expected the raw 64-bit date-time";
        return false;
    }
    d = nrbf::DateTime::FromRaw(j.get<uint64_t>());
    return true;
}

}  // namespace

void DataManager::Register(ComponentRegistry& r) {
    r.Add<DataManager>("DataManager")
        .Field("scenesLoaded", &DataManager::scenesLoaded)
        .Custom(
            "saveDate",
            [](DataManager& m, const nlohmann::json& j, std::string* e) {
                return DateFromJson(m.saveDate, j, e);
            },
            [](DataManager& m, nlohmann::json& j) { j = m.saveDate.raw(); })
        .Field("coins", &DataManager::coins)
        .Field("exp", &DataManager::exp)
        .Field("playerLevel", &DataManager::playerLevel)
        .Field("platformLevel", &DataManager::platformLevel)
        .Field("bestTime1", &DataManager::bestTime1)
        .Field("bestTime2", &DataManager::bestTime2)
        .Field("bestTime3", &DataManager::bestTime3)
        .Field("bestTime4", &DataManager::bestTime4)
        .Field("bestTime5", &DataManager::bestTime5)
        .Field("bestTime6", &DataManager::bestTime6)
        .Field("highScore1", &DataManager::highScore1)
        .Field("highScore2", &DataManager::highScore2)
        .Field("highScore3", &DataManager::highScore3)
        .Field("highScore4", &DataManager::highScore4)
        .Field("highScore5", &DataManager::highScore5)
        .Field("highScore6", &DataManager::highScore6);
}

}  // namespace jb
