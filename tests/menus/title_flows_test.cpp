// Whole flows from the title scene, played through the headless runner with
// the scripts in assets/scripts: a new user launching level 1, a death bought
// back with energy drinks, a finished level whose reward is claimed into the
// save file, the timed gift; the camera-shake buttons and the achievements view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_setup.h"
#include "app/headless.h"
#include "menus/achievements_panel.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/game_services.h"
#include "platform/services/safe_file.h"
#include "platform/ui/text.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/title_scene.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
using jb::testing::ReadText;

namespace fs = std::filesystem;
using json = nlohmann::json;

// The folder comes from a build macro, so the tests read the shipped scripts of the source tree;
// Play and the last shake test append "scripts" and a file name.
const fs::path kAssets = JB_SOURCE_ASSETS;

// The result points into `dump`, so the dump must outlive it. The dump needs an "objects" array,
// because operator[] on a const json does not create a missing key. Null is a valid answer: some
// tests compare with nullptr to check that an object is no longer listed.
const json* Object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// A component field of the object at `path`, or null when either is missing.
json Field(const json& dump, const std::string& path, const char* component, const char* field) {
    const json* o = Object(dump, path);
    if (!o || !o->at("components").contains(component)) return nullptr;
    // A component without this field also gives json null, because value() falls back to the
    // default passed here. A check such as EXPECT_EQ(Field(...), true) then fails in the normal
    // way instead of throwing.
    return o->at("components")[component].value(field, json());
}

// A missing object or text comes back as a marker holding the path, so a failed comparison prints
// which widget was absent. A plain empty string would look like a text that exists but is blank.
std::string TextOf(const json& dump, const std::string& path) {
    json t = Field(dump, path, "Text", "text");
    return t.is_string() ? t.get<std::string>() : "<no text at " + path + ">";
}

// False stands for both a listed inactive object and one not listed at all. Where that difference
// matters, compare Object() with nullptr instead.
bool Active(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    return o && o->at("active").get<bool>();
}

// Both the name and the PlayerMovement component must match, so another object that merely shares
// the name is passed over. The pointer is into `dump`, as with Object().
const json* PlayerObject(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["name"] == "Player" && o["components"].contains("PlayerMovement")) return &o;
    return nullptr;
}

// Compares whole elements, not parts of them: "ads.show rewarded" is found only if an entry is
// exactly that text. Entries with changing text need their own loop, like the log check in the
// new-user test.
bool Contains(const json& list, const std::string& s) {
    for (const json& e : list)
        if (e == s) return true;
    return false;
}

// The parser gets the file's characters viewed as raw bytes, and `bytes` stays alive while it
// reads them. Since Play() returns only after its run has ended, a save read here holds the state
// at the end of the script, not at one of the dumps.
std::optional<nrbf::PlayerDataRecord> ReadSave(const fs::path& file) {
    std::string bytes = ReadText(file);
    std::string why;
    auto r =
        nrbf::ReadPlayerData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &why);
    // EXPECT is needed because ASSERT can only return from a void function. The empty optional
    // still reaches the caller, so each caller asserts on it before using ->.
    EXPECT_TRUE(r) << file << ": " << why;
    return r;
}

// The data directory lies inside `dir`, and dumps and generated scripts go beside it, so removing
// `dir` clears everything a test wrote. `dir` must stay declared before `data`, whose initializer
// reads it.
class TitleFlows : public ::testing::Test {
protected:
    fs::path dir = jb::testing::UniqueTestDir("jb-title-flows");
    fs::path data = dir / "data";

