// The window's lasting settings as read back at the next start, and the game-speed
// assist slowing the whole game on the headless clock.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"
#include "platform/prefs/prefs_store.h"
#include "platform/window/display_prefs.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

// One store is read three times: empty, with usable values, then with damaged ones. Keys from the
// second part stay for the third, so WindowY is still -20 when WindowX alone goes out of range,
// and one bad coordinate is enough to centre the window.
TEST(DisplayPrefs, DefaultsStoredValuesAndPlacesNoWindowCanHave) {
    PrefsStore store = PrefsStore::InMemory();
    DisplayPrefs d = ReadDisplayPrefs(store);
    EXPECT_FALSE(d.fullscreen);
    EXPECT_TRUE(d.vsync);
    EXPECT_EQ(d.width, 1280);
    EXPECT_EQ(d.height, 720);
    EXPECT_TRUE(d.centred);

    store.SetInt(prefs::Fullscreen, 1);
    store.SetInt(prefs::Vsync, 0);
    store.SetInt(prefs::WindowWidth, 1600);
    store.SetInt(prefs::WindowHeight, 900);
    store.SetInt(prefs::WindowX, 40);
    // Negative coordinates must survive, since a display can lie above or to the left of the
    // primary one.
    store.SetInt(prefs::WindowY, -20);
    d = ReadDisplayPrefs(store);
    EXPECT_TRUE(d.fullscreen);
    EXPECT_FALSE(d.vsync);
    EXPECT_EQ(d.width, 1600);
    EXPECT_EQ(d.height, 900);
    EXPECT_FALSE(d.centred);
    EXPECT_EQ(d.x, 40);
    EXPECT_EQ(d.y, -20);

    // Sizes are pulled to the nearest limit, 3 up to 320 and 1 << 30 down to 16384, whereas a bad
    // position is dropped in favour of centring.
    store.SetInt(prefs::WindowWidth, 3);
    store.SetInt(prefs::WindowHeight, 1 << 30);
    store.SetInt(prefs::WindowX, 1 << 20);
    store.SetInt(prefs::Fullscreen, 7);
    d = ReadDisplayPrefs(store);
    EXPECT_EQ(d.width, 320);
    EXPECT_EQ(d.height, 16384);
    EXPECT_TRUE(d.centred) << "a place off every screen";
    EXPECT_FALSE(d.fullscreen) << "only 1 means fullscreen";
}

TEST(GameSpeed, TheAssistSlowsTheWholeGame) {
    // The percentage becomes a factor held between 0.5 and 1: 75 gives 0.75, 10 stops at 0.5 and
    // 400 stops at 1.
    EXPECT_DOUBLE_EQ(prefs::GameSpeedFactor(75), 0.75);
    EXPECT_DOUBLE_EQ(prefs::GameSpeedFactor(10), 0.5);
    EXPECT_DOUBLE_EQ(prefs::GameSpeedFactor(400), 1.0);

    fs::path dir = jb::testing::UniqueTestDir("jb-speed");
    fs::create_directories(dir);
    std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    for (int speed : {100, 50}) {
        fs::path script = dir / "s.txt", dump = dir / "d.jsonl";
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // written before RunHeadless opens it.
        std::ofstream(script) << "1 pref-int GameSpeed " << speed << "\n";
        ASSERT_EQ(RunHeadless({"--headless", "--scene", sandbox, "--frames", "60", "--script",
                               script.string(), "--dump", dump.string()}),
                  0);
        std::ifstream in(dump);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        nlohmann::json d = nlohmann::json::parse(last);
        EXPECT_EQ(d["frame"], 60);
        // Both runs last 60 frames, but the clock reaches 1.0 at speed 100 and 0.5 at speed 50, so
        // the slowdown shows in time and not in the frame count.
        EXPECT_NEAR(d["unscaledTime"].get<double>(), speed / 100.0, 1e-4) << speed;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
