// The log: the kept lines (what dumps show) stay plain and unfiltered, while the file
// gets timestamps, obeys the level and is rotated before it grows without bound.
#include <gtest/gtest.h>

#include "tests/support/files.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/core/log.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

TEST(Log, FileHasTimestampsLevelsAndRotates) {
    fs::path dir = jb::testing::UniqueTestDir("jb-log");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "jetbolt.log";
    Log::Clear();
    std::string error;
    ASSERT_TRUE(Log::OpenFile(file, &error, 400)) << error;
    Log::SetLevel(LogLevel::Warning);
    Log::Info("quiet info");
    Log::Warning("loud warning");
    Log::Debug("never kept");
    std::string text = jb::testing::ReadText(file);
    EXPECT_EQ(text.find("quiet info"), std::string::npos) << "below the level";
    EXPECT_TRUE(std::regex_search(
        text, std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} warning: loud warning\n)")))
        << text;
    std::vector<LogLine> kept = {{LogLevel::Info, "quiet info"},
                                 {LogLevel::Warning, "loud warning"}};
    EXPECT_EQ(Log::Lines(), kept) << "dumps see every line but debug, without timestamps";

    Log::SetLevel(LogLevel::Info);
    for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i));
    Log::CloseFile();
    EXPECT_TRUE(fs::exists(dir / "jetbolt.log.1"));
    EXPECT_LE(fs::file_size(file), 400u);
    EXPECT_LE(fs::file_size(dir / "jetbolt.log.1"), 400u);
    EXPECT_NE(jb::testing::ReadText(file).find("line 39"), std::string::npos);
    std::vector<std::string> recent = Log::Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_NE(recent.back().find("info: line 39"), std::string::npos);

    // An old log over the limit is moved aside at open.
    ASSERT_TRUE(Log::OpenFile(file, &error, 10));
    Log::CloseFile();
    EXPECT_EQ(fs::file_size(file), 0u);
    Log::Clear();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