    void SetUp() override {
        // Clearing first matters if an earlier run was killed before TearDown: a leftover save or
        // pref could turn the expected first start into a returning player's. create_directories
        // then makes both `dir` and `data`.
        fs::remove_all(dir);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays a shipped script from the title scene on the test's data dir; the dumps in order.
    std::vector<json> Play(const std::string& script, int frames) {
        fs::path out = dir / (script + ".jsonl");
        // The runner is called in this process and takes its options as strings, as from a command
        // line. Two calls with the same --data-dir share prefs and save, which the new-user test
        // uses for its second start.
        int rc = RunHeadless({"--headless", "--scene", std::to_string(scenes::Title), "--data-dir",
                              data.string(), "--script", (kAssets / "scripts" / script).string(),
                              "--frames", std::to_string(frames), "--dump", out.string()});
        // A bad exit code is recorded but does not stop the test, since this function returns a
        // value. Tests therefore assert the number of dumps before they index the vector.
        EXPECT_EQ(rc, 0) << script;
        std::vector<json> dumps;
        std::istringstream in(ReadText(out));
        // The dump file holds one complete JSON document per line, so each line is parsed by
        // itself. The index in the result is the order in which the dumps were written.
        for (std::string line; std::getline(in, line);) dumps.push_back(json::parse(line));
        return dumps;
    }
};

// A first start asks new user or restore; the new user gets a save file of new-player values,
// and the menu launches level 1 through the loading screen with the launch thread written.
TEST_F(TitleFlows, NewUserLaunchesLevelOneThroughTheLoadingScreen) {
    // Each element is a snapshot taken during one run: the question, the choice made, the launch
    // and the level. Later checks rely on that order.
    std::vector<json> d = Play("new_user_to_level1.txt", 240);
    ASSERT_EQ(d.size(), 4u);

    const json& asked = d[0];
    EXPECT_EQ(asked["scene"], scenes::Title);
    EXPECT_TRUE(Active(asked, "Menu/RestorePanel/Panel/FirstTimeButtons/NewUserButton"));
    EXPECT_TRUE(Active(asked, "Menu/RestorePanel/Panel/FirstTimeButtons/RestoreButton"));
    EXPECT_FALSE(Active(asked, "Menu/RestorePanel/Panel/LoginButtons"));
    EXPECT_FALSE(asked["prefs"].contains(prefs::isFirstTime));
    bool noSave = false;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    // Whatever follows "in" is not compared, and one matching log entry is enough.
    for (const json& l : asked["log"])
        noSave |= l["text"].get<std::string>().rfind("Save file not found in", 0) == 0;
    EXPECT_TRUE(noSave) << "a first start has no save file";

    const json& chosen = d[1];
    EXPECT_EQ(Object(chosen, "Menu/RestorePanel"), nullptr) << "the panel closes after 0.5 s";
    EXPECT_EQ(chosen["prefs"][prefs::isFirstTime], 0);
    auto save = ReadSave(data / SaveSystem::kFileName);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coins, 0);
    EXPECT_EQ(save->exp, 0);
    EXPECT_EQ(save->playerLevel, 1);

    const json& launching = d[2];
    EXPECT_EQ(launching["scene"], scenes::Title) << "the level loads in the background";
    EXPECT_TRUE(Active(launching, "Menu/LoadingScreen"));
    EXPECT_EQ(TextOf(launching, "Menu/LoadingScreen/LoadingText"), "LOADING");
    EXPECT_NE(TextOf(launching, "Menu/LoadingScreen/TipText"), "");
    EXPECT_NE(TextOf(launching, "Menu/LoadingScreen/EspTipText"), "");
    EXPECT_TRUE(Contains(launching["cues"], "PlayGame"));
    const json& p = launching["prefs"];
    EXPECT_EQ(p[prefs::LevelCharged], 1);
    EXPECT_EQ(p[prefs::CheckPointNumber], 0);
    EXPECT_EQ(p[prefs::LastHealth], 100) << "player level 1 starts with 100";
    EXPECT_EQ(p[prefs::enemyCheckpoint], 1);
    EXPECT_EQ(p[prefs::youWin], 0);

    const json& level = d[3];
    EXPECT_EQ(level["scene"], scenes::Level1);
    const json* hero = PlayerObject(level);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->at("components")["PlayerMovement"]["currentHealth"], 100);
    EXPECT_EQ(Object(level, "Menu/LoadingScreen"), nullptr) << "gone with the title scene";

    // The next start greets a returning player.
    fs::path again = dir / "again.jsonl";
    // This run has no script and lasts one frame, yet it writes a dump, the one made at the end of
    // a run. The whole file is parsed as one document below, which works only while there is
    // exactly one dump.
    ASSERT_EQ(RunHeadless({"--headless", "--scene", "0", "--data-dir", data.string(), "--frames",
                           "1", "--dump", again.string()}),
              0);
    json next = json::parse(ReadText(again));
    EXPECT_EQ(TextOf(next, "Menu/RestorePanel/Panel/TitleText"), "WELCOME BACK");
    EXPECT_FALSE(Active(next, "Menu/RestorePanel/Panel/FirstTimeButtons"));
}

