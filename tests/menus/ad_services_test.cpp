// The advertising layer (local overlays and the test double), the rating
// popup's conditions and the timer button's persisted wait.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/ads.h"
#include "platform/services/rating_popup.h"
#include "platform/services/timer_button.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/input_names.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

// One frame at 60 a second, so 30 frames are half a second of engine time. The wall clock of the
// rating and timer tests does not move with it.
constexpr double kDt = 1.0 / 60;

// Steps the engine and then pumps the ads each frame, in that order. The rating and timer tests
// install no ad service, hence the null check.
void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
        e.Step(kDt);
        if (auto* a = e.service<Ads>()) a->Pump();
    }
}

// Escape or pad B: the Cancel input, for a frame.
void Cancel(Engine& e) {
    e.input().PressButton(input::Cancel);
    // The button is held through one whole step so that the step sees the press; the release is
    // seen in a later one.
    Frames(e, 1);
    e.input().ReleaseButton(input::Cancel);
}

// Presses and releases an object's button as a pointer would.
void Click(Engine& e, const char* name) {
    GameObject* g = e.Find(name);
    // A fatal assertion leaves only this helper; the calling test goes on after it.
    ASSERT_NE(g, nullptr) << name;
    // Both events are only queued here, so callers step frames before they look at the effect.
    e.QueuePointerOnObject(*g, 0, true);
    e.QueuePointerOnObject(*g, 0, false);
}

// Counts the answers as well as keeping the last one, so a test can tell no answer from a negative
// one and catch a second answer.
struct VideoAnswer {
    int calls = 0;
    bool completed = false;
    Ads::VideoCallback Callback() {
        // The callback writes through `this`, so the VideoAnswer must stay in place until the ad
        // has answered or been dropped.
        return [this](bool c) {
            ++calls;
            completed = c;
        };
    }
};

TEST(LocalAds, HeadlessVideoAnswersAFewFramesAfterItsOverlayCloses) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        Engine e;
        LocalAds::Options o;
        o.autoClose = true;
        // Three frames pass with no answer yet; within the five after that it has come, exactly
        // once.
        o.autoCloseFrames = 3;
        o.autoWatch = watch;
        auto& ads = static_cast<LocalAds&>(e.setService<Ads>(std::make_unique<LocalAds>(e, o)));
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());
        VideoAnswer answer;
        ads.ShowRewardedVideo(answer.Callback());
        EXPECT_NE(e.Find(LocalAds::kOverlayName), nullptr);
        EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one ad at a time";
        EXPECT_FALSE(ads.IsInterstitialAvailable());
        Frames(e, 3);
        EXPECT_EQ(answer.calls, 0) << "never at once";
        Frames(e, 5);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.completed, watch);
        EXPECT_EQ(e.Find(LocalAds::kOverlayName), nullptr);
        EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    }
}

// The X, or Escape and pad B as the X: before the end is closing early, after it the reward
// is earned and paid.
TEST(LocalAds, CloseButtonBeforeTheEndIsClosingEarly) {
    struct Case {
        // With a one-second video, 10 frames are about 0.17 s, too early for the reward, and 70
        // frames are about 1.17 s, past the end.
        int framesBeforeClose;
        bool byCancel;
        bool watched;
    };
    // One second of video at 60 frames a second.
    for (Case c : {Case{10, false, false}, Case{70, false, true}, Case{10, true, false},
                   Case{70, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.framesBeforeClose << (c.byCancel ? " cancel" : ""));
        Engine e;
        InstallFocusNavigation(e);
        LocalAds::Options o;
        o.videoSeconds = 1;
        auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e, o));
        VideoAnswer answer;
        ads.ShowRewardedVideo(answer.Callback());
        Frames(e, c.framesBeforeClose);
        // This holds for the 70-frame cases too: reaching the end earns the reward, but the answer
        // comes only once the overlay is closed.
        EXPECT_EQ(answer.calls, 0) << "a windowed video waits for the player";
        if (c.byCancel)
            Cancel(e);
        else
            Click(e, LocalAds::kCloseName);
        Frames(e, 5);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.completed, c.watched);
        EXPECT_EQ(e.Find(LocalAds::kOverlayName), nullptr);
    }
}

