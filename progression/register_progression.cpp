#include "progression/register_progression.h"

#include <nlohmann/json.hpp>

#include "progression/cloud_save.h"
#include "progression/data_manager.h"

namespace jb {

namespace {

// Date-times travel as their raw 64 bits (ticks and kind), so a dump reads back exactly.
bool DateFromJson(nrbf::DateTime& d, const nlohmann::json& j, std::string* error) {
    if (!j.is_number_unsigned() && !j.is_number_integer()) {
        if (error) *error = "expected the raw 64-bit date-time";
        return false;
    }
    d = nrbf::DateTime::FromRaw(j.get<uint64_t>());
    return true;
}

const std::vector<std::string> kDataSources = {"ReadCacheOrNetwork", "ReadNetworkOnly"};
const std::vector<std::string> kStrategies = {"UseLongestPlaytime", "UseOriginal",
                                              "UseUnmerged",        "UseManual",
                                              "UseLastKnownGood",   "UseMostRecentlySaved"};

}  // namespace

void RegisterProgressionComponents(ComponentRegistry& r) {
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

    r.Add<PlayService>("PlayService")
        .Field("cloudSaveName", &PlayService::cloudSaveName)
        .Enum("dataSource", &PlayService::dataSource, kDataSources)
        .Enum("conflictStrategy", &PlayService::conflictStrategy, kStrategies);
}

}  // namespace jb
