// A headless script replayed in the window does what it does headless: the
// new-user press of the title scene writes the save file and the setting.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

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

}  // namespace
}  // namespace jb