// Death on the spikes past checkpoint 2 (which stored 80 energy); the game-over scene offers
// the drinks the energy allows, one drink costs 10 coins and the level resumes at checkpoint 2
// with the bought energy.
TEST_F(TitleFlows, DeathInALevelBuysEnergyAndResumesAtTheCheckpoint) {
    // The coins, as jetbolt-save write-player would give them.
    nrbf::PlayerDataRecord player{};
    // `player{}` zeroes the plain fields first, so whatever is not set here is written as zero
    // rather than as an indeterminate value.
    player.coins = 100;
    player.playerLevel = player.platformLevel = 1;
    // The list holds pointers so that the loop writes into the record itself; a list of the values
    // would only change copies.
    for (int32_t* t : {&player.bestTime1, &player.bestTime2, &player.bestTime3, &player.bestTime4,
                       &player.bestTime5, &player.bestTime6})
        *t = 1000;
    std::string why;
    // The save has to be on disk before Play() starts, since the run takes its 100 coins from it.
    // ASSERT stops here on a failed write, with the reason, instead of letting later coin checks
    // fail confusingly.
    ASSERT_TRUE(WriteFileAtomic(data / SaveSystem::kFileName, nrbf::WritePlayerData(player), &why))
        << why;

    std::vector<json> d = Play("death_buys_energy.txt", 1800);
    ASSERT_EQ(d.size(), 3u);

    const json& over = d[0];
    ASSERT_EQ(over["scene"], scenes::GameOver) << "the hero died and the run ended";
    EXPECT_EQ(over["prefs"][prefs::CheckPointNumber], 2);
    // 80 as the level stands; the checks follow whatever checkpoint 2 stored, below the maximum.
    const int left = over["prefs"][prefs::LastHealth].get<int>();
    ASSERT_LT(left, 100) << "the hero was hurt before checkpoint 2";
    // One drink adds 15 energy, capped at the maximum of 100: 80 left gives 95, while 90 left
    // would give 100 and not 105.
    const int bought = std::min(left + 15, 100);
    EXPECT_TRUE(Active(over, "Canvas/PlatformResults"));
    EXPECT_FALSE(Active(over, "Canvas/BossResults"));
    EXPECT_EQ(TextOf(over, "Canvas/Title"), "GAME OVER");
    EXPECT_EQ(TextOf(over, "Canvas/PlatformResults/HealthText"), std::to_string(left));
    EXPECT_EQ(TextOf(over, "Canvas/PlatformResults/NumberText"), "2");
    EXPECT_EQ(TextOf(over, "Canvas/PlatformResults/MaxHealthText"), "/100");
    const std::string buttons = "Canvas/PlatformResults/Buttons/";
    EXPECT_EQ(Field(over, buttons + "Energyx1", "Button", "interactable"), true);
    // The limits are 100 - 15 and 100 - 45, so a bigger pack is on only when the smaller one would
    // not fill the energy. With 80 left, 80 + 15 = 95 is below 100 and x3 is on; 80 + 45 passes
    // 100 and x5 is off.
    EXPECT_EQ(Field(over, buttons + "Energyx3", "Button", "interactable"), left < 85);
    EXPECT_EQ(Field(over, buttons + "Energyx5", "Button", "interactable"), left < 55);
    EXPECT_EQ(Field(over, "Canvas/Coins", "CoinsManager", "coins"), 100);

    const json& paid = d[1];
    EXPECT_EQ(paid["prefs"][prefs::LastHealth], bought);
    // One drink takes 10 from the 100 coins written above. The amount is checked in the scene's
    // CoinsManager and in the DataManager, because the two hold it separately and must agree.
    EXPECT_EQ(Field(paid, "Canvas/Coins", "CoinsManager", "coins"), 90);
    EXPECT_EQ(Field(paid, "DataManager", "DataManager", "coins"), 90);
    EXPECT_EQ(TextOf(paid, "Canvas/PlatformResults/HealthText"), std::to_string(bought));
    EXPECT_FALSE(Active(paid, "Canvas/PlatformResults/Buttons"));
    EXPECT_TRUE(Contains(paid["services"], "ads.show interstitial"));

    const json& resumed = d[2];
    EXPECT_EQ(resumed["scene"], scenes::Level1);
    EXPECT_EQ(resumed["prefs"][prefs::CheckPointNumber], 2) << "a restart keeps the thread";
    const json* hero = PlayerObject(resumed);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->at("components")["PlayerMovement"]["currentHealth"], bought);
    const json* checkpoint2 = Object(resumed, "Checkpoint2");
    ASSERT_NE(checkpoint2, nullptr);
    // Only the first coordinate is compared, within one unit, so the hero's height above or below
    // the checkpoint does not affect the result.
    EXPECT_NEAR(hero->at("position")[0].get<double>(), checkpoint2->at("position")[0].get<double>(),
                1.0)
        << "the hero starts at checkpoint 2";
}

