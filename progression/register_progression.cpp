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
        .Field("profileManager", &RewardButtonOrder::profileManager, "ProfileManager");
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
    r.Add<SaveNotice>("SaveNotice").Field("noticeText", &SaveNotice::noticeText, "Text");
    r.Add<CoinsManager>("CoinsManager")
        .Field("dataManager", &CoinsManager::dataManager_, "DataManager")
        .Field("coins", &CoinsManager::coins)
        .Field("coinsText", &CoinsManager::coinsText, "Text");

    r.Add<LoadDataPanel>("LoadDataPanel")
        .Field("exitButton", &LoadDataPanel::exitButton)
        .Field("coinsManager", &LoadDataPanel::coinsManager, "CoinsManager")
        .Field("dataManager", &LoadDataPanel::dataManager, "DataManager")
        .Field("firstTimeButtons", &LoadDataPanel::firstTimeButtons)
        .Field("loginButtons", &LoadDataPanel::loginButtons)
        .Field("debugText", &LoadDataPanel::debugText, "Text")
        .Field("titleText", &LoadDataPanel::titleText, "Text")
        .Field("mySaveManager", &LoadDataPanel::mySaveManager, "MySaveManager");

    r.Add<CloudSaveTest>("CloudSaveTest")
        .Field("debugText", &CloudSaveTest::debugText, "Text")
        .Field("mySaveManager", &CloudSaveTest::mySaveManager, "MySaveManager");

    r.Add<ProfileManager>("ProfileManager")
        .Field("dataManager", &ProfileManager::dataManager, "DataManager")
        .Field("points", &ProfileManager::points)
        .Field("level", &ProfileManager::level)
        .Field("requiredPoints", &ProfileManager::requiredPoints)
        .Field("requiredCoins", &ProfileManager::requiredCoins)
        .Field("coins", &ProfileManager::coins)
        .Field("pointsText", &ProfileManager::pointsText, "Text")
        .Field("levelText", &ProfileManager::levelText, "Text")
        .Field("nextLevelText", &ProfileManager::nextLevelText, "Text")
        .Field("requiredCoinsText", &ProfileManager::requiredCoinsText, "Text")
        .Field("upgradeButton", &ProfileManager::upgradeButton, "Button")
        .Field("coinsManager", &ProfileManager::coinsManager, "CoinsManager")
        .Field("slider", &ProfileManager::slider, "Slider")
        .Field("giftBox", &ProfileManager::giftBox)
        .Field("pointsGift", &ProfileManager::pointsGift, "Text")
        .Field("coinsGift", &ProfileManager::coinsGift, "Text")
        .Field("profile", &ProfileManager::profile)
        .Field("level2Image", &ProfileManager::level2Image, "Image")
        .Field("level3Image", &ProfileManager::level3Image, "Image")
        .Field("level4Image", &ProfileManager::level4Image, "Image")
        .Field("level5Image", &ProfileManager::level5Image, "Image")
        .Field("level6Image", &ProfileManager::level6Image, "Image")
        .Field("level7Image", &ProfileManager::level7Image, "Image")
        .Field("level8Image", &ProfileManager::level8Image, "Image")
        .Field("level9Image", &ProfileManager::level9Image, "Image")
        .Field("descEN", &ProfileManager::descEN, "Text")
        .Field("descES", &ProfileManager::descES, "Text")
        .Field("descBox", &ProfileManager::descBox)
        .Field("lvlEN", &ProfileManager::lvlEN, "Text")
        .Field("lvlES", &ProfileManager::lvlES, "Text")
        .Field("levelUpBox", &ProfileManager::levelUpBox)
        .Field("levelUp", &ProfileManager::levelUp, "ParticleSystem");
}

}  // namespace jb
