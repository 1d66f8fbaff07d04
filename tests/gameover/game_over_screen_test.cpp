// The game-over screen: which panel shows, records and their colours, cues,
// achievements and leaderboards, and the energy purchase.
#include "tests/gameover/game_over_fixture.h"

#include "platform/ui/focus_navigator.h"
#include "platform/window/scene_fade.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"

namespace jb::testing {
namespace {

class GameOverScreen : public GameOverTest {
protected:
    // The moment the screen ignores menu keys after it opens (its fade in, then a moment
    // to see it), and a frame more.
    static constexpr int kSettleFrames = static_cast<int>(
        (SceneFade::kOutFrames + SceneFade::kInFrames) + FocusNavigator::kSettleSeconds / kDt);
    void PastTheSettle() { Frames(kSettleFrames + 2); }
    std::string Focused() {
        GameObject* f = engine_->service<FocusNavigator>()->focused();
        return f ? f->name() : std::string();
    }
};

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(GameOverScreen, FreshInstallShowsThousandSecondsAndBreaksNoTimeRecord) {
    prefs().SetInt(prefs::CheckPointNumber, 4);  // only the finished level's checkpoint
    Open();
    EXPECT_TRUE(Active("BossResults"));
    EXPECT_FALSE(Active("PlatformResults"));
    EXPECT_EQ(TextOf("TimeText").text, "1000");
    EXPECT_EQ(TextOf("RecordTimeText").text, "1000");
    EXPECT_TRUE(Same(TextOf("RecordTimeText").color, GameOverManager::kGrey));
    EXPECT_FALSE(prefs().HasKey(prefs::TimeRecord1));
    // Score 0 against no stored high score ties it: one cue, the score board only.
    EXPECT_EQ(Count(Trace::Cues(), cues::NewHighScore), 1);
    EXPECT_EQ(Count(Trace::Services(), "leaderboard.submit Score1 0"), 1);
    EXPECT_EQ(Count(Trace::Services(), "leaderboard.submit Time1 1000"), 0);
}

TEST_F(GameOverScreen, PanelFollowsCheckpointAndLevel) {
    struct Case {
        int level, checkpoint;
        bool results;
    } cases[] = {{1, 4, true}, {6, 4, true}, {7, 0, true}, {3, 3, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " cp " << c.checkpoint);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::LevelCharged, c.level);
        prefs().SetInt(prefs::CheckPointNumber, c.checkpoint);
        Open();
        EXPECT_EQ(Active("BossResults"), c.results);
        EXPECT_EQ(Active("PlatformResults"), !c.results);
        EXPECT_EQ(Count(Trace::Services(), "achievement.unlock Thefirstofmany"),
                  c.level == 7 ? 1 : 0);
    }
}

// The results say what the arcade run achieved, a cleared run in gold; after the boss
// level the line hides.
TEST_F(GameOverScreen, ArcadeRunLineSaysTheMarkersPassed) {
    struct Case {
        int level, stage, won;
        const char* line;  // "" hidden
    } cases[] = {
        {1, 1, 0, "MARKERS PASSED: 0 OF 4\nMARCADORES SUPERADOS: 0 DE 4"},
        {3, 3, 0, "MARKERS PASSED: 2 OF 4\nMARCADORES SUPERADOS: 2 DE 4"},
        {5, 5, 1, "RUN CLEARED: ALL 4 MARKERS\nCARRERA SUPERADA: LOS 4 MARCADORES"},
        {2, 9, 0, "MARKERS PASSED: 4 OF 4\nMARCADORES SUPERADOS: 4 DE 4"},  // never past the end
        {7, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " stage " << c.stage);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::LevelCharged, c.level);
        prefs().SetInt(prefs::CheckPointNumber, 4);
        prefs().SetInt(prefs::EL, c.stage);
        prefs().SetInt(prefs::enemyCheckpoint, c.stage);
        prefs().SetInt(prefs::youWin, c.won);
        Open();
        EXPECT_EQ(Active("RunSummary"), *c.line != 0);
        if (*c.line) {
            EXPECT_EQ(TextOf("RunSummary").text, c.line);
            EXPECT_EQ(Same(TextOf("RunSummary").color, GameOverManager::kGold), c.won == 1);
        }
    }
}

