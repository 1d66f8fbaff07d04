// Keys and pads cut ropes with the hero's shot: in level 1 a shot fired toward
// the rope over the second spikes flies up to it and drops the crate onto them;
// a shot fired away from it, from out of reach, or at a spider in its line,
// leaves the crate hanging.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/headless.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

struct ShotCase {
    const char* what;
    float heroX;  // on the ledge left of the rope (x 88), facing it
    bool turnAway;
    bool cut;
    bool spiderInLine = false;  // a spider on the ledge between him and the rope
};

class RopeShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(RopeShot, ShotAtTheRopeDropsTheCrate) {
    namespace fs = std::filesystem;
    const ShotCase& c = GetParam();
    fs::path dir = UniqueTestDir("jb-rope-shot");
    fs::create_directories(dir);
    fs::path script = dir / "shot.txt", dump = dir / "dump.jsonl";
    {
        std::ofstream s(script);
        s << "30 place Player " << c.heroX << " 10.1\n";  // the camera has caught up by 150
        if (c.turnAway) s << "140 axis Horizontal -1\n145 axis Horizontal 0\n";
        if (c.spiderInLine) s << "148 place Spider1 " << c.heroX + 1.5f << " 9.5\n";
        s << "150 tap Shoot\n250 dump\n";
    }
    ASSERT_EQ(RunHeadless({"--headless", "--scene", std::to_string(scenes::Level1), "--frames",
                           "250", "--script", script.string(), "--dump", dump.string()}),
              0);
    std::ifstream in(dump);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    fs::remove_all(dir);
    const nlohmann::json shown = nlohmann::json::parse(line);
    double crateY = 0, bullets = 0;
    std::vector<double> linkYs;
    for (const auto& o : shown["objects"]) {
        if (o["name"] == "RopeCrate") crateY = o["position"][1].get<double>();
        if (o["name"].get<std::string>().rfind("RopeLink", 0) == 0)
            linkYs.push_back(o["position"][1].get<double>());
        if (o["name"] == "Player")
            bullets = o["components"]["PlayerMovement"]["currentBullets"].get<double>();
    }
    EXPECT_EQ(bullets, 2) << "the shot was fired";
    if (!c.cut) {
        EXPECT_GT(crateY, 12) << "the crate still hangs";
        return;
    }
    EXPECT_LT(crateY, 9) << "the crate lies on the spikes (floor 8)";
    // The links that fell with it lie on it (its top is half a unit up): none stands on end.
    ASSERT_FALSE(linkYs.empty());
    for (double y : linkYs) {
        if (y >= 12) continue;  // still hanging from the anchor
        EXPECT_LT(y, crateY + 1) << "a loose link stands in the air";
    }
}

INSTANTIATE_TEST_SUITE_P(Level1, RopeShot,
                         ::testing::Values(ShotCase{"facing", 84, false, true},
                                           ShotCase{"ledgeEdge", 85.5f, false, true},
                                           ShotCase{"turnedAway", 84, true, false},
                                           ShotCase{"outOfReach", 79, false, false},
                                           ShotCase{"spiderFirst", 83, false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace jb::testing
