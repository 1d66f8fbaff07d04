// The loading screen's dots and tips, the joystick and help toggles, SetHelp
// and the banner switch.
#include <gtest/gtest.h>

#include <set>

#include "hud/set_help.h"
#include "menus/joystick_settings.h"
#include "menus/loading_screen.h"
#include "menus/show_banner.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/math/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/ads.h"
#include "platform/ui/text.h"
#include "tests/support/game_texts.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

// Checks small menu components one at a time: the loading screen's text cycle, the two on/off
// toggles, the help switch and the banner. LoadingRig and ToggleRig build an engine, wire a
// component's fields and activate it, after which the tests step frames and read the public
// fields, the active flags and the preferences. Toggles and help are linked only through the
// stored keys. Order counts throughout: fields and preferences must be set before the component is
// activated and started.
constexpr double kDt = 0.05;

struct LoadingRig {
    // The engine is declared first and owns everything below, so the raw pointers are valid for as
    // long as the rig is.
    Engine engine{testing::WithShippedTexts()};
    Text* tip = nullptr;
    Text* esp = nullptr;
    Text* loading = nullptr;
    LoadingScreen* screen = nullptr;

    // The cycle length and the three texts are assigned before Activate, so the component never
    // starts half wired.
    explicit LoadingRig(float loadingTime) {
        GameObject& go = engine.CreateObject("LoadingScreen");
        tip = &engine.AddComponent<Text>(engine.CreateObject("Tip", &go.transform()));
        esp = &engine.AddComponent<Text>(engine.CreateObject("EspTip", &go.transform()));
        loading = &engine.AddComponent<Text>(engine.CreateObject("Loading", &go.transform()));
        screen = &engine.AddComponent<LoadingScreen>(go);
        screen->tipText = tip;
        screen->espTipText = esp;
        screen->loadingText = loading;
        screen->loadingTime = loadingTime;
        engine.Activate(go);
    }
};

TEST(LoadingScreen, DotsFollowTheQuartersOfTheCycle) {
    LoadingRig rig(1.f);
    // Frames of 1/32 s add up exactly, so frame 8 ends at 0.25 s and frame 32 at 1 s.
    constexpr double dt = 1.0 / 32;
    std::vector<std::string> seen{""};  // seen[f]: the text after frame f
    for (int f = 1; f <= 34; ++f) {
        rig.engine.Step(dt);
        seen.push_back(rig.loading->text);
    }
    // Each quarter includes its end: frame 8 ends at exactly 0.25 s and still shows no dot, while
    // frame 9, at 0.28125 s, shows the first.
    EXPECT_EQ(seen[1], "LOADING");
    EXPECT_EQ(seen[8], "LOADING");
    EXPECT_EQ(seen[9], "LOADING.");
    EXPECT_EQ(seen[16], "LOADING.");
    EXPECT_EQ(seen[17], "LOADING..");
    EXPECT_EQ(seen[24], "LOADING..");
    EXPECT_EQ(seen[25], "LOADING...");
    EXPECT_EQ(seen[32], "LOADING...");
    EXPECT_EQ(seen[33], "LOADING...") << "the frame past L keeps the text and restarts";
    EXPECT_EQ(seen[34], "LOADING");
    // Frame 33 passes 1 s, counts one finished cycle and sets the time back to zero; frame 34 then
    // adds a single 1/32 s.
    EXPECT_EQ(rig.screen->count, 1);
    EXPECT_FLOAT_EQ(rig.screen->time, 1.f / 32);
}

TEST(LoadingScreen, ANewTipEveryThirdCycleInBothLanguages) {
    // A fixed seed repeats the same draws on every run, so the number of distinct tips below
    // cannot vary by chance.
    GameRandom().Seed(7);
    LoadingRig rig(0.2f);
    rig.engine.Step(kDt);  // Start picks the first tip
    ASSERT_FALSE(rig.tip->text.empty());
    int changes = 0;
    std::set<int> shown{rig.screen->i};
    for (int f = 0; f < 400; ++f) {
        rig.engine.Step(kDt);
        const TextPair* tip = testing::ShippedTexts().Find(texts::LoadingTip(rig.screen->i));
        ASSERT_NE(tip, nullptr) << rig.screen->i;
        EXPECT_EQ(rig.tip->text, tip->en);
        EXPECT_EQ(rig.esp->text, tip->es);
        // Both fields are zero together only when a third cycle has just ended: the time restarts
        // every cycle, but the count wraps to zero with the new tip. The first tip, picked before
        // the loop, is not counted.
        if (rig.screen->count == 0 && rig.screen->time == 0) ++changes;
        shown.insert(rig.screen->i);
    }
    // A cycle of 0.2 s at 0.05 s a frame ends on the fifth frame: a tip every 15 frames.
    EXPECT_EQ(changes, 400 / 15);
    EXPECT_GT(shown.size(), 6u) << "tips are drawn at random";
}