TEST_F(GameOverScreen, TitleAndMusicAfterHalfASecond) {
    for (int won : {0, 1}) {
        SCOPED_TRACE(won);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::youWin, won);
        Open();
        EXPECT_EQ(TextOf("Title").text, won ? "YOU WIN!" : "GAME OVER");
        const char* cue = won ? cues::YouWin : cues::GameOver;
        Frames(27);  // 28 frames: 0.467 s
        EXPECT_EQ(Count(Trace::Cues(), cue), 0);
        Frames(3);
        EXPECT_EQ(Count(Trace::Cues(), cue), 1);
        EXPECT_EQ(Count(Trace::Cues(), won ? cues::GameOver : cues::YouWin), 0);
    }
}

TEST_F(GameOverScreen, ScoreTieIsAHighScoreInGold) {
    for (int stored : {12, 20}) {
        SCOPED_TRACE(stored);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::CheckPointNumber, 4);
        prefs().SetInt(prefs::Score, 12);
        prefs().SetInt(prefs::HighScore, stored);
        prefs().SetFloat(prefs::LastCheckPointTime, 2000.f);  // no time record either way
        Open();
        const bool best = stored == 12;
        EXPECT_EQ(TextOf("ScoreText").text, "12");
        EXPECT_EQ(TextOf("HighScoreText").text, std::to_string(stored));
        EXPECT_TRUE(Same(TextOf("ScoreText").color,
                         best ? GameOverManager::kGold : GameOverManager::kWhite));
        EXPECT_TRUE(Same(TextOf("HighScoreText").color,
                         best ? GameOverManager::kGold : GameOverManager::kGrey));
        EXPECT_EQ(Count(Trace::Cues(), cues::NewHighScore), best ? 1 : 0);
        EXPECT_EQ(Count(Trace::Services(), "leaderboard.submit Score1 12"), best ? 1 : 0);
    }
}

TEST_F(GameOverScreen, StageAchievementsByLevelAndBest) {
    struct Case {
        int level, stage, best;
        bool firstKill, faster;
    } cases[] = {
        {7, 5, 5, true, false},  {7, 6, 6, true, false}, {7, 4, 5, false, false},
        {7, 4, 4, false, false}, {2, 5, 5, false, true}, {2, 5, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << " " << c.stage << "/" << c.best);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::LevelCharged, c.level);
        prefs().SetInt(prefs::CheckPointNumber, 4);
        // The other pair holds a decoy, so reading the wrong keys shows.
        if (c.level == 7) {
            prefs().SetInt(prefs::enemyCheckpoint, c.stage);
            prefs().SetInt(prefs::HighestEC, c.best);
            prefs().SetInt(prefs::EL, 9);
            prefs().SetInt(prefs::HighestEL, 9);
        } else {
            prefs().SetInt(prefs::EL, c.stage);
            prefs().SetInt(prefs::HighestEL, c.best);
            prefs().SetInt(prefs::enemyCheckpoint, 9);
            prefs().SetInt(prefs::HighestEC, 9);
        }
        Open();
        EXPECT_EQ(TextOf("EnemyLevelText").text, std::to_string(c.stage));
        EXPECT_EQ(TextOf("HighestEnemyLevelText").text, std::to_string(c.best));
        EXPECT_TRUE(Same(TextOf("EnemyLevelText").color,
                         c.stage == c.best ? GameOverManager::kGold : GameOverManager::kWhite));
        const auto& s = Trace::Services();
        EXPECT_EQ(Count(s, "achievement.unlock Firstkill"), c.firstKill ? 1 : 0);
        EXPECT_EQ(Count(s, "achievement.increment Babasnightmare 1"), c.firstKill ? 1 : 0);
        EXPECT_EQ(Count(s, "achievement.unlock Fasterthanlightning"), c.faster ? 1 : 0);
    }
}

TEST_F(GameOverScreen, TimeRecordPerLevel) {
    struct Case {
        int level;
        const char* key;
        const char* board;
        const char* achievement;
    } cases[] = {
        {1, "TimeRecord1", "Time1", nullptr},           {2, "TimeRecord2", "Time2", nullptr},
        {3, "TimeRecord3", "Time3", "Advancedfighter"}, {4, "TimeRecord4", "Time4", nullptr},
        {5, "TimeRecord5", "Time5", "Awesomefighter"},  {6, "TimeRecord6", "Time6", nullptr},
        {7, "TimeRecord6", "Time6", nullptr},  // the boss run records level 6's time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        prefs().SetInt(prefs::LevelCharged, c.level);
        prefs().SetInt(prefs::CheckPointNumber, 4);
        prefs().SetInt(prefs::HighScore, 99);  // keep the score cue out of the count
        prefs().SetFloat(prefs::LastCheckPointTime, 250.9f);
        Open();
        EXPECT_EQ(prefs().GetInt(c.key, 0), 250);
        for (const char* other : prefs::kTimeRecordKeys)
            EXPECT_EQ(prefs().HasKey(other), std::string(other) == c.key) << other;
        EXPECT_EQ(TextOf("TimeText").text, "250");
        EXPECT_EQ(TextOf("RecordTimeText").text, "250");
        EXPECT_TRUE(Same(TextOf("TimeText").color, GameOverManager::kGold));
        EXPECT_TRUE(Same(TextOf("RecordTimeText").color, GameOverManager::kGold));
        EXPECT_EQ(Count(Trace::Cues(), cues::NewHighScore), 1);
        EXPECT_EQ(Count(Trace::Services(), std::string("leaderboard.submit ") + c.board + " 250"),
                  1);
        for (const char* a : {"Advancedfighter", "Awesomefighter"})
            EXPECT_EQ(Count(Trace::Services(), std::string("achievement.unlock ") + a),
                      c.achievement && std::string(a) == c.achievement ? 1 : 0);
    }
}