// Level 1 finished and the arcade run after it ended by the sweeping wall: the results and the
// reward of checkpoint 4, doubled by a watched video, claimed into the save file; back in the
// title scene the achievements view lists what the run submitted.
TEST_F(TitleFlows, FinishedLevelClaimsItsDoubledRewardIntoTheSaveFile) {
    std::vector<json> d = Play("finish_level1_claim.txt", 6600);
    ASSERT_EQ(d.size(), 4u);

    const json& over = d[0];
    ASSERT_EQ(over["scene"], scenes::GameOver) << "the run after the level ended";
    const json& p = over["prefs"];
    EXPECT_EQ(p[prefs::CheckPointNumber], 4);
    EXPECT_TRUE(Active(over, "Canvas/BossResults"));
    EXPECT_FALSE(Active(over, "Canvas/PlatformResults"));
    int score = p[prefs::Score].get<int>(), stage = p[prefs::EL].get<int>();
    // Score and stage are read from the same dump, so the sums hold whatever the run reached. The
    // fixed parts add up to 18: a score of 7 would give 25 coins, shown as 50 once doubled, and
    // stage 2 would give 6 points.
    int coins = 1 + 2 + 5 + 10 + score, points = 3 * stage;
    EXPECT_EQ(TextOf(over, "Canvas/Reward/Totals/CoinsText"), std::to_string(coins));
    EXPECT_EQ(TextOf(over, "Canvas/Reward/Totals/PointsText"), std::to_string(points));
    EXPECT_TRUE(Active(over, "Canvas/Reward/Rows/Checkpoint4"));
    EXPECT_TRUE(Active(over, "Canvas/Reward/Rows/BossRow"));
    EXPECT_EQ(Field(over, "Canvas/Reward/RewardButton", "Button", "interactable"), true);
    const int levelTime = p[prefs::TimeRecord1].get<int>();
    EXPECT_EQ(TextOf(over, "Canvas/BossResults/TimeText"), std::to_string(levelTime))
        << "a first finish is a record";

    const json& doubled = d[1];
    EXPECT_EQ(TextOf(doubled, "Canvas/Reward/Totals/CoinsText"), std::to_string(2 * coins));
    // The button is already off in the dump that shows the doubled total, so the player cannot
    // press it again to double the reward twice.
    EXPECT_EQ(Field(doubled, "Canvas/Reward/RewardButton", "Button", "interactable"), false);

    const json& home = d[2];
    EXPECT_EQ(home["scene"], scenes::Title);
    EXPECT_EQ(Field(home, "DataManager", "DataManager", "coins"), 2 * coins);
    auto save = ReadSave(data / SaveSystem::kFileName);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coins, 2 * coins);
    EXPECT_EQ(save->exp, points) << "points are not doubled";
    EXPECT_EQ(save->playerLevel, 1);
    // The date differs with each run, so the test only asks that one was stored.
    EXPECT_NE(save->saveDate.ticks(), 0);

    const json& view = d[3];
    const std::string list = "Menu/Achievements/";
    EXPECT_TRUE(Active(view, "Menu/Achievements"));
    EXPECT_FALSE(Active(view, "Menu/MainButtons"));
    // The same level time is followed from the pref through the results text to this list, where
    // times carry " s" and scores are bare numbers. A board without a submitted value shows "-",
    // as Time2 does below.
    EXPECT_EQ(TextOf(view, list + "LeaderboardList/Time1/State"), std::to_string(levelTime) + " s");
    EXPECT_EQ(TextOf(view, list + "LeaderboardList/Score1/State"), std::to_string(score));
    EXPECT_EQ(TextOf(view, list + "LeaderboardList/Time2/State"), "-");
    EXPECT_EQ(TextOf(view, list + "AchievementList/Halfwayfighter/State"),
              "UNLOCKED / DESBLOQUEADO")
        << "checkpoint 4 submits it";
    EXPECT_EQ(TextOf(view, list + "AchievementList/Firstkill/State"), "LOCKED / BLOQUEADO");
}