// The video's card: its button says SKIP while closing loses the reward and CLOSE once it
// is earned, and its bar fills with the time watched; the interstitial's closes at once.
TEST(LocalAds, CardButtonAndBarFollowTheVideo) {
    Engine e;
    InstallFocusNavigation(e);
    LocalAds::Options o;
    o.videoSeconds = 1;
    auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e, o));
    ads.ShowRewardedVideo(nullptr);
    // Both helpers look the object up by name at each call, so they read the card now on screen.
    // They do not check for null and need an open card.
    auto closeText = [&] { return e.Find(LocalAds::kCloseName)->GetComponent<Text>()->text; };
    auto filled = [&] { return e.Find("AdProgressFill")->GetComponent<UiRect>()->anchorMax.x; };
    Frames(e, 30);
    EXPECT_EQ(closeText(), GameTexts(e).Show(texts::kAdSkip));
    // 30 frames of 1/60 s are half of the one-second video; the tolerance of 0.05 is three frames'
    // worth.
    EXPECT_NEAR(filled(), 0.5f, 0.05f);
    Frames(e, 40);
    EXPECT_EQ(closeText(), GameTexts(e).Show(texts::kAdClose));
    // 70 frames have now passed, more than the video lasts, and the bar stops at full instead of
    // growing past its track.
    EXPECT_FLOAT_EQ(filled(), 1.f);
    // The video has to be closed first, since only one ad can be up at a time.
    Cancel(e);
    Frames(e, 5);

    ads.ShowInterstitial();
    Frames(e, 1);
    EXPECT_EQ(closeText(), GameTexts(e).Show(texts::kAdClose));
    EXPECT_EQ(e.Find("AdProgressFill"), nullptr) << "nothing to wait for";
    Cancel(e);
    Frames(e, 5);
    EXPECT_FALSE(ads.showing());
}

// At the foot of the screen the banner sits on the key-prompt strip, not over it.
TEST(LocalAds, BottomBannerLeavesThePromptStripFree) {
    Engine e;
    auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e));
    ads.ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
    Frames(e, 1);
    const UiRect& r = *e.Find(LocalAds::kBannerName)->GetComponent<UiRect>();
    // An anchor of 1 is the bottom edge, and y grows downwards, so the negative offset below moves
    // the banner up.
    EXPECT_EQ(r.anchorMin.y, 1.f);
    EXPECT_LE(r.anchoredPosition.y, -50.f) << "lifted by the strip's height";
    ads.ShowBanner(AdPosition::Top, BannerType::Banner);
    Frames(e, 1);
    // The banner is looked up afresh, not read through `r`, which was taken before the second
    // ShowBanner. At the top there is no strip to clear, so no offset.
    EXPECT_EQ(e.Find(LocalAds::kBannerName)->GetComponent<UiRect>()->anchoredPosition.y, 0.f);
}

TEST(LocalAds, NoAdsMakesEverythingUnavailableAndAVideoStillAnswers) {
    Engine e;
    LocalAds::Options o;
    o.enabled = false;
    auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e, o));
    // Initializing while ads are disabled is allowed and leaves the service uninitialized.
    ads.Initialize();
    EXPECT_FALSE(ads.initialized());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowInterstitial();
    EXPECT_EQ(e.Find(LocalAds::kOverlayName), nullptr);
    ads.ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
    Frames(e, 1);
    EXPECT_EQ(e.Find(LocalAds::kBannerName), nullptr) << "not even the banner";
    int movedOn = 0;
    ads.ShowInterstitialThen([&] { ++movedOn; });
    // With no ad to show, the move on runs inside the call itself, before a single frame passes.
    EXPECT_EQ(movedOn, 1) << "nothing to wait for";
    VideoAnswer answer;
    // A caller waiting for the reward still gets its one answer, a negative one, so it is not left
    // hanging.
    ads.ShowRewardedVideo(answer.Callback());
    Frames(e, 5);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.completed);
}

