#include "progression/register_progression.h"

#include <nlohmann/json.hpp>

#include "progression/cloud_save.h"
#include "progression/cloud_save_test_panel.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/load_data_panel.h"
#include "progression/profile_manager.h"
#include "progression/reward_button_order.h"
#include "progression/save_notice.h"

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
    r.Add<RewardButtonOrder>("RewardButtonOrder")
        .Field("rewardCoins", &RewardButtonOrder::rewardCoins)
        .Field("rewardPoints", &RewardButtonOrder::rewardPoints)
        .Field("profileManager", &RewardButtonOrder::profileManager);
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
    r.Add<SaveNotice>("SaveNotice").Field("noticeText", &SaveNotice::noticeText);
    r.Add<CoinsManager>("CoinsManager")
        .Field("dataManager", &CoinsManager::dataManager_)
        .Field("coins", &CoinsManager::coins)
        .Field("coinsText", &CoinsManager::coinsText);

    r.Add<LoadDataPanel>("LoadDataPanel")
        .Field("exitButton", &LoadDataPanel::exitButton)
        .Field("coinsManager", &LoadDataPanel::coinsManager)
        .Field("dataManager", &LoadDataPanel::dataManager)
        .Field("firstTimeButtons", &LoadDataPanel::firstTimeButtons)
        .Field("loginButtons", &LoadDataPanel::loginButtons)
        .Field("debugText", &LoadDataPanel::debugText)
        .Field("titleText", &LoadDataPanel::titleText)
        .Field("mySaveManager", &LoadDataPanel::mySaveManager);

    r.Add<CloudSaveTest>("CloudSaveTest")
        .Field("debugText", &CloudSaveTest::debugText)
        .Field("mySaveManager", &CloudSaveTest::mySaveManager);

    r.Add<ProfileManager>("ProfileManager")
        .Field("dataManager", &ProfileManager::dataManager)
        .Field("points", &ProfileManager::points)
        .Field("level", &ProfileManager::level)
        .Field("requiredPoints", &ProfileManager::requiredPoints)
        .Field("requiredCoins", &ProfileManager::requiredCoins)
        .Field("coins", &ProfileManager::coins)
        .Field("pointsText", &ProfileManager::pointsText)
        .Field("levelText", &ProfileManager::levelText)
        .Field("nextLevelText", &ProfileManager::nextLevelText)
        .Field("requiredCoinsText", &ProfileManager::requiredCoinsText)
        .Field("upgradeButton", &ProfileManager::upgradeButton)
        .Field("coinsManager", &ProfileManager::coinsManager)
        .Field("slider", &ProfileManager::slider)
        .Field("giftBox", &ProfileManager::giftBox)
        .Field("pointsGift", &ProfileManager::pointsGift)
        .Field("coinsGift", &ProfileManager::coinsGift)
        .Field("profile", &ProfileManager::profile)
        .Field("level2Image", &ProfileManager::level2Image)
        .Field("level3Image", &ProfileManager::level3Image)
        .Field("level4Image", &ProfileManager::level4Image)
        .Field("level5Image", &ProfileManager::level5Image)
        .Field("level6Image", &ProfileManager::level6Image)
        .Field("level7Image", &ProfileManager::level7Image)
        .Field("level8Image", &ProfileManager::level8Image)
        .Field("level9Image", &ProfileManager::level9Image)
        .Field("descEN", &ProfileManager::descEN)
        .Field("descES", &ProfileManager::descES)
        .Field("descBox", &ProfileManager::descBox)
        .Field("lvlEN", &ProfileManager::lvlEN)
        .Field("lvlES", &ProfileManager::lvlES)
        .Field("levelUpBox", &ProfileManager::levelUpBox)
        .Field("levelUp", &ProfileManager::levelUp);
}

}  // namespace jb
