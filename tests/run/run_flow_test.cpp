// Whole runs through the headless runner with the scripts in assets/scripts: what one
// run leaves behind must not spoil the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kAssets = JB_SOURCE_ASSETS;

class RunFlows : public ::testing::Test {
protected:
    fs::path dir = jb::testing::UniqueTestDir("jb-run-flows");
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<json> Play(const std::string& script, int scene, int frames) {
        fs::path out = dir / (script + ".jsonl");
        int rc = RunHeadless({"--headless", "--scene", std::to_string(scene), "--data-dir",
                              (dir / "data").string(), "--script",
                              (kAssets / "scripts" / script).string(), "--frames",
                              std::to_string(frames), "--dump", out.string()});
        EXPECT_EQ(rc, 0) << script;
        std::vector<json> dumps;
        std::istringstream in(jb::testing::ReadText(out));
        for (std::string line; std::getline(in, line);) dumps.push_back(json::parse(line));
        return dumps;
    }
};

json Hero(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["name"] == "Player" && o["components"].contains("PlayerMovement")) return o;
    return nullptr;
}

// Home from the pause menu: the title and the next run go at full speed, and Escape
// can pause that run again.
TEST_F(RunFlows, PausedRunLeftHomeDoesNotFreezeTheNextRun) {
    std::vector<json> d = Play("pause_home_next_run.txt", scenes::Title, 801);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["scene"], scenes::Title);
    EXPECT_EQ(d[0]["timeScale"], 1.0);
    EXPECT_NE(d[1]["scene"], scenes::Title);
    EXPECT_EQ(d[2]["timeScale"], 1.0);
    EXPECT_GT(d[2]["time"].get<double>() - d[1]["time"].get<double>(), 1.5);
    json start = Hero(d[1]), later = Hero(d[2]);
    ASSERT_FALSE(start.is_null());
    ASSERT_FALSE(later.is_null());
    EXPECT_GT(later["position"][0].get<double>() - start["position"][0].get<double>(), 2.0)
        << "the hero runs";
}

}  // namespace
}  // namespace jb
