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
        // Under the sanitizers the GPU driver's own allocations count as leaks at
        // exit; what this test is after (a use after free at teardown) still shows.
        std::string cmd =
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
            "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
            std::string(JB_JETBOLT_EXE) + "' --scene " + scene + " --frames 5" +
            " --no-vsync --data-dir '" + dir.string() + "' >'" + (dir / "out").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal: " << cmd;
        EXPECT_EQ(WEXITSTATUS(status), 0) << cmd;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