// The title's timed gift: ready on a fresh install, a watched video pays 10 to 50 coins and
// 5 to 15 points into the save, then the button waits and a press pays nothing. The profile
// window opened before the gift shows the gift afterwards instead of its old copy.
TEST_F(TitleFlows, TimedGiftIsPaidOnceThenWaits) {
    std::vector<json> d = Play("title_gift.txt", 150);
    ASSERT_EQ(d.size(), 5u);
    const std::string gift = "Menu/MainButtons/Gift/";
    const std::string window = "Menu/Profile/ProfileWindow/Panel/";

    const json& before = d[0];
    EXPECT_EQ(Field(before, "DataManager", "DataManager", "coins"), 0);
    EXPECT_EQ(TextOf(before, window + "Coins/Amount"), "0");
    EXPECT_EQ(TextOf(before, gift + "GiftButton/Timer"), "READY / LISTO");
    EXPECT_FALSE(Active(before, gift + "GiftBox"));

    const json& paid = d[1];
    EXPECT_TRUE(Contains(paid["services"], "timerbutton.click RewardButton expired"));
    EXPECT_TRUE(Contains(paid["services"], "ads.show rewarded"));
    EXPECT_TRUE(Contains(paid["services"], "ads.rewarded.result watched"));
    EXPECT_TRUE(Contains(paid["cues"], "Coins"));
    // The gift's size varies within a range, so the amounts are read once here, checked against
    // their limits, and then used as the expected values for the box, the save and the later
    // dumps.
    const int coins = Field(paid, "DataManager", "DataManager", "coins").get<int>();
    const int points = Field(paid, "DataManager", "DataManager", "exp").get<int>();
    EXPECT_GE(coins, 10);
    EXPECT_LE(coins, 50);
    EXPECT_GE(points, 5);
    EXPECT_LE(points, 15);
    EXPECT_TRUE(Active(paid, gift + "GiftBox"));
    EXPECT_EQ(TextOf(paid, gift + "GiftBox/Panel/CoinsGift"), std::to_string(coins) + "  COINS");
    EXPECT_EQ(TextOf(paid, gift + "GiftBox/Panel/PointsGift"), std::to_string(points) + "  POINTS");
    EXPECT_EQ(TextOf(paid, gift + "GiftButton/Timer"), "00:30:00");
    // The file is read after the whole script has run, so it includes the second press on the
    // waiting button. Equality with the first payment shows that this press added nothing to the
    // save either.
    auto save = ReadSave(data / SaveSystem::kFileName);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coins, coins);
    EXPECT_EQ(save->exp, points);

    const json& waiting = d[2];
    EXPECT_FALSE(Active(waiting, gift + "GiftBox")) << "OK closes the box";
    EXPECT_TRUE(Contains(waiting["services"], "timerbutton.click RewardButton waiting"));
    // The same entry had to be present in the previous dump, so this check relies on each dump
    // listing only the service calls made since the one before it.
    EXPECT_FALSE(Contains(waiting["services"], "ads.show rewarded"));
    EXPECT_EQ(Field(waiting, "DataManager", "DataManager", "coins"), coins);
    EXPECT_EQ(Field(waiting, "DataManager", "DataManager", "exp"), points);

    const json& profile = d[3];
    EXPECT_EQ(TextOf(profile, window + "Coins/Amount"), std::to_string(coins));
    EXPECT_EQ(TextOf(profile, window + "PointsText"), std::to_string(points) + "/20");
}

