// MainMenu: the level-to-scene table, a new launch resetting the checkpoint
// thread, checkpoint restarts with their ads, going home, links.
#include <gtest/gtest.h>

#include "menus/main_menu.h"
#include "menus/note_box.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_desc.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/ads.h"
#include "platform/services/rating_popup.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"
#include "progression/save_system.h"
#include "tests/support/recorded_scenes.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/input_names.h"
#include "vocabulary/links.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

// Runs MainMenu in a small engine with recorded scenes and fake ads, and follows each menu action
// to the preferences it writes, the ads it shows and the scene it reaches. SetUp starts in the
// title scene with a DataManager, a menu and its buttons; Frames then advances the game and the ad
// answers together. SceneAfterFrames builds on that and reports the first scene other than the
// title. Loads and ad answers take frames, so a test checks immediate effects first and steps the
// engine afterwards.
constexpr double kDt = 1.0 / 60;

class MainMenuTest : public ::testing::Test {
protected:
    // Also called by hand from tests that loop over cases, so it must cope with an engine still
    // alive from the previous call.
    void SetUp() override {
        engine_.reset();  // the data store is one per process
        dir_ = jb::testing::UniqueTestDir("jb-menu");
        std::filesystem::remove_all(dir_);
        SaveSystem::SetDataDirectory(dir_);
        EngineConfig cfg;
        cfg.content = std::make_shared<jb::testing::RecordedScenes>();
        // A background load is spread over three frames, which lets a test catch the menu while
        // the load is still running.
        cfg.backgroundLoadFrames = 3;
        engine_ = std::make_unique<Engine>(std::move(cfg));
        // The engine owns the fake; ads_ only borrows it and dangles once the engine is reset. The
        // same holds for store_ and menu_.
        ads_ =
            &static_cast<FakeAds&>(engine_->setService<Ads>(std::make_unique<FakeAds>(*engine_)));
        engine_->LoadSceneNow({scenes::Title, {}});
        GameObject& store = engine_->CreateObject("DataManager");
        store.setTag(tags::DataManager);
        store_ = &engine_->AddComponent<DataManager>(store);
        engine_->Activate(store);
        GameObject& menu = engine_->CreateObject("Menu");
        menu_ = &engine_->AddComponent<MainMenu>(menu);
        GameObject& buttons = engine_->CreateObject("Buttons");
        // The menu gets its buttons before it is activated, so nothing it does on activation can
        // find the field unset.
        menu_->buttons = &buttons;
        engine_->Activate(menu);
        engine_->Activate(buttons);
        // Drops what the setup itself traced, so a test can compare the complete service trace
        // with its own list.
        Trace::Clear();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // One app frame: the frame, then the service completions.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(kDt);
            ads_->Pump();
        }
    }
    // Runs until the scene changes (or gives up): the index reached, -1 when none.
    int SceneAfterFrames(int maxFrames) {
        // A return of -1 means the title was still active after every frame, which the tests also
        // use to prove that nothing was loaded.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (engine_->activeSceneIndex() != scenes::Title) return engine_->activeSceneIndex();
        }
        return -1;
    }
    PrefsStore& prefs() { return engine_->prefs(); }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    FakeAds* ads_ = nullptr;
    DataManager* store_ = nullptr;
    MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, LaunchLoadsTheSceneOfTheLevelTable) {
    struct Case {
        int levelCharged;
        int scene;
    };
    // Levels 1 to 6 map to the level plus 2, so 4 gives scene 6. Level 0 goes to 9 and 7 to 10,
    // while 8, 12 and -1 all end at 11.
    for (Case c : {Case{0, 9}, Case{1, 3}, Case{2, 4}, Case{3, 5}, Case{4, 6}, Case{5, 7},
                   Case{6, 8}, Case{7, 10}, Case{8, 11}, Case{12, 11}, Case{-1, 11}}) {
        SCOPED_TRACE(c.levelCharged);
        // A launch leaves the title, so each case needs a fresh engine. The fixture's own TearDown
        // runs once more after the loop and then finds nothing left to remove.
        SetUp();
        menu_->SetLevel(c.levelCharged);
        // The default is -99 because -1 is itself one of the stored levels; a missing write would
        // otherwise pass for that case.
        EXPECT_EQ(prefs().GetInt(prefs::LevelCharged, -99), c.levelCharged);
        menu_->PlayGame();
        EXPECT_EQ(SceneAfterFrames(20), c.scene);
        TearDown();
    }
}

TEST_F(MainMenuTest, LevelChargedNeverWrittenLaunchesLevelOne) {
    menu_->PlayGame();
    EXPECT_EQ(SceneAfterFrames(20), scenes::Level1);
}