TEST_F(GameOverScreen, TimeEqualToRecordIsNoRecord) {
    prefs().SetInt(prefs::LevelCharged, 2);
    prefs().SetInt(prefs::CheckPointNumber, 4);
    prefs().SetInt(prefs::HighScore, 99);
    prefs().SetFloat(prefs::LastCheckPointTime, 300.f);
    prefs().SetInt(prefs::TimeRecord2, 300);
    Open();
    EXPECT_EQ(prefs().GetInt(prefs::TimeRecord2, 0), 300);
    EXPECT_TRUE(Same(TextOf("TimeText").color, GameOverManager::kWhite));
    EXPECT_EQ(Count(Trace::Cues(), cues::NewHighScore), 0);
    EXPECT_EQ(Count(Trace::Services(), "leaderboard.submit Time2 300"), 0);
}

TEST_F(GameOverScreen, EnergyButtonsByEnergyLeft) {
    struct Case {
        int playerLevel, health;
        bool x1, x3, x5;
    } cases[] = {
        {1, 100, false, false, false}, {1, 90, true, false, false},  {1, 80, true, true, false},
        {1, 50, true, true, true},     {3, 100, true, false, false},  // 115 is the maximum there
        {7, 110, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerLevel << " " << c.health);
        TearDown();
        SetUp();
        store_->playerLevel = c.playerLevel;
        prefs().SetInt(prefs::CheckPointNumber, 2);
        prefs().SetInt(prefs::LastHealth, c.health);
        Open();
        EXPECT_EQ(TextOf("HealthText").text, std::to_string(c.health));
        EXPECT_EQ(TextOf("NumberText").text, "2");
        EXPECT_EQ(TextOf("MaxHealthText").text,
                  "/" + std::to_string(prefs::StartingEnergy(c.playerLevel)));
        EXPECT_EQ(ButtonOf("Energyx1").interactable, c.x1);
        EXPECT_EQ(ButtonOf("Energyx3").interactable, c.x3);
        EXPECT_EQ(ButtonOf("Energyx5").interactable, c.x5);
        // A drink that cannot be bought reads as off, words and all.
        const std::pair<const char*, bool> buttons[] = {
            {"Energyx1", c.x1}, {"Energyx3", c.x3}, {"Energyx5", c.x5}};
        for (const auto& [name, on] : buttons) {
            for (const char* part : {"Label", "Price"})
                EXPECT_EQ(PartOf(name, part).color.a < 1, !on) << name << "/" << part;
        }
    }
}

TEST_F(GameOverScreen, MissingLastHealthReadsAsTheMaximum) {
    store_->playerLevel = 4;
    prefs().SetInt(prefs::CheckPointNumber, 1);
    Open();
    EXPECT_EQ(TextOf("HealthText").text, "115");
    EXPECT_FALSE(ButtonOf("Energyx1").interactable);
}

TEST_F(GameOverScreen, PurchaseIsCappedAtTheMaximumAndResumesAtTheCheckpoint) {
    store_->coins = 120;
    prefs().SetInt(prefs::LevelCharged, 2);
    prefs().SetInt(prefs::CheckPointNumber, 3);
    prefs().SetInt(prefs::LastHealth, 45);
    Open();
    prefs().SetInt(prefs::LastHealth, 95);  // the button is live; the price is what counts here
    Click("Energyx5");
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 100);
    EXPECT_EQ(TextOf("HealthText").text, "100");
    EXPECT_EQ(store_->coins, 70);
    EXPECT_EQ(engine_->FindObjectOfType<CoinsManager>()->coins, 70);
    EXPECT_FALSE(Active("Buttons"));
    EXPECT_EQ(Count(Trace::Cues(), cues::ClickError), 0);
    // The menu reloads level 2 in the background, at its checkpoint.
    Frames(6);
    EXPECT_EQ(content_->requested, std::vector<int>{scenes::ForLevelCharged(2)});
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 3);
}

