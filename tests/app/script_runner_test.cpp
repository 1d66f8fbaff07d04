// Headless scripts: the "place" debug command (the object and its body jump to
// the point at rest; a missing object is reported, not fatal) and the length of
// a run that gives none.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/script.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

const json* Object(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(ScriptPlace, MovesTheBodyToThePointAtRestAndWarnsAboutMissingObjects) {
    fs::path dir = jb::testing::UniqueTestDir("jb-place");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "s.txt", dump = dir / "d.jsonl";
    // Crate1 falls from the start; at frame 40 it is lifted high up, at rest.
    std::ofstream(script) << "39 dump\n40 place Crate1 3 30\n40 place NoSuchThing 1 1\n40 dump\n"
                             "41 dump\n";
    std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    ASSERT_EQ(RunHeadless({"--headless", "--scene", sandbox, "--frames", "41", "--script",
                           script.string(), "--dump", dump.string()}),
              0);
    std::vector<json> d;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) d.push_back(json::parse(line));
    fs::remove_all(dir);
    ASSERT_EQ(d.size(), 4u);  // three dumps and the closing one

    const json* before = Object(d[0], "Crate1");
    ASSERT_NE(before, nullptr);
    ASSERT_LT((*before)["velocity"][1].get<double>(), -1.0) << "falling before the move";

    const json* placed = Object(d[1], "Crate1");
    ASSERT_NE(placed, nullptr);
    // One frame of gravity after the move, from rest.
    EXPECT_NEAR((*placed)["position"][0].get<double>(), 3.0, 1e-4);
    EXPECT_NEAR((*placed)["position"][1].get<double>(), 30.0, 0.02);
    EXPECT_GT((*placed)["velocity"][1].get<double>(), -0.5);
    EXPECT_NEAR((*placed)["velocity"][0].get<double>(), 0.0, 1e-4);

    const json* after = Object(d[2], "Crate1");
    EXPECT_LT((*after)["velocity"][1].get<double>(), (*placed)["velocity"][1].get<double>())
        << "still a live body";
    bool warned = false;
    for (const json& l : d[1]["log"])
        warned |=
            l["level"] == "warning" &&
            l["text"].get<std::string>().find("no active object NoSuchThing") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(ScriptRun, WithNoLengthGivenALongScriptPlaysToItsLastEvent) {
    fs::path dir = jb::testing::UniqueTestDir("jb-length");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "s.txt", dump = dir / "d.jsonl";
    std::ofstream(script) << "100 dump\n15s axis Horizontal 0\n";
    std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    ASSERT_EQ(RunHeadless({"--headless", "--scene", sandbox, "--script", script.string(), "--dump",
                           dump.string()}),
              0);
    std::vector<json> d;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) d.push_back(json::parse(line));
    fs::remove_all(dir);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.back()["frame"], 900);  // 15 s at 60 frames a second, past the default 10 s
}

TEST(ScriptPlace, NeedsAnObjectAndTwoNumbers) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript("12 place Player 4 -2.5\n", "s.txt", events, &error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(FormatScriptEvent(events[0]), "12 place Player 4 -2.5");
    for (const char* bad : {"1 place Player 4\n", "1 place Player x 2\n", "1 place\n"}) {
        events.clear();
        EXPECT_FALSE(ParseScript(bad, "s.txt", events, &error)) << bad;
        EXPECT_EQ(error.rfind("s.txt:1: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace jb