// An interstitial before a scene change holds the change until it is closed, so it never
// follows into the next scene; a move on whose owner is gone by then is dropped.
TEST(LocalAds, InterstitialHoldsTheMoveOnUntilClosed) {
    for (bool ownerGone : {false, true}) {
        SCOPED_TRACE(ownerGone);
        Engine e;
        InstallFocusNavigation(e);
        auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e));
        GameObject& owner = e.CreateObject("Menu");
        e.Activate(owner);
        int movedOn = 0;
        // The second argument ties the move on to the owner: once that lifetime has ended, closing
        // the ad no longer runs the callback.
        ads.ShowInterstitialThen([&] { ++movedOn; }, &owner.lifetime());
        ASSERT_TRUE(ads.showing());
        Frames(e, 30);
        EXPECT_EQ(movedOn, 0) << "the ad is up";
        // The owner goes while the ad is still up. The overlay must then close as usual, with only
        // the move on left out.
        if (ownerGone) e.Destroy(&owner);
        Cancel(e);
        Frames(e, 5);
        EXPECT_FALSE(ads.showing());
        EXPECT_EQ(e.Find(LocalAds::kOverlayName), nullptr);
        EXPECT_EQ(movedOn, ownerGone ? 0 : 1);
    }
}

TEST(LocalAds, BannerAppearsAndGoes) {
    Engine e;
    auto& ads = e.setService<Ads>(std::make_unique<LocalAds>(e));
    ads.ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
    ads.ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
    Frames(e, 1);
    // Nothing else in this engine has a Text, so the number of Text components is the number of
    // banners.
    EXPECT_EQ(e.FindObjectsOfType<Text>().size(), 1u) << "showing twice keeps one banner";
    ads.HideBanner();
    Frames(e, 1);
    EXPECT_EQ(e.Find(LocalAds::kBannerName), nullptr);
}

TEST(FakeAds, FailuresAndAnswers) {
    // The first three fields set up the fake; `completed` and `result` are what the caller and the
    // service trace should then show.
    struct Case {
        bool available, failShow, watch;
        bool answered, completed;
        const char* result;
    };
    // A failed show outranks watching to the end: the third row has `watch` set and still reports
    // closed. An unavailable video is traced as failed, but the caller hears the same false in
    // both cases.
    for (Case c : {Case{true, false, true, true, true, "ads.rewarded.result watched"},
                   Case{true, false, false, true, false, "ads.rewarded.result closed"},
                   Case{true, true, true, true, false, "ads.rewarded.result closed"},
                   Case{false, false, true, true, false, "ads.rewarded.result failed"}}) {
        SCOPED_TRACE(c.result);
        Engine e;
        auto& ads = static_cast<FakeAds&>(e.setService<Ads>(std::make_unique<FakeAds>(e)));
        ads.videoAvailable = c.available;
        ads.failShow = c.failShow;
        ads.watchToEnd = c.watch;
        // The trace is static and outlives each engine, so it is emptied for back() to speak of
        // this case only.
        Trace::Clear();
        VideoAnswer answer;
        ads.ShowRewardedVideo(answer.Callback());
        // The answer never arrives inside the call, even when no video is available; it takes
        // completionFrames frames.
        EXPECT_EQ(answer.calls, 0);
        Frames(e, ads.completionFrames);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.completed, c.completed);
        EXPECT_EQ(Trace::Services().back(), c.result);
        Frames(e, 5);
        EXPECT_EQ(answer.calls, 1) << "exactly one answer";
    }
}

TEST(FakeAds, AnswerIsDroppedWhenItsOwnerIsGone) {
    Engine e;
    auto& ads = static_cast<FakeAds&>(e.setService<Ads>(std::make_unique<FakeAds>(e)));
    // Holds the answer back until FinishVideo, which leaves time to destroy the owner in between.
    ads.holdVideos = true;
    GameObject& go = e.CreateObject("Owner");
    auto& button = e.AddComponent<Button>(go);
    e.Activate(go);
    VideoAnswer answer;
    // The lifetime is the button component's, and it ends when the object that carries it is
    // destroyed.
    ads.ShowRewardedVideo(answer.Callback(), &button.lifetime());
    e.Destroy(&go);
    Frames(e, 1);
    ads.FinishVideo(true);
    Frames(e, 5);
    EXPECT_EQ(answer.calls, 0);
}