TEST_F(GameOverScreen, PurchaseBelowTheMaximumStoresTheSum) {
    store_->coins = 30;
    prefs().SetInt(prefs::CheckPointNumber, 1);
    prefs().SetInt(prefs::LastHealth, 40);
    Open();
    Click("Energyx3");
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 85);
    EXPECT_EQ(store_->coins, 0);
}

TEST_F(GameOverScreen, PurchaseWithoutTheCoinsFailsWithClickError) {
    store_->coins = 49;
    prefs().SetInt(prefs::CheckPointNumber, 2);
    prefs().SetInt(prefs::LastHealth, 20);
    Open();
    // Before any press the prices say which drinks the coins cover; all three stay pressable.
    const std::pair<const char*, bool> prices[] = {
        {"Energyx1", true}, {"Energyx3", true}, {"Energyx5", false}};
    for (const auto& [name, covered] : prices) {
        const Color c = PartOf(name, "Price").color;
        const Color want = covered ? GameOverManager::kWhite : GameOverManager::kCannotAfford;
        EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b && c.a == 1) << name;
    }
    EXPECT_TRUE(ButtonOf("Energyx5").interactable);
    Click("Energyx5");
    EXPECT_EQ(Count(Trace::Cues(), cues::ClickError), 1);
    EXPECT_EQ(TextOf("NoticeText").text, "NOT ENOUGH COINS");
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 20);
    EXPECT_EQ(store_->coins, 49);
    EXPECT_TRUE(Active("Buttons"));
    Frames(6);
    EXPECT_TRUE(content_->requested.empty());
}

// With the energy full at the checkpoint no drink can help: the panel says so
// and its retry resumes there for free.
TEST_F(GameOverScreen, FullEnergyOffersAFreeRetryAtTheCheckpoint) {
    store_->coins = 536;
    store_->playerLevel = 7;
    prefs().SetInt(prefs::LevelCharged, 3);
    prefs().SetInt(prefs::CheckPointNumber, 1);
    prefs().SetInt(prefs::LastHealth, 132);
    Open();
    EXPECT_EQ(TextOf("HealthText").text, "132");
    EXPECT_EQ(TextOf("NoticeText").text, "ENERGY FULL: RETRY FOR FREE");
    EXPECT_FALSE(ButtonOf("Energyx1").interactable);
    Click("RetryButton");
    Frames(6);
    EXPECT_EQ(content_->requested, std::vector<int>{scenes::ForLevelCharged(3)});
    EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, 0), 1);
    EXPECT_EQ(store_->coins, 536);
}

// A player on keys or pad reaches the drinks from the screen's main button and buys one.
TEST_F(GameOverScreen, KeysReachTheDrinksAndBuyOne) {
    InstallFocusNavigation(*engine_);
    store_->coins = 536;
    prefs().SetInt(prefs::LevelCharged, 1);
    prefs().SetInt(prefs::CheckPointNumber, 2);
    prefs().SetInt(prefs::LastHealth, 40);
    Open();
    PastTheSettle();
    auto tap = [this](const char* input) {
        engine_->input().PressButton(input);
        Frames(1);
        engine_->input().ReleaseButton(input);
        Frames(1);
    };
    auto focused = [this] {
        GameObject* f = engine_->service<FocusNavigator>()->focused();
        return f ? f->name() : std::string();
    };
    // From wherever the focus opens, left goes across to the drinks.
    for (int i = 0; i < 4; ++i) tap(input::UiLeft);
    EXPECT_EQ(focused(), "Energyx1");
    tap(input::UiRight);
    EXPECT_EQ(focused(), "Energyx3");
    tap(input::Submit);
    EXPECT_EQ(prefs().GetInt(prefs::LastHealth, 0), 85);
    EXPECT_EQ(store_->coins, 506);
    Frames(6);
    EXPECT_EQ(content_->requested, std::vector<int>{scenes::ForLevelCharged(1)});
}

