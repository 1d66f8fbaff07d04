// The profile window's timed gift and the plain end-and-restart component.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/ads.h"
#include "platform/services/timer_button.h"
#include "progression/data_manager.h"
#include "progression/profile_manager.h"
#include "progression/reward_button_order.h"
#include "progression/save_system.h"
#include "run/game_manager.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb::testing {
namespace {

constexpr double kDt = 1.0 / 60;

struct GameOverGift : ::testing::Test {
    std::filesystem::path dir = UniqueTestDir("jb-gift");
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    FakeAds* ads = nullptr;
    TimerButtons* timers = nullptr;
    DataManager* store = nullptr;
    RewardButtonOrder* order = nullptr;
    // The clock the timer service reads, in seconds; it moves only when a test changes it, so a
    // half-hour wait passes by adding 1800.
    long long now = 1'700'000'000;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        SaveSystem::SetDataDirectory(dir);
        ads = &static_cast<FakeAds&>(engine->setService<Ads>(std::make_unique<FakeAds>(*engine)));
        timers = &engine->setService<TimerButtons>(
            std::make_unique<TimerButtons>(*engine, [this] { return now; }));
        GameObject& d = engine->CreateObject("DataManager");
        d.setTag(tags::DataManager);
        store = &engine->AddComponent<DataManager>(d);
        engine->Activate(d);
        GameObject& w = engine->CreateObject("Profile");
        auto& profile = engine->AddComponent<ProfileManager>(w);
        order = &engine->AddComponent<RewardButtonOrder>(w);
        // Linked before activation, so the component never runs without its profile manager.
        order->profileManager = &profile;
        engine->Activate(w);
        Frames(1);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step(kDt);
            ads->Pump();
        }
    }
    // Asks for the gift with a wait of 1800 s, then runs long enough for a video started by the
    // press to report back.
    void Press() {
        timers->Click("RewardButton", 1800);
        Frames(ads->completionFrames + 1);
    }
};

// The wait starts only once the gift is paid: a video closed early leaves the gift ready,
// and the next press offers the video again.
TEST_F(GameOverGift, GiftOnlyAfterTheWaitAndAWatchedVideo) {
    // Watched to the end: paid, and the running wait blocks the second press. Closed early:
    // nothing paid, so the second press shows video number two. No video available: the gift is
    // paid without one, and the wait runs just the same.
    struct Case {
        bool available, watched;
        int videos;
        bool gift;
        int videosAfterSecondPress;
    } cases[] = {{true, true, 1, true, 1}, {true, false, 1, false, 2}, {false, false, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.available << c.watched);
        // SetUp relies on an engine that is already there, made at first by the member
        // initialiser. TearDown destroys it, so a new one has to be created in between.
        TearDown();
        engine = std::make_unique<Engine>();
        SetUp();
        ads->videoAvailable = c.available;
        ads->watchToEnd = c.watched;
        Press();
        EXPECT_EQ(ads->videosShown, c.videos);
        EXPECT_EQ(store->coins, c.gift ? order->rewardCoins : 0);
        EXPECT_EQ(store->exp, c.gift ? order->rewardPoints : 0);
        EXPECT_EQ(store->coins > 0, c.gift);
        EXPECT_EQ(timers->SecondsLeft("RewardButton") > 0, c.gift);
        // Pressed again: nothing while the wait runs, the offer again when nothing was paid.
        const int coins = store->coins;
        // A second video, if one is offered, is closed early, so the coins must stay equal in all
        // three cases.
        ads->watchToEnd = false;
        Press();
        EXPECT_EQ(ads->videosShown, c.videosAfterSecondPress);
        EXPECT_EQ(store->coins, coins);
    }
}

// A video still playing when the game stops (quit, crash, the window gone) cost no wait:
// nothing is kept until the gift is paid, and a press meanwhile does not ask twice.
TEST_F(GameOverGift, AVideoStillOutStartsNoWait) {
    ads->holdVideos = true;
    Press();
    ASSERT_EQ(ads->videosShown, 1);
    // The wait is kept in prefs under this key, so its absence shows that a restart now would find
    // the gift ready.
    EXPECT_FALSE(engine->prefs().HasKey(std::string(TimerButtons::kKeyPrefix) + "RewardButton"));
    Press();
    EXPECT_EQ(ads->videosShown, 1) << "one video at a time";
    ads->FinishVideo(true);
    Frames(ads->completionFrames + 1);
    EXPECT_GT(store->coins, 0);
    // Exactly 1800, because the clock has not moved since the gift was paid.
    EXPECT_EQ(timers->SecondsLeft("RewardButton"), 1800);

    // The window goes while its video plays: the button stays ready for the next one.
    now += 1800;
    Press();
    ASSERT_EQ(ads->videosShown, 2);
    // The window is destroyed before the video reports. The late result must then neither start a
    // wait nor leave the button marked as held.
    engine->Destroy(&order->gameObject());
    Frames(1);
    ads->FinishVideo(true);
    Frames(ads->completionFrames + 1);
    EXPECT_EQ(timers->SecondsLeft("RewardButton"), 0);
    EXPECT_FALSE(timers->waitHeld("RewardButton"));
}

TEST_F(GameOverGift, GiftsStayWithinTheirRanges) {
    ads->videoAvailable = false;
    // The starting values lie outside the allowed ranges, 99 above both and 0 below both, so the
    // first roll replaces them. Calling the component directly skips the timer, which would
    // otherwise refuse the presses after the first.
    int lowCoins = 99, highCoins = 0, lowPoints = 99, highPoints = 0;
    for (int i = 0; i < 400; ++i) {
        order->RewardButtonClicked("RewardButton", true);
        lowCoins = std::min(lowCoins, order->rewardCoins);
        highCoins = std::max(highCoins, order->rewardCoins);
        lowPoints = std::min(lowPoints, order->rewardPoints);
        highPoints = std::max(highPoints, order->rewardPoints);
    }
    EXPECT_GE(lowCoins, 10);
    EXPECT_LE(highCoins, 50);
    EXPECT_GE(lowPoints, 5);
    EXPECT_LE(highPoints, 15);
    // The widest possible spread is 40, from 10 to 50.
    EXPECT_GT(highCoins - lowCoins, 30);  // actually random
}

TEST_F(GameOverGift, GameManagerEndsOnceAndRestartsTheArcadeAfterItsDelay) {
    GameObject& go = engine->CreateObject("GameManager");
    auto& gm = engine->AddComponent<GameManager>(go);
    engine->Activate(go);
    Log::Clear();
    // The second call must neither log again nor add a restart.
    gm.EndGame();
    gm.EndGame();
    int lines = 0;
    for (const LogLine& l : Log::Lines()) lines += l.text == "GAME OVER";
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(gm.IsInvoking(calls::Restart));
    // The restart is watched through its pending call: still waiting after 115 frames, or 1.92 s,
    // and gone after 125, or 2.08 s, so the delay is about 2 s.
    Frames(115);  // 1.92 s
    EXPECT_TRUE(gm.IsInvoking(calls::Restart));
    Frames(10);
    EXPECT_FALSE(gm.IsInvoking(calls::Restart));
}

}  // namespace
}  // namespace jb::testing
