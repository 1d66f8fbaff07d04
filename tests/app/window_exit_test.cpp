// The windowed game, run as players run it, ends cleanly: SDL's offscreen
// driver has no display, which is where a wrong teardown order used to crash.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

TEST(WindowExit, AFewFramesOffscreenEndWithExitZero) {
    fs::path dir = jb::testing::UniqueTestDir("jb-window-exit");
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* scene : {"0", "3"}) {
        SCOPED_TRACE(scene);
        std::string cmd = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          std::string(JB_JETBOLT_EXE) + "' --scene " + scene + " --frames 5" +
                          " --no-vsync --data-dir '" + dir.string() + "' >'" +
                          (dir / "out").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal: " << cmd;
        EXPECT_EQ(WEXITSTATUS(status), 0) << cmd;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