TEST(LoadingScreen, TipIndexRoundsHalvesToEvenAndFoldsTheTop) {
    struct Case {
        float draw;
        int index;
    };
    // A half goes to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. By the same
    // rule 10.5 stays at 10, and only a draw above it, such as 10.6, reaches 11.
    for (Case c :
         {Case{0.f, 0}, Case{0.5f, 0}, Case{0.51f, 1}, Case{1.5f, 2}, Case{2.5f, 2}, Case{9.5f, 10},
          Case{10.49f, 10}, Case{10.5f, 10}, Case{10.6f, 11}, Case{11.f, 11}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(LoadingScreen::TipIndexFor(c.draw), c.index);
    }
}

TEST(LoadingScreen, StandsStillWhileTimeScaleIsZero) {
    LoadingRig rig(1.f);
    // Eight frames bring the time to about 0.4 s, so text and time are part way through a cycle
    // when the clock stops.
    rig.engine.Steps(8, kDt);
    rig.engine.time().setTimeScale(0);
    std::string text = rig.loading->text, tip = rig.tip->text;
    float t = rig.screen->time;
    // At normal speed these 200 frames would be 10 s, enough for several cycles and new tips, so
    // unchanged values prove that the screen follows scaled time.
    rig.engine.Steps(200, kDt);
    EXPECT_EQ(rig.loading->text, text);
    EXPECT_EQ(rig.tip->text, tip);
    EXPECT_FLOAT_EQ(rig.screen->time, t);
}

struct ToggleRig {
    Engine engine;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    JoystickSettings* toggle = nullptr;

    // Kept apart from construction so that a test can write preferences into the engine first; the
    // component reads them when it starts, in the Step at the end.
    void Build(bool isJoystick) {
        on = &engine.CreateObject("On");
        off = &engine.CreateObject("Off");
        GameObject& go = engine.CreateObject("Toggle");
        toggle = &engine.AddComponent<JoystickSettings>(go);
        toggle->on = on;
        toggle->off = off;
        toggle->isJoystick = isJoystick;
        for (GameObject* g : {on, off, &go}) engine.Activate(*g);
        engine.Step(kDt);
    }
};

TEST(JoystickSettings, StartShowsTheStoredState) {
    struct Case {
        bool isJoystick;
        const char* key;
        int stored;  // 0: never written
        bool onShown;
    };
    // The two keys are not read alike: a joystick value of 5 counts as off, while help is still on
    // at 2 and off at 1. An unwritten key means on for both.
    for (Case c : {Case{true, prefs::Joystick, 0, true}, Case{false, prefs::Help, 0, true},
                   Case{true, prefs::Joystick, 1, false}, Case{false, prefs::Help, 1, false},
                   Case{true, prefs::Joystick, 5, false}, Case{false, prefs::Help, 2, true},
                   // the other toggle's key does not count
                   Case{true, prefs::Help, 1, true}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        ToggleRig rig;
        if (c.stored) rig.engine.prefs().SetInt(c.key, c.stored);
        rig.Build(c.isJoystick);
        EXPECT_EQ(rig.on->activeSelf(), c.onShown);
        EXPECT_EQ(rig.off->activeSelf(), !c.onShown);
    }
}

TEST(JoystickSettings, SettersShowTheStateAndWriteTheirKey) {
    ToggleRig rig;
    rig.Build(true);
    PrefsStore& p = rig.engine.prefs();
    rig.toggle->SetFloatingJoystick(false);
    // The setters store 1 for off and 2 for on, so a choice of on differs from a key that was
    // never written.
    EXPECT_EQ(p.GetInt(prefs::Joystick, 0), 1);
    EXPECT_FALSE(rig.on->activeSelf());
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(p.HasKey(prefs::Help));
    rig.toggle->SetFloatingJoystick(true);
    EXPECT_EQ(p.GetInt(prefs::Joystick, 0), 2);
    EXPECT_TRUE(rig.on->activeSelf());

    // Bound by name from the scene data, with the toggle's bool.
    ASSERT_TRUE(rig.toggle->CallMethod("SetHelpText", MethodArg{false}));
    EXPECT_EQ(p.GetInt(prefs::Help, 0), 1);
    EXPECT_FALSE(rig.on->activeSelf());
    rig.toggle->CallMethod("SetHelpText", MethodArg{true});
    EXPECT_EQ(p.GetInt(prefs::Help, 0), 2);
    EXPECT_EQ(p.GetInt(prefs::Joystick, 0), 2) << "the help toggle leaves the joystick alone";
}

TEST(SetHelp, HidesHelpOnlyWhenSwitchedOff) {
    struct Case {
        int stored;  // 0: never written
        bool visible;
    };
    // Only 1 hides the help; 3 stands for any other stored value and leaves it visible.
    for (Case c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.stored);
        Engine engine;
        if (c.stored) engine.prefs().SetInt(prefs::Help, c.stored);
        GameObject& help = engine.CreateObject("HelpTexts");
        GameObject& go = engine.CreateObject("SetHelp");
        engine.AddComponent<SetHelp>(go).help = &help;
        engine.Activate(help);
        engine.Activate(go);
        engine.Step(kDt);
        EXPECT_EQ(help.activeSelf(), c.visible);
    }
}

TEST(SetHelp, FollowsTheHelpToggleInTheNextScene) {
    Engine engine;
    ToggleRig settings;
    // Each call makes a new SetHelp with its own help object and steps one frame, which stands in
    // for entering another scene with the preferences kept.
    auto sceneHelpVisible = [&engine] {
        GameObject& help = engine.CreateObject("HelpTexts");
        GameObject& go = engine.CreateObject("SetHelp");
        engine.AddComponent<SetHelp>(go).help = &help;
        engine.Activate(help);
        engine.Activate(go);
        engine.Step(kDt);
        return help.activeSelf();
    };
    GameObject& go = engine.CreateObject("Toggle");
    auto& toggle = engine.AddComponent<JoystickSettings>(go);
    // No on and off objects are attached here; the stored key alone carries the choice to SetHelp.
    toggle.isJoystick = false;
    engine.Activate(go);
    toggle.SetHelpText(false);
    EXPECT_FALSE(sceneHelpVisible());
    toggle.SetHelpText(true);
    EXPECT_TRUE(sceneHelpVisible());
}

TEST(ShowBanner, ShowsASmartBannerAtTheBottomAndHidesIt) {
    Engine engine;
    auto& ads = static_cast<FakeAds&>(engine.setService<Ads>(std::make_unique<FakeAds>(engine)));
    GameObject& go = engine.CreateObject("Banner");
    auto& banner = engine.AddComponent<ShowBanner>(go);
    engine.Activate(go);
    Trace::Clear();
    // Called by name, the way scene data binds a method, while Hide below is called directly.
    ASSERT_TRUE(banner.CallMethod("Show"));
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.lastBannerPosition, AdPosition::Bottom);
    EXPECT_EQ(ads.lastBannerType, BannerType::SmartBanner);
    banner.Hide();
    EXPECT_FALSE(ads.bannerShown());
    std::vector<std::string> want = {"ads.banner show Bottom SmartBanner", "ads.banner hide"};
    EXPECT_EQ(Trace::Services(), want);
}