// ------------------------------------------------------------------ rating popup

struct FakeWall {
    long long now = 1'700'000'000;
    WallClock clock() {
        return [this] { return now; };
    }
};

TEST(RatingPopup, ShowsOnlyOnceItsConditionsAreMet) {
    RatingConditions cond;
    cond.minSessions = 2;
    cond.minCustomEvents = 3;
    cond.minHoursSinceInstall = 1;
    FakeWall wall;
    Engine e;
    {
        // Building a popup counts as a session. The count outlives the popup, so the next one on
        // the same engine starts at 2.
        RatingPopup first(e, cond, wall.clock());  // session 1
    }
    RatingPopup popup(e, cond, wall.clock());  // session 2
    EXPECT_EQ(popup.sessions(), 2);
    for (int i = 0; i < 3; ++i) popup.IncreaseCustomEvents();
    EXPECT_FALSE(popup.ShowRatePopup()) << "not an hour since install";
    // Sessions and events are already met, so the hour is the only condition left; exactly 3600
    // seconds is enough.
    wall.now += 3600;
    EXPECT_TRUE(popup.ShowRatePopup());
    EXPECT_TRUE(popup.dialogShown());
    EXPECT_FALSE(popup.ShowRatePopup()) << "one dialog at a time";
}

TEST(RatingPopup, EachConditionHolds) {
    struct Case {
        int sessions, events;
        bool shown;
    };
    // These rows pin the default conditions: one session is too few and two are enough, two events
    // are too few and three are enough. The clock stands still, so the defaults ask for no wait
    // after install.
    for (Case c : {Case{1, 5, false}, Case{2, 2, false}, Case{2, 3, true}, Case{4, 9, true}}) {
        SCOPED_TRACE(std::to_string(c.sessions) + "/" + std::to_string(c.events));
        Engine e;
        FakeWall wall;
        // Each temporary popup lives for one statement and adds one session; the named popup below
        // adds the last.
        for (int s = 1; s < c.sessions; ++s) RatingPopup(e, RatingConditions{}, wall.clock());
        RatingPopup popup(e, RatingConditions{}, wall.clock());
        for (int i = 0; i < c.events; ++i) popup.IncreaseCustomEvents();
        EXPECT_EQ(popup.ShowRatePopup(), c.shown);
    }
}

TEST(RatingPopup, AnswersLaterAndNever) {
    Engine e;
    FakeWall wall;
    RatingConditions cond;
    // One session and no events let the dialog show at once, so that the rest depends only on the
    // answers given.
    cond.minSessions = 1;
    cond.minCustomEvents = 0;
    cond.postponeHours = 24;
    RatingPopup popup(e, cond, wall.clock());
    ASSERT_TRUE(popup.ShowRatePopup());
    Click(e, RatingPopup::kLaterName);
    Frames(e, 2);
    EXPECT_FALSE(popup.dialogShown());
    EXPECT_EQ(e.Find(RatingPopup::kDialogName), nullptr);
    EXPECT_FALSE(popup.ShowRatePopup()) << "postponed";
    // The postponement ends exactly at 24 hours, not a moment after.
    wall.now += 24 * 3600;
    ASSERT_TRUE(popup.ShowRatePopup());
    Click(e, RatingPopup::kNeverName);
    Frames(e, 2);
    EXPECT_EQ(popup.state(), RatingPopup::State::Never);
    // 1000 hours is far beyond the postponement, so the refusal that follows comes from the Never
    // state and not from a wait.
    wall.now += 1000 * 3600;
    EXPECT_FALSE(popup.ShowRatePopup());
}

TEST(RatingPopup, CountersLastAcrossRuns) {
    auto dir = jb::testing::UniqueTestDir("jb-rating");
    std::filesystem::remove_all(dir);
    FakeWall wall;
    // Each pass builds its own engine on the same directory and destroys it at the end, so the
    // second pass can know the counts only from disk.
    for (int run = 1; run <= 2; ++run) {
        EngineConfig cfg;
        cfg.dataDir = dir;
        Engine e(std::move(cfg));
        RatingPopup popup(e, RatingConditions{}, wall.clock());
        EXPECT_EQ(popup.sessions(), run);
        // The event is added after this check, so run 1 sees 0 and run 2 sees the 1 left by the
        // run before.
        EXPECT_EQ(popup.customEvents(), run - 1);
        popup.IncreaseCustomEvents();
    }
    std::filesystem::remove_all(dir);
}

