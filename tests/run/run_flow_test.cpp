// Whole runs through the headless runner with the scripts in assets/scripts: what one
// run leaves behind must not spoil the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
        return PlayFile(kAssets / "scripts" / script, scene, frames);
    }
    // A script written here for the test.
    std::vector<json> PlayLines(const std::string& lines, int scene, int frames) {
        fs::path script = dir / "script.txt";
        std::ofstream(script) << lines;
        return PlayFile(script, scene, frames);
    }
    std::vector<json> PlayFile(const fs::path& script, int scene, int frames) {
        fs::path out = dir / (script.filename().string() + ".jsonl");
        int rc = RunHeadless({"--headless", "--scene", std::to_string(scene), "--data-dir",
                              (dir / "data").string(), "--script", script.string(), "--frames",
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

bool Logged(const json& dump, const std::string& line) {
    for (const json& l : dump["log"])
        if (l["text"] == line) return true;
    return false;
}

// Right held through a scene change keeps the hero running on the new scene.
TEST_F(RunFlows, RightHeldThroughASceneLoadKeepsTheHeroRunning) {
    std::vector<json> d =
        PlayLines("1 axis Horizontal 1\n30 load-scene 1\n31 dump\n70 dump\n", 3, 70);
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[1]["scene"], 1);
    json start = Hero(d[0]), later = Hero(d[1]);
    ASSERT_FALSE(start.is_null());
    ASSERT_FALSE(later.is_null());
    EXPECT_GT(later["velocity"][0].get<double>(), 3.0);
    EXPECT_GT(later["position"][0].get<double>() - start["position"][0].get<double>(), 1.5);
}

// The arcade run's wall gives a hero who stands still a few seconds to react, and kills
// him where it reaches him.
TEST_F(RunFlows, ArcadeWallGivesTimeThenKillsTheHeroItReaches) {
    std::vector<json> d = PlayLines("240 dump\n420 dump\n", 1, 420);
    ASSERT_GE(d.size(), 2u);
    EXPECT_FALSE(Logged(d[0], "GAME OVER")) << "still alive after 4 s";
    ASSERT_TRUE(Logged(d[1], "GAME OVER"));
    json hero = Hero(d[1]);
    json wall;
    for (const json& o : d[1]["objects"])
        if (o["name"] == "Barrido") wall = o;
    ASSERT_FALSE(wall.is_null());
    ASSERT_FALSE(hero.is_null());
    EXPECT_EQ(hero["components"]["PlayerMovement"]["alreadyDead"], true);
}

}  // namespace
}  // namespace jb
