// The end-of-game reward: the sum by checkpoints and run, the doubling by a
// watched video, and the claim that pays, saves and returns to the title.
#include "tests/gameover/game_over_fixture.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"

namespace jb::testing {
namespace {

using GameOverRewardTest = GameOverTest;

// Checkpoints 1 to 4 are worth 1, 3, 8 and 18 coins in total. From the fourth on, the score is
// added as coins and the stage pays 3 points: 18 + 12 = 30 coins and 3 x 3 = 9 points. The boss
// run gives 18 + 5 = 23 and 3 x 4 = 12.
TEST_F(GameOverRewardTest, RewardByCheckpointsAndRun) {
    struct Case {
        int level, checkpoint;
        int coins, points;
        int rows;  // go1..go5 shown in order
    } cases[] = {
        {1, 0, 0, 0, 0},   {1, 1, 1, 0, 1},  {2, 2, 3, 0, 2},
        {3, 3, 8, 0, 3},   {4, 4, 30, 9, 5},  // 18 + 12 screws, 3 points per stage 3
        {7, 0, 23, 12, 5},  // the boss run counts as checkpoint 4, its stage from enemyCheckpoint
    };
    const char* rows[] = {"Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4", "BossRow"};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " cp " << c.checkpoint);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::LevelCharged, c.level);
        prefs().SetInt(prefs::CheckPointNumber, c.checkpoint);
        prefs().SetInt(prefs::Score, c.level == 7 ? 5 : 12);
        // The key that does not apply to the level holds 9, so reading the wrong one would show up
        // as 27 points.
        prefs().SetInt(prefs::EL, c.level == 7 ? 9 : 3);
        prefs().SetInt(prefs::enemyCheckpoint, c.level == 7 ? 4 : 9);
        Open();
        EXPECT_EQ(reward_->rewardCoins, c.coins);
        EXPECT_EQ(reward_->rewardPoints, c.points);
        EXPECT_EQ(TextOf("CoinsText").text, std::to_string(c.coins));
        EXPECT_EQ(TextOf("PointsText").text, std::to_string(c.points));
        // Rows appear from the top without gaps; the fourth checkpoint brings the boss row with
        // it, hence 5 and not 4.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(rows[i]), i < c.rows) << rows[i];
        if (c.rows == 5) {
            const int stage = c.level == 7 ? 4 : 3;
            EXPECT_EQ(TextOf("BossLevelText").text, "BOSS LEVEL " + std::to_string(stage) + ":");
            EXPECT_EQ(TextOf("BossPoints").text, std::to_string(3 * stage));
            EXPECT_EQ(TextOf("BossCoins").text, TextOf("TornillosText").text);
        }
        // The cue plays once even when the reward is zero, as in the first case.
        EXPECT_EQ(Count(Trace::Cues(), cues::CoinShower), 1);
    }
}

struct VideoCase {
    bool available, watched;
    int coins;
    bool buttonAfter;
};

// The base is 18 + 12 = 30 coins. A full viewing makes it 60 and turns the button off, which
// prevents a second doubling; closing early keeps 30 and leaves the button on for another try.
TEST_F(GameOverRewardTest, WatchedVideoDoublesTheCoinsOnce) {
    const VideoCase cases[] = {{true, true, 60, false}, {true, false, 30, true}};
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.watched);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::CheckPointNumber, 4);
        prefs().SetInt(prefs::Score, 12);
        prefs().SetInt(prefs::EL, 3);
        ads_->watchToEnd = c.watched;
        Open();
        ASSERT_TRUE(ButtonOf("RewardButton").interactable);
        Click("RewardButton");
        Frames(ads_->completionFrames + 1);
        EXPECT_EQ(ads_->videosShown, 1);
        EXPECT_EQ(reward_->rewardCoins, c.coins);
        EXPECT_EQ(reward_->rewardPoints, 9);  // points are never doubled
        EXPECT_EQ(TextOf("CoinsText").text, std::to_string(c.coins));
        EXPECT_EQ(ButtonOf("RewardButton").interactable, c.buttonAfter);
    }
}

// Checkpoint 2 is worth 3 coins, so there is something to double and the button is off purely for
// lack of a video.
TEST_F(GameOverRewardTest, NoVideoLeavesTheButtonOff) {
    ads_->videoAvailable = false;
    prefs().SetInt(prefs::CheckPointNumber, 2);
    Open();
    EXPECT_FALSE(ButtonOf("RewardButton").interactable);
}

// 100 + 30 = 130 coins and 7 + 9 = 16 experience, checked in the store and again in the save read
// back from disk.
TEST_F(GameOverRewardTest, ClaimPaysSavesAndLoadsTheTitleAtOnce) {
    store_->coins = 100;
    store_->exp = 7;
    prefs().SetInt(prefs::CheckPointNumber, 4);
    prefs().SetInt(prefs::Score, 12);
    prefs().SetInt(prefs::EL, 3);
    Open();
    Click("ExitButton");
    // The switch happened at the end of that very frame.
    EXPECT_EQ(content_->requested, std::vector<int>{scenes::Title});
    // The search includes inactive objects, so the old scene is really gone and reward_ must not
    // be used from here on; store_ survives the switch.
    EXPECT_EQ(engine_->FindObjectOfType<GameOverReward>(true), nullptr);
    EXPECT_EQ(store_->coins, 130);
    EXPECT_EQ(store_->exp, 16);
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, 130);
    EXPECT_EQ(saved->exp, 16);
    EXPECT_EQ(ads_->interstitialsShown, 1);
    EXPECT_EQ(Count(Trace::Cues(), cues::Coins), 1);
}

// The method is called twice directly so that both claims fall in one frame, before the switch: 5
// + 1 = 6, not 7. A missing interstitial must not hold up the payment or the load.
TEST_F(GameOverRewardTest, ClaimPaysOnceWithoutAnInterstitial) {
    store_->coins = 5;
    ads_->interstitialAvailable = false;
    prefs().SetInt(prefs::CheckPointNumber, 1);
    Open();
    reward_->ExitAndClaim();
    reward_->ExitAndClaim();  // a second press before the switch pays nothing more
    Frames(1);
    EXPECT_EQ(content_->requested, std::vector<int>{scenes::Title});
    ASSERT_TRUE(SaveSystem::LoadPlayer());
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 6);
    EXPECT_EQ(ads_->interstitialsShown, 0);
}

}  // namespace
}  // namespace jb::testing
