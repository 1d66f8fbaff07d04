/*
 * Works out at Start what the run earned, shows it row by row, and pays it only when the player
 * leaves through ExitAndClaim. In between, a completed video can double the coins once. Three
 * flags keep the order straight: videoPending_ allows one video at a time, doubled_ one doubling,
 * and claimed_ one payout, after which a late video answer changes nothing.
 */
#include "gameover/game_over_reward.h"

#include "platform/scene/registry.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/ads.h"
#include "platform/services/service_calls.h"
#include "progression/data_manager.h"
#include "progression/saturating.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {

namespace {

constexpr int kBossLevel = 7;
constexpr int kLastCheckpoint = 4;
constexpr int kPointsPerStage = 3;

void ShowRow(const Ref<GameObject>& row) {
    if (row) row->SetActive(true);
}
void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

GameOverReward::GameOverReward() {
    RegisterMethod("RewardVideo", [this] { RewardVideo(); });
    RegisterMethod("ExitAndClaim", [this] { ExitAndClaim(); });
}

void GameOverReward::Start() {
    if (GameObject* go = engine().FindWithTag(tags::DataManager))
        dataManager = go->GetComponent<DataManager>();
    services::PlayCue(engine(), cues::CoinShower);
    if (coinsPS) coinsPS->Play();

    rewardCoins = 0;
    rewardPoints = 0;
    const bool boss =
        prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged) == kBossLevel;
    // A boss run counts as having reached the last checkpoint, so it earns every row below
    // whatever checkpoint number is stored.
    checkpoint = boss ? kLastCheckpoint
                      : prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    // Only a snapshot: ExitAndClaim reads the store again before it adds the reward.
    if (dataManager) {
        coins = dataManager->coins;
        points = dataManager->exp;
    }

    // The rows add up rather than replace each other: checkpoint 2 earns 1 + 2 = 3 coins, and
    // checkpoint 3 earns 8.
    if (checkpoint >= 1) {
        ShowRow(go1);
        rewardCoins += 1;
    }
    if (checkpoint >= 2) {
        ShowRow(go2);
        rewardCoins += 2;
    }
    if (checkpoint >= 3) {
        ShowRow(go3);
        rewardCoins += 5;
    }
    // The last checkpoint brings the fixed coins to 18, plus one coin per point of score and three
    // points per stage. A score of 40 at stage 5 gives 58 coins and 15 points.
    if (checkpoint == kLastCheckpoint) {
        ShowRow(go4);
        ShowRow(go5);
        rewardCoins += 10;
        bossLevel = boss ? prefs().GetInt(prefs::enemyCheckpoint, prefs::defaults::enemyCheckpoint)
                         : prefs().GetInt(prefs::EL, prefs::defaults::EL);
        tornillos = prefs().GetInt(prefs::Score, prefs::defaults::Score);
        Show(bossCoins, std::to_string(tornillos));
        Show(tornillosText, std::to_string(tornillos));
        Show(bossPoints, std::to_string(kPointsPerStage * bossLevel));
        Show(bossLevelText,
             GameTexts(engine()).Show(texts::kBossLevelLabel, TextLanguages::English) + " " +
                 std::to_string(bossLevel) + ":");
        rewardCoins += tornillos;
        rewardPoints += kPointsPerStage * bossLevel;
    }
    Show(pointsText, std::to_string(rewardPoints));
    Show(coinsText, std::to_string(rewardCoins));

    auto* ads = engine().service<Ads>();
    // The button is only ever switched on here; without an available video it keeps the state it
    // had.
    if (rewardButton && ads && ads->IsRewardedVideoAvailable()) rewardButton->interactable = true;
}

void GameOverReward::RewardVideo() {
    auto* ads = engine().service<Ads>();
    // One video at a time, and none once the coins are doubled or paid.
    if (!ads || videoPending_ || doubled_ || claimed_) return;
    videoPending_ = true;
    // Owned, so an answer that comes after the scene is gone is dropped.
    ads->ShowRewardedVideo([this](bool completed) { CompleteMethod(completed); }, &lifetime());
}

// The pending flag is cleared before anything else, so a video that was not completed can be asked
// for again. The claimed_ check stops an answer that arrives after the payout from changing the
// total on screen.
void GameOverReward::CompleteMethod(bool completed) {
    videoPending_ = false;
    if (!completed || doubled_ || claimed_) return;
    doubled_ = true;
    if (rewardButton) {
        rewardButton->interactable = false;
        rewardButton->defaultFocus = false;
    }
    // Keys and pads land on the claim next, not on whatever sits top-left.
    if (exitButton) exitButton->defaultFocus = true;
    // Only the coins double: 58 become 116, while the points stay as they were.
    rewardCoins *= 2;
    Show(coinsText, std::to_string(rewardCoins));
}

void GameOverReward::ExitAndClaim() {
    if (claimed_) return;  // a second press before the scene switches pays nothing more
    // Set before paying and before the scene change, which may wait for an ad, so RewardVideo and
    // further presses are shut out from here on.
    claimed_ = true;
    services::PlayCue(engine(), cues::Coins);
    if (dataManager) {
        // From the store's current values, so a cloud reload while the screen was open is kept.
        coins = SaturatingAdd(dataManager->coins, rewardCoins);
        points = SaturatingAdd(dataManager->exp, rewardPoints);
        // Both totals have to be in the data manager before SavePlayer is called. Without a data
        // manager nothing is paid, but the screen is still left.
        dataManager->coins = coins;
        dataManager->exp = points;
        dataManager->SavePlayer();
    }
    auto* ads = engine().service<Ads>();
    if (!ads) {
        engine().LoadScene(scenes::Title);
        return;
    }
    // The title scene loads from the callback, not straight away; tying it to lifetime() drops the
    // call if this component is gone by then.
    ads->ShowInterstitialThen([this] { engine().LoadScene(scenes::Title); }, &lifetime());
}

void GameOverReward::Register(ComponentRegistry& r) {
    using G = GameOverReward;
    r.Add<G>("GameOverReward")
        .Field("dataManager", &G::dataManager)
        .Field("checkpoint", &G::checkpoint)
        .Field("bossLevel", &G::bossLevel)
        .Field("tornillos", &G::tornillos)
        .Field("coins", &G::coins)
        .Field("points", &G::points)
        .Field("rewardCoins", &G::rewardCoins)
        .Field("rewardPoints", &G::rewardPoints)
        .Field("rewardButton", &G::rewardButton)
        .Field("exitButton", &G::exitButton)
        .Field("go1", &G::go1)
        .Field("go2", &G::go2)
        .Field("go3", &G::go3)
        .Field("go4", &G::go4)
        .Field("go5", &G::go5)
        .Field("bossCoins", &G::bossCoins)
        .Field("bossPoints", &G::bossPoints)
        .Field("tornillosText", &G::tornillosText)
        .Field("bossLevelText", &G::bossLevelText)
        .Field("coinsText", &G::coinsText)
        .Field("pointsText", &G::pointsText)
        .Field("coinsPS", &G::coinsPS);
}

}  // namespace jb