// ------------------------------------------------------------------ timer button

TEST(TimerButtons, ListenersHearWhetherTheWaitRanOut) {
    Engine e;
    FakeWall wall;
    TimerButtons timers(e, wall.clock());
    std::vector<std::pair<std::string, bool>> heard;
    timers.AddClickListener(
        nullptr, [&](const std::string& id, bool expired) { heard.emplace_back(id, expired); });
    EXPECT_TRUE(timers.TimeExpired("Gift")) << "a fresh button is ready";
    // A click on a ready button reports true and starts the 600-second wait. A click during the
    // wait reports false and leaves the wait as it is: the one at 599 seconds does not put off the
    // one at 600.
    timers.Click("Gift", 600);
    EXPECT_EQ(timers.SecondsLeft("Gift"), 600);
    timers.Click("Gift", 600);
    wall.now += 599;
    timers.Click("Gift", 600);
    wall.now += 1;
    timers.Click("Gift", 600);
    std::vector<std::pair<std::string, bool>> want = {
        {"Gift", true}, {"Gift", false}, {"Gift", false}, {"Gift", true}};
    EXPECT_EQ(heard, want);
    EXPECT_EQ(timers.SecondsLeft("Gift"), 600) << "a claim starts the next wait";
    EXPECT_TRUE(timers.TimeExpired("Other")) << "buttons wait on their own";
}

TEST(TimerButtons, TheWaitIsKeptAcrossRuns) {
    auto dir = jb::testing::UniqueTestDir("jb-timer");
    std::filesystem::remove_all(dir);
    FakeWall wall;
    {
        EngineConfig cfg;
        cfg.dataDir = dir;
        Engine e(std::move(cfg));
        // The temporary is gone after this statement and the engine at the end of the block, so
        // the wait has to come back from the data directory.
        TimerButtons(e, wall.clock()).Click("Gift", 3600);
    }
    wall.now += 1800;
    EngineConfig cfg;
    cfg.dataDir = dir;
    Engine e(std::move(cfg));
    TimerButtons timers(e, wall.clock());
    // Time between runs counts towards the wait: 3600 - 1800 leaves 1800.
    EXPECT_EQ(timers.SecondsLeft("Gift"), 1800);
    std::filesystem::remove_all(dir);
}

TEST(TimerButton, ShowsTheCountdownAndForwardsPresses) {
    Engine e;
    FakeWall wall;
    // Registered as a service because the TimerButton component below is given no reference to it.
    auto& timers = e.setService<TimerButtons>(std::make_unique<TimerButtons>(e, wall.clock()));
    int ready = 0, waiting = 0;
    timers.AddClickListener(
        nullptr, [&](const std::string&, bool expired) { ++(expired ? ready : waiting); });
    GameObject& go = e.CreateObject("RewardButton");
    auto& button = e.AddComponent<Button>(go);
    auto& text = e.AddComponent<Text>(go);
    auto& timer = e.AddComponent<TimerButton>(go);
    timer.button = &button;
    timer.timerText = &text;
    // 90 minutes are 5400 seconds, shown as 01:30:00 right after the first press.
    timer.waitMinutes = 90;
    e.Activate(go);
    Frames(e, 1);
    EXPECT_EQ(text.text, timer.readyText);
    Click(e, "RewardButton");
    Frames(e, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(text.text, "01:30:00");
    wall.now += 61;
    Frames(e, 1);
    // 5400 - 61 = 5339 seconds, which is 1 hour, 28 minutes and 59 seconds.
    EXPECT_EQ(text.text, "01:28:59");
    // A press during the countdown still reaches the listeners, as a click whose wait has not run
    // out.
    Click(e, "RewardButton");
    Frames(e, 1);
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(TimerButtons::FormatCountdown(0), "00:00:00");
}

}  // namespace
}  // namespace jb