TEST_F(MainMenuTest, LaunchResetsTheCheckpointThreadWithTheStartingEnergy) {
    struct Case {
        int playerLevel;
        int energy;
    };
    // The starting energy rises in steps: 100 at player levels 1 and 2, 115 from 3 to 6, 132 from
    // 7 on. The cases sit on both sides of each step.
    for (Case c :
         {Case{1, 100}, Case{2, 100}, Case{3, 115}, Case{6, 115}, Case{7, 132}, Case{9, 132}}) {
        SCOPED_TRACE(c.playerLevel);
        // Every value written here differs from the one expected after the launch, so a key that
        // PlayGame leaves alone is noticed. No frame runs in this loop, so the title stays active
        // and one engine serves all cases.
        prefs().SetInt(prefs::CheckPointNumber, 3);
        prefs().SetInt(prefs::LastHealth, 7);
        prefs().SetInt(prefs::enemyCheckpoint, 4);
        prefs().SetInt(prefs::youWin, 1);
        store_->playerLevel = c.playerLevel;
        menu_->PlayGame();
        EXPECT_EQ(menu_->level, c.playerLevel);
        EXPECT_EQ(menu_->maxHealth, c.energy);
        EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, -1), 0);
        EXPECT_EQ(prefs().GetInt(prefs::LastHealth, -1), c.energy);
        EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, -1), 1);
        EXPECT_EQ(prefs().GetInt(prefs::youWin, -1), 0);
    }
}

TEST_F(MainMenuTest, LaunchLoadsInTheBackgroundOverSeveralFrames) {
    menu_->SetLevel(2);
    menu_->PlayGame();
    ASSERT_TRUE(menu_->loading());
    EXPECT_FALSE(menu_->loading()->isDone());
    EXPECT_EQ(engine_->routineCount(), 1u) << "the routine waits on the load";
    Frames(1);
    EXPECT_EQ(engine_->activeSceneIndex(), scenes::Title) << "the menu stays up while loading";
    EXPECT_EQ(SceneAfterFrames(20), scenes::Level2);
}

TEST_F(MainMenuTest, CheckpointRestartUpToThreeShowsAnInterstitialAndLoadsTheLevel) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        SetUp();
        ads_->interstitialAvailable = available;
        // This matters only in the first case; with no interstitial available the level has to
        // load without any close call.
        ads_->holdVideos = true;  // the ad stays up until closed: the level waits for it
        prefs().SetInt(prefs::LevelCharged, 4);
        prefs().SetInt(prefs::CheckPointNumber, 3);
        prefs().SetInt(prefs::LastHealth, 55);
        prefs().SetInt(prefs::youWin, 1);
        menu_->LoadCheckPoint();
        EXPECT_EQ(ads_->interstitialsShown, available ? 1 : 0);
        EXPECT_EQ(ads_->videosShown, 0);
        // The win flag is cleared by LoadCheckPoint itself, before the ad is closed and before any
        // frame runs.
        EXPECT_EQ(prefs().GetInt(prefs::youWin, -1), 0);
        if (available) {
            EXPECT_EQ(SceneAfterFrames(20), -1) << "the title stays under the ad until it closes";
            // Closing the ad is what releases the load; the 20 frames before it changed nothing.
            ads_->CloseInterstitialNow();
        }
        EXPECT_EQ(SceneAfterFrames(20), scenes::Level4);
        EXPECT_EQ(prefs().GetInt(prefs::LastHealth, -1), 55) << "the thread is left as it was";
        EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, -1), 3);
        TearDown();
    }
}

TEST_F(MainMenuTest, CheckpointFourWatchedVideoLoadsTheArcadeRun) {
    prefs().SetInt(prefs::CheckPointNumber, 4);
    ads_->watchToEnd = true;
    menu_->LoadCheckPoint();
    // The video counts as shown at once, but its answer arrives during the frames below, and only
    // then does the load begin.
    EXPECT_EQ(ads_->videosShown, 1);
    EXPECT_EQ(ads_->interstitialsShown, 0);
    EXPECT_FALSE(menu_->loading()) << "nothing loads before the video answers";
    EXPECT_EQ(SceneAfterFrames(30), scenes::Arcade);
}

TEST_F(MainMenuTest, CheckpointFourDeclinedVideoBringsTheButtonsBackAndLoadsNothing) {
    prefs().SetInt(prefs::CheckPointNumber, 4);
    // The buttons are hidden first, so finding them active later proves that the declined video
    // brought them back.
    menu_->buttons->SetActive(false);
    ads_->watchToEnd = false;
    menu_->LoadCheckPoint();
    EXPECT_EQ(SceneAfterFrames(30), -1);
    EXPECT_TRUE(menu_->buttons->activeSelf());
}

TEST_F(MainMenuTest, CheckpointFourWithoutVideoLoadsTheArcadeRunAtOnce) {
    prefs().SetInt(prefs::CheckPointNumber, 4);
    ads_->videoAvailable = false;
    menu_->LoadCheckPoint();
    EXPECT_EQ(ads_->videosShown, 0);
    ASSERT_TRUE(menu_->loading());
    EXPECT_EQ(SceneAfterFrames(20), scenes::Arcade);
}