// The five strength buttons of the settings store their multiplier for the camera shake.
TEST_F(TitleFlows, ShakeButtonsStoreTheirMultiplier) {
    fs::path script = dir / "shake.txt", out = dir / "shake.jsonl";
    {
        // The inner block closes the stream, and so flushes it, before the runner opens the file.
        // Frames 20 and 21 answer the first-start question, which must be gone before the settings
        // button is pressed at 90.
        std::ofstream s(script);
        s << "20 pointer-down NewUserButton\n21 pointer-up NewUserButton\n"
             "90 pointer-down SettingsButton\n91 pointer-up SettingsButton\n";
        int frame = 100;
        // In this order each press changes the stored value: 5 differs from the default 3, and no
        // number follows itself. A button that did nothing would therefore be noticed. The
        // checking loop below must keep the same order.
        for (int n : {5, 1, 4, 2, 3}) {
            // Press and release fall on successive frames, and the dump shares the release frame.
            // Shake5 goes down at 100 and up at 101 with its dump; Shake1 follows at 110 and 111.
            s << frame << " pointer-down Shake" << n << "\n"
              << frame + 1 << " pointer-up Shake" << n << "\n"
              << frame + 1 << " dump\n";
            frame += 10;
        }
    }
    ASSERT_EQ(RunHeadless({"--headless", "--scene", "0", "--data-dir", data.string(), "--script",
                           script.string(), "--frames", "160", "--dump", out.string()}),
              0);
    std::vector<json> dumps;
    std::istringstream in(ReadText(out));
    for (std::string line; std::getline(in, line);) dumps.push_back(json::parse(line));
    // Five dumps come from the script, at frames 101 to 141, and the sixth is the one written when
    // the run ends at frame 160. The loop below reads the first five.
    ASSERT_EQ(dumps.size(), 6u);
    EXPECT_TRUE(Active(dumps[0], "Menu/Settings/CameraShake"));
    int i = 0;
    for (int n : {5, 1, 4, 2, 3}) {
        const json& d = dumps[i++];
        EXPECT_EQ(d["prefs"][prefs::CSMultiplier], n) << "Shake" << n;
        // The row shows the strength in force: only the chosen button takes the chosen colour.
        auto colour = [&](int k) {
            return Field(d, "Menu/Settings/CameraShake/Shake" + std::to_string(k), "Image",
                         "color");
        };
        for (int k = 1; k <= 5; ++k) {
            // This must come first: two missing colours would both be null and compare equal,
            // which would satisfy the equality check below.
            ASSERT_FALSE(colour(k).is_null());
            if (k == n) continue;
            EXPECT_NE(colour(k), colour(n)) << "Shake" << k << " after Shake" << n;
            // All unchosen buttons must share one colour, so each is compared with a reference
            // that is itself unchosen: button 1, or button 2 when 1 is the chosen one.
            EXPECT_EQ(colour(k), colour(n == 1 ? 2 : 1)) << "Shake" << k << " after Shake" << n;
        }
    }
}

// Strength 2 picked in the settings before the launch: the hero's death in the level shakes the
// camera at 2 x 6, not at the default 3 x 6.
TEST_F(TitleFlows, ChosenShakeStrengthDrivesTheLevelCamera) {
    fs::path script = dir / "shake_death.txt", out = dir / "shake_death.jsonl";
    // The added lines come last in the file but act from frame 60, so the runner has to go by
    // frame number and not by line order. The temporary stream closes at the end of this
    // statement, before the runner reads the script.
    std::ofstream(script) << ReadText(kAssets / "scripts" / "death_buys_energy.txt")
                          << "60 pointer-down SettingsButton\n61 pointer-up SettingsButton\n"
                             "70 pointer-down Shake2\n71 pointer-up Shake2\n"
                             "80 pointer-down SettingsBack\n81 pointer-up SettingsBack\n"
                             "1420 dump\n";
    ASSERT_EQ(RunHeadless({"--headless", "--scene", "0", "--data-dir", data.string(), "--script",
                           script.string(), "--frames", "1420", "--dump", out.string()}),
              0);
    std::istringstream in(ReadText(out));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    json d = json::parse(line);
    // Only the first dump is read, and this check proves it is the one asked for at 1420. If the
    // shipped script gained an earlier dump, the test would stop here instead of judging the wrong
    // moment.
    ASSERT_EQ(d["frame"], 1420);
    ASSERT_EQ(d["scene"], scenes::Level1);
    EXPECT_EQ(d["prefs"][prefs::CSMultiplier], 2);
    const json* hero = PlayerObject(d);
    ASSERT_NE(hero, nullptr);
    EXPECT_LE(hero->at("components")["PlayerMovement"]["currentHealth"].get<int>(), 0);
    json shake;
    // The camera is found by its component, so its name and path may change. If no object has one,
    // `shake` stays null and the is_object check stops the test.
    for (const json& o : d["objects"])
        if (o["components"].contains("CameraShake")) shake = o["components"]["CameraShake"];
    ASSERT_TRUE(shake.is_object());
    EXPECT_EQ(shake["multiplier"], 2);
    // Strength 2 times 6 gives 12; had the level ignored the setting, the default 3 would have
    // given 18.
    EXPECT_DOUBLE_EQ(shake["startingIntensity"].get<double>(), 12.0) << "the death shake";
}