// A banner that belongs to a screen comes and goes with it; a plain one waits for its calls.
TEST(ShowBanner, WhileShownFollowsItsObject) {
    for (bool whileShown : {true, false}) {
        SCOPED_TRACE(whileShown);
        Engine engine;
        auto& ads =
            static_cast<FakeAds&>(engine.setService<Ads>(std::make_unique<FakeAds>(engine)));
        GameObject& panel = engine.CreateObject("Panel");
        // Set before Activate, because the banner has to be up as soon as the panel is, without a
        // frame in between.
        engine.AddComponent<ShowBanner>(panel).whileShown = whileShown;
        engine.Activate(panel);
        EXPECT_EQ(ads.bannerShown(), whileShown) << "shown";
        panel.SetActive(false);
        EXPECT_FALSE(ads.bannerShown()) << "hidden";
        panel.SetActive(true);
        EXPECT_EQ(ads.bannerShown(), whileShown) << "shown again";
        // A pause menu's banner hidden on leaving the pause: the screen's one returns once the
        // game runs again.
        engine.time().setTimeScale(0);
        ads.HideBanner();
        engine.Step(1.0 / 60);
        EXPECT_FALSE(ads.bannerShown()) << "paused";
        engine.time().setTimeScale(1);
        engine.Step(1.0 / 60);
        EXPECT_EQ(ads.bannerShown(), whileShown) << "running again";
        engine.Destroy(&panel);
        // Destroy is followed by a frame before the check, so the removal has been carried out by
        // then.
        engine.Step(1.0 / 60);
        EXPECT_FALSE(ads.bannerShown()) << "gone with its object";
    }
}

}  // namespace
}  // namespace jb