// The drinks panel opens on the first drink the coins buy, else on the way out (claim and
// leave); the results open on the video. Shown at once to a player on keys.
TEST_F(GameOverScreen, FocusOpensOnTheFirstChoiceAPlayerWouldTake) {
    struct Case {
        int coins, checkpoint, health;
        const char* focus;
    };
    const Case cases[] = {
        {536, 2, 40, "Energyx1"},      // every drink affordable
        {10, 2, 40, "Energyx1"},       // the cheapest only
        {9, 2, 40, "ExitButton"},      // none affordable
        {536, 2, 100, "ExitButton"},   // energy full: nothing to buy
        {536, 4, 40, "RewardButton"},  // a finished level: results and reward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins, checkpoint " << c.checkpoint
                                          << ", energy " << c.health);
        TearDown();
        SetUp();
        InstallFocusNavigation(*engine_);
        engine_->service<FocusNavigator>()->NoteKeys();
        store_->coins = c.coins;
        prefs().SetInt(prefs::LevelCharged, 1);
        prefs().SetInt(prefs::CheckPointNumber, c.checkpoint);
        prefs().SetInt(prefs::LastHealth, c.health);
        Open();
        Frames(1);
        const GameObject* shown = engine_->service<FocusNavigator>()->shownFocus();
        EXPECT_EQ(shown ? shown->name() : std::string(), c.focus);
    }
}

// A player on keys: after a watched video the next Submit claims the doubled coins, and
// Escape is the way home from either panel, paying what is owed.
TEST_F(GameOverScreen, KeysClaimAfterTheVideoAndEscapeGoesHome) {
    struct Case {
        const char* keys;
        int checkpoint;
        int coinsAfter;
    };
    // S: Submit, C: Cancel, L: left (from the claim to the video when no drink is on offer).
    // Checkpoint 1 pays 1 coin, 2 once doubled; 4 (results) pays 18.
    const Case cases[] = {
        {"SS", 1, 501}, {"SLSS", 1, 502}, {"C", 1, 501}, {"SLSC", 1, 502}, {"C", 4, 518}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " at checkpoint " + std::to_string(c.checkpoint));
        TearDown();
        SetUp();
        InstallFocusNavigation(*engine_);
        store_->coins = 500;
        prefs().SetInt(prefs::LevelCharged, 1);
        prefs().SetInt(prefs::CheckPointNumber, c.checkpoint);
        prefs().SetInt(prefs::LastHealth, 100);  // energy full: no drink to buy
        Open();
        PastTheSettle();
        for (const char* k = c.keys; *k; ++k) {
            const char* input = *k == 'S'   ? input::Submit
                                : *k == 'L' ? input::UiLeft
                                            : input::Cancel;
            engine_->input().PressButton(input);
            Frames(1);
            engine_->input().ReleaseButton(input);
            Frames(ads_->completionFrames + 2);
        }
        Frames(10);
        EXPECT_EQ(content_->requested, std::vector<int>{scenes::Title});
        EXPECT_EQ(store_->coins, c.coinsAfter);
    }
}

// The jump the player was tapping while dying is Submit on this screen, and the Left
// held to run is a move: neither may choose or move anything before the player has
// seen the screen, and a key struck then needs a fresh press afterwards.
TEST_F(GameOverScreen, KeysFromTheRunChooseNothingUnseen) {
    InstallFocusNavigation(*engine_);
    store_->coins = 500;
    prefs().SetInt(prefs::LevelCharged, 1);
    prefs().SetInt(prefs::CheckPointNumber, 1);
    prefs().SetInt(prefs::LastHealth, 100);
    engine_->service<FocusNavigator>()->NoteKeys();  // the player is on keys
    engine_->input().PressButton(input::UiLeft);     // held from the run, into the screen
    Open();
    const std::string opened = Focused();
    ASSERT_FALSE(opened.empty()) << "a player on keys sees where the focus is";
    for (int i = 0; i + 4 < kSettleFrames; i += 4) {  // tapping the jump all along
        engine_->input().PressButton(input::Submit);
        Frames(2);
        engine_->input().ReleaseButton(input::Submit);
        Frames(2);
    }
    engine_->input().PressButton(input::Cancel);  // struck just before the time is up, held
    Frames(1);
    PastTheSettle();
    Frames(60);  // long past any repeat of the held Left
    EXPECT_EQ(ads_->videosShown, 0) << "no video started unseen";
    EXPECT_TRUE(content_->requested.empty()) << "nothing claimed";
    EXPECT_EQ(Focused(), opened) << "the held Left moved nothing";
    EXPECT_EQ(store_->coins, 500);

    engine_->input().ReleaseButton(input::Cancel);
    engine_->input().ReleaseButton(input::UiLeft);
    Frames(1);
    engine_->input().PressButton(input::UiLeft);  // fresh presses work
    Frames(1);
    engine_->input().ReleaseButton(input::UiLeft);
    Frames(1);
    EXPECT_NE(Focused(), opened);
}

}  // namespace
}  // namespace jb::testing