// In-process: what the services hold shows in the view when it opens, and again after more.
class AchievementsView : public jb::testing::TitleScene {
protected:
    AchievementsView() : TitleScene("jb-achievements-view") {}
    GameServices* services = nullptr;

    void SetUp() override {
        TitleScene::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the code below would go on with a scene that may not have loaded.
        if (HasFatalFailure()) return;
        services = engine->service<GameServices>();
        ASSERT_NE(services, nullptr);
        engine->Steps(10, 1.0 / 60);  // the title scene signs in at start
        ASSERT_TRUE(services->IsSignedIn());
    }
    // Press and release are queued in separate steps, so the engine handles them as two events,
    // and two more steps let the result reach the scene. A failed ASSERT leaves only this helper;
    // the calling test continues.
    void Click(const char* name) {
        GameObject* go = engine->Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine->QueuePointerOnObject(*go, 0, true);
        engine->Step(1.0 / 60);
        engine->QueuePointerOnObject(*go, 0, false);
        engine->Steps(2, 1.0 / 60);
    }
    // Follows panel, list, row and part by name and stops at the first one missing, returning a
    // marker that names the cell. The panel is looked up including inactive objects, so a closed
    // view can be found too.
    std::string Cell(const std::string& list, const std::string& row, const char* part) {
        GameObject* panel = engine->FindIncludingInactive("Achievements");
        if (!panel) return "<no panel>";
        Transform* t = panel->transform().Find(list);
        t = t ? t->Find(row) : nullptr;
        t = t ? t->Find(part) : nullptr;
        Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no " + list + "/" + row + "/" + part + ">";
    }
};

