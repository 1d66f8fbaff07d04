// The one command line of window and headless: strict numbers, options of the wrong
// mode, and the exit codes and messages a player or a script sees.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "app/headless.h"
#include "app/options.h"
#include "app/window_main.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

// Feeds argument lists to ParseOptions and to both entry points, RunHeadless and RunWindowed, and
// checks what comes back. A rejected list has to fail twice with the same wording: once as the
// parser's error string, and once as exit code 2 with that text on stderr. Accepted values are
// checked through the Options fields they fill, while help and version requests are checked
// through captured stdout and exit code 0.
TEST(Options, BadOptionsExitTwoNamingTheOption) {
    fs::path dir = jb::testing::UniqueTestDir("jb-options");
    // The folder has to exist on disk, because one case passes it as the scene and expects the
    // error for a folder rather than for a missing file.
    fs::create_directories(dir);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The messages are fragments looked up with find, so they pin the option and the value as
    // typed. The value " 10" keeps its leading space, which is why its fragment has two spaces:
    // "--frames  10:".
    const std::vector<Case> cases = {
        {{"--headless", "--scene", "0", "--frames", "-5"}, "--frames -5: needs a whole number"},
        {{"--headless", "--scene", "0", "--frames", "1e3"}, "--frames 1e3:"},
        {{"--headless", "--scene", "0", "--frames", "10abc"}, "--frames 10abc:"},
        {{"--headless", "--scene", "0", "--frames", " 10"}, "--frames  10:"},
        {{"--headless", "--scene", "0", "--frames", "99999999999999999999"}, "--frames 9999"},
        {{"--headless", "--scene", "0", "--seconds", "-5"}, "--seconds -5:"},
        {{"--headless", "--scene", "0", "--seconds", "nan"}, "--seconds nan:"},
        {{"--headless", "--scene", "0", "--seconds", "inf"}, "--seconds inf:"},
        {{"--headless", "--scene", "0", "--seconds", "0"}, "--seconds 0:"},
        {{"--headless", "--scene", "0", "--dt", "0"}, "--dt 0:"},
        {{"--headless", "--scene", "0", "--dt", "1.5"}, "--dt 1.5:"},
        {{"--headless", "--scene", "0", "--seed", "-1"}, "--seed -1:"},
        {{"--headless", "--scene", "0", "--seed", "+3"}, "--seed +3:"},
        {{"--headless", "--scene", "0", "--frames", "3", "--seconds", "1"}, "not both"},
        {{"--headless", "--scene", "0", "--log-level", "loud"}, "--log-level loud:"},
        {{"--headless", "--scene", dir.string()}, "is a folder, not a scene file"},
        {{"--headless", "--frames", "3"}, "--scene is required"},
        {{"--headless", "--scene", "0", "--screenshot", "x.png"}, "--screenshot works only in"},
        {{"--dump", "x.jsonl"}, "--dump needs --headless"},
        {{"--frames", "0"}, "--frames 0:"},
        {{"--frames"}, "--frames needs a value"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, &error)) << c.args.back();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        ::testing::internal::CaptureStderr();
        // The entry point is picked by the first argument, so a headless case must list --headless
        // first. The --dump case leaves it out on purpose and therefore goes through RunWindowed.
        int code = c.args[0] == "--headless" ? RunHeadless(c.args) : RunWindowed(c.args);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << error;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    fs::remove_all(dir);
}

TEST(Options, GoodOptionsAndTheAnswersThatNeedNoGame) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--scene", "3", "--frames", "120", "--dt", "0.02",
                              "--seed", "7", "--log-level", "debug"},
                             o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.logLevel, LogLevel::Debug);
    ASSERT_TRUE(ParseOptions({"--fullscreen", "--windowed"}, o, &error));
    EXPECT_EQ(o.fullscreen, false) << "the last of the pair wins";

    // Neither request carries --headless, so the answer depends on which entry point is called,
    // not on a mode option.
    for (bool headless : {false, true}) {
        for (const char* ask : {"--help", "--version"}) {
            std::vector<std::string> args = {ask};
            ::testing::internal::CaptureStdout();
            int code = headless ? RunHeadless(args) : RunWindowed(args);
            std::string out = ::testing::internal::GetCapturedStdout();
            EXPECT_EQ(code, 0) << ask;
            if (std::string(ask) == "--version") {
                EXPECT_EQ(out, VersionText("jetbolt"));
                // "jetbolt " takes indexes 0 to 7, so index 8 is where the version number starts.
                // The size test comes first to keep the index in range, and the cast is needed
                // because isdigit is undefined for negative char values.
                EXPECT_TRUE(out.size() > 8 && std::isdigit(static_cast<unsigned char>(out[8])))
                    << out;
            } else {
                // The help text is told apart by an option that belongs to one mode: --dump for
                // headless, --screenshot for the window.
                EXPECT_NE(out.find(headless ? "--dump FILE" : "--screenshot FILE"),
                          std::string::npos)
                    << out;
            }
        }
    }
}

}  // namespace
}  // namespace jb