TEST_F(MainMenuTest, CompleteMethodDirectly) {
    // Calls the video's answer without an ad: false restores the buttons and starts no load, true
    // starts the arcade run.
    menu_->buttons->SetActive(false);
    menu_->CompleteMethod(false);
    EXPECT_TRUE(menu_->buttons->activeSelf());
    EXPECT_FALSE(menu_->loading());
    menu_->CompleteMethod(true);
    EXPECT_EQ(SceneAfterFrames(20), scenes::Arcade);
}

TEST_F(MainMenuTest, HomeShowsAnInterstitialWhenThereIsOneThenLoadsTheTitleSynchronously) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        SetUp();
        ads_->interstitialAvailable = available;
        ASSERT_TRUE(engine_->LoadSceneNow({scenes::GameOver, {}}));
        // Created after the switch to GameOver so that it belongs to that scene and is unloaded
        // with it, which the Find below relies on.
        GameObject& go = engine_->CreateObject("GameOverMenu");
        auto& menu = engine_->AddComponent<MainMenu>(go);
        engine_->Activate(go);
        menu.Home();
        EXPECT_EQ(ads_->interstitialsShown, available ? 1 : 0);
        engine_->Step(kDt);
        EXPECT_EQ(engine_->Find("GameOverMenu"), nullptr) << "unloaded at the end of that frame";
        engine_->Step(kDt);
        EXPECT_EQ(engine_->activeSceneIndex(), scenes::Title);
        TearDown();
    }
}

TEST_F(MainMenuTest, QuitLogsAndCallsTheAppHook) {
    int quits = 0;
    // The hook is static and captures a local by reference, so it is cleared right after the call;
    // left set, it would outlive this test.
    MainMenu::onQuit = [&] { ++quits; };
    menu_->QuitGame();
    MainMenu::onQuit = nullptr;
    EXPECT_TRUE(Log::Contains("QUIT GAME"));
    EXPECT_EQ(quits, 1);
}

TEST(MainMenuLinks, OnlyHttpAndHttpsLinksAreOpenable) {
    struct Case {
        const char* link;
        bool ok;
    };
    for (Case c : {Case{"https://example.org/jetbolt", true}, Case{"http://example.org", true},
                   Case{"HTTPS://EXAMPLE.ORG", true}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false},
                   Case{"https://", false}, Case{"", false}, Case{"-https://x.org", false},
                   Case{"https://x.org/a b", false}, Case{"https://x.org/;$(id)`id`", true},
                   Case{"https://x.org/\n--help", false}, Case{"mailto:a@b.c", false}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(IsOpenableLink(c.link), c.ok);
    }
}

TEST_F(MainMenuTest, AbrirEnlaceTracesAndRefusesWithoutLaunchingInTests) {
    ASSERT_FALSE(MainMenu::launchLinks) << "tests never start a browser";
    menu_->AbrirEnlace("https://example.org/jetbolt");
    menu_->AbrirEnlace("file:///etc/passwd");
    menu_->AbrirEnlace("Rate");
    // An accepted link is traced in full, a refused one without its text, and the name Rate is
    // traced as the address it stands for.
    std::vector<std::string> want = {"app.openlink https://example.org/jetbolt",
                                     "app.openlink refused",
                                     std::string("app.openlink ") + links::Rate};
    EXPECT_EQ(Trace::Services(), want);
}

// A link the window cannot hand to a browser says so in a note that OK or Escape closes; RATE
// opens the rating dialog whatever its conditions, in place of a store page.
TEST_F(MainMenuTest, WebShowsANoteAndRateTheRatingDialog) {
    InstallFocusNavigation(*engine_);
    menu_->AbrirEnlace("Homepage");
    Frames(1);
    GameObject* note = engine_->Find(kNoteBoxName);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(engine_->Find("NoteText")->GetComponent<Text>()->text,
              GameTexts(*engine_).Show(texts::kWebOffline, TextLanguages::Lines));
    // The button is held for one frame and released for the next, so the note has seen a whole
    // press before the test looks for it again.
    engine_->input().PressButton(input::Cancel);
    Frames(1);
    engine_->input().ReleaseButton(input::Cancel);
    Frames(1);
    EXPECT_EQ(engine_->Find(kNoteBoxName), nullptr) << "Escape presses OK";

    RatingConditions never;
    // A fresh engine cannot have reached 1000 sessions, so the dialog can only appear because the
    // link ignores the conditions.
    never.minSessions = 1000;
    auto& popup = engine_->setService<RatingPopup>(std::make_unique<RatingPopup>(*engine_, never));
    menu_->AbrirEnlace("Rate");
    Frames(1);
    EXPECT_TRUE(popup.dialogShown());
    EXPECT_EQ(engine_->Find(kNoteBoxName), nullptr) << "the dialog, not a note";
}

}  // namespace
}  // namespace jb