TEST_F(AchievementsView, ListsUnlocksStepsAndBestScores) {
    services->UnlockAchievement(AchievementNames::Firstkill);
    services->IncrementAchievement(AchievementNames::Spiderhunter, 3);
    services->SubmitScore(LeaderboardNames::Score1, 120);
    services->SubmitScore(LeaderboardNames::Time3, 88);
    services->SubmitScore(LeaderboardNames::Time3, 95);  // slower: not a best
    Click("AchievementsButton");

    struct Row {
        const char* name;
        const char* title;
        const char* state;
        const char* steps;
    };
    // The type is spelled out because a range-for cannot deduce it from a list of nested braces.
    for (const Row& r : std::initializer_list<Row>{
             {"Firstkill", "FIRST KILL / PRIMERA BAJA", "UNLOCKED / DESBLOQUEADO", ""},
             {"Noobfighter", "NOOB FIGHTER / LUCHADOR NOVATO", "LOCKED / BLOQUEADO", ""},
             {"Spiderhunter", "SPIDER HUNTER / CAZADOR DE ARAÑAS", "LOCKED / BLOQUEADO", "3 / 10"},
             {"Bomberhunter", "BOMBER HUNTER / CAZADOR DE BOMBARDEROS", "LOCKED / BLOQUEADO",
              "0 / 10"},
             {"Babasnightmare", "BABA'S NIGHTMARE / LA PESADILLA DE BABA", "LOCKED / BLOQUEADO",
              "0 / 3"},
         }) {
        EXPECT_EQ(Cell("AchievementList", r.name, "Name"), r.title) << r.name;
        EXPECT_EQ(Cell("AchievementList", r.name, "State"), r.state) << r.name;
        EXPECT_EQ(Cell("AchievementList", r.name, "Steps"), r.steps) << r.name;
    }
    // Hints say what counts: the boss level's stage 5 reached (won or not), a spider shot
    // as well as one touched.
    EXPECT_EQ(Cell("AchievementList", "Firstkill", "Hint"),
              "Reach stage 5 of the boss level / Llega a la fase 5 del nivel del jefe");
    EXPECT_EQ(Cell("AchievementList", "Spiderhunter", "Hint"),
              "Defeat 10 patrolling spiders, touched or shot / Derrota a 10 arañas patrulleras, "
              "tocadas o a tiros");
    // Every row says how it is earned, in both languages; a goal of steps is named in both.
    for (int i = 0; i < kAchievementCount; ++i) {
        // The cast needs the enum's values to run without gaps from 0 to kAchievementCount - 1, so
        // a new achievement is covered here as soon as the count includes it.
        const auto id = static_cast<AchievementNames>(i);
        const std::string hint = Cell("AchievementList", NameOf(id), "Hint");
        const size_t slash = hint.find(" / ");
        // This has to stop the test: with npos, the substr(slash) call below would throw
        // std::out_of_range.
        ASSERT_NE(slash, std::string::npos) << NameOf(id) << ": " << hint;
        const int goal = GameServices::StepsToUnlock(id);
        if (goal == 0) continue;
        const std::string n = std::to_string(goal);
        // The goal must appear on each side of the first " / ". For Spiderhunter, "10" is looked
        // for in "Defeat 10 patrolling spiders..." and again in "Derrota a 10...". Achievements
        // with a goal of 0 have no steps and were skipped.
        EXPECT_NE(hint.substr(0, slash).find(n), std::string::npos) << hint;
        EXPECT_NE(hint.substr(slash).find(n), std::string::npos) << hint;
    }
    EXPECT_EQ(Cell("LeaderboardList", "Score1", "State"), "120");
    // A time board keeps the lowest value, so the later 95 leaves 88 in place, while a score board
    // keeps the highest, as the rise of Score1 from 120 to 150 shows below.
    EXPECT_EQ(Cell("LeaderboardList", "Time3", "State"), "88 s");
    EXPECT_EQ(Cell("LeaderboardList", "Time3", "Name"), "LEVEL 3 / NIVEL 3");
    EXPECT_EQ(Cell("LeaderboardList", "Time1", "State"), "-");
    GameObject* player = engine->Find("PlayerText");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<Text>()->text, "PLAYER / JUGADOR: Player");

    // Back to the menu, more progress, and the view shows it when it opens again.
    Click("AchievementsBack");
    EXPECT_EQ(engine->Find("AchievementList"), nullptr);
    services->IncrementAchievement(AchievementNames::Spiderhunter, 2);
    services->SubmitScore(LeaderboardNames::Score1, 150);
    Click("AchievementsButton");
    // Steps add up across calls: the 3 from before and the 2 sent while the view was closed make 5
    // of 10.
    EXPECT_EQ(Cell("AchievementList", "Spiderhunter", "Steps"), "5 / 10");
    EXPECT_EQ(Cell("LeaderboardList", "Score1", "State"), "150");
    GameObject* list = engine->Find("AchievementList");
    ASSERT_NE(list, nullptr);
    // The view has been opened twice by now; if opening added rows each time, the count would be
    // twice kAchievementCount.
    EXPECT_EQ(list->transform().childCount(), kAchievementCount) << "rows are made once";
}

TEST_F(AchievementsView, SignedOutSaysSoAndKeepsNothing) {
    // The sign-out must come before the unlock, because the test is about progress sent without a
    // signed-in player: it is dropped, and the row stays locked.
    services->SignOut();
    services->UnlockAchievement(AchievementNames::Firstkill);
    Click("AchievementsButton");
    EXPECT_EQ(Cell("AchievementList", "Firstkill", "State"), "LOCKED / BLOQUEADO");
    GameObject* player = engine->Find("PlayerText");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<Text>()->text, "NOT SIGNED IN / SESIÓN NO INICIADA");
    // A sign-in that completes while the view is open shows at once.
    services->SignIn(nullptr);
    // The sign-in needs some steps to complete. The view is not reopened and the same `player`
    // object is read again, so the text must have been updated in place.
    engine->Steps(6, 1.0 / 60);
    EXPECT_EQ(player->GetComponent<Text>()->text, "PLAYER / JUGADOR: Player");
}

}  // namespace
}  // namespace jb
