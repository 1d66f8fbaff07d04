// A headless script replayed in the window does what it does headless: the
// new-user press of the title scene writes the save file and the setting.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "app/window_main.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

TEST(WindowReplay, ScriptPressesTheTitleButtonsInTheWindow) {
    fs::path dir = jb::testing::UniqueTestDir("jb-window-replay");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path script = dir / "s.txt";
    std::ofstream(script) << "20 pointer-down NewUserButton\n21 pointer-up NewUserButton\n";
    ASSERT_EQ(RunWindowed({"--scene", "0", "--data-dir", (dir / "data").string(), "--script",
                           script.string(), "--frames", "40", "--no-vsync"}),
              0);
    EXPECT_TRUE(fs::exists(dir / "data" / "dataManager.fun")) << "the new user is saved";
    {
        PrefsStore prefs(dir / "data");
        EXPECT_EQ(prefs.GetInt(prefs::isFirstTime, 1), 0);
    }
    EXPECT_EQ(RunWindowed({"--script", (dir / "missing.txt").string()}), 2);
    fs::remove_all(dir);
}

// Without --data-dir a replay plays on a fresh install, as headless, and leaves
// the player's own preferences alone: a checkpoint stored there would start the
// hero elsewhere and the script would miss its jumps.
TEST(WindowReplay, ScriptWithoutDataDirLeavesThePlayersDataAlone) {
    fs::path dir = jb::testing::UniqueTestDir("jb-window-replay-home");
    fs::remove_all(dir);
    fs::create_directories(dir / "jetbolt");
    {
        PrefsStore prefs(dir / "jetbolt");
        prefs.SetInt(prefs::CheckPointNumber, 2);
    }
    fs::path script = dir / "s.txt";
    std::ofstream(script) << "1 pref-int LevelCharged 1\n";
    const char* before = std::getenv("XDG_DATA_HOME");
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    int code =
        RunWindowed({"--scene", "3", "--script", script.string(), "--frames", "5", "--no-vsync"});
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(code, 0);
    {
        PrefsStore prefs(dir / "jetbolt");
        EXPECT_EQ(prefs.GetInt(prefs::LevelCharged, -1), -1)
            << "the script wrote the player's store";
        EXPECT_EQ(prefs.GetInt(prefs::CheckPointNumber, 0), 2);
    }
    EXPECT_FALSE(fs::exists(dir / "jetbolt" / "dataManager.fun"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
