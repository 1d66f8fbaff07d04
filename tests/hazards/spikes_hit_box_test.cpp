// The floor spikes hurt where their points are drawn: running at level 1's first
// patch (x 39 to 41, floor 8), a hop that comes down on the points hurts once,
// and hops whose feet only pass the bare ends of the strip, past the first or
// the last point, do not.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/headless.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

struct HopCase {
    const char* what;
    int hopFrame;  // 0: no hop; the run starts on frame 60 from x 34
    int hits;
};

class SpikesHitBox : public ::testing::TestWithParam<HopCase> {};

TEST_P(SpikesHitBox, HurtOnlyOverThePoints) {
    namespace fs = std::filesystem;
    const HopCase& c = GetParam();
    fs::path dir = UniqueTestDir("jb-spikes-box");
    fs::create_directories(dir);
    fs::path script = dir / "run.txt", dump = dir / "dump.jsonl";
    {
        std::ofstream s(script);
        s << "30 place Player 34 9.05\n60 axis Horizontal 1\n";
        if (c.hopFrame) s << c.hopFrame << " tap Jump\n";
        s << "60 dump\n160 dump\n";  // a pass takes less than the 0.5 s cooldown
    }
    ASSERT_EQ(RunHeadless({"--headless", "--scene", std::to_string(scenes::Level1), "--frames",
                           "160", "--script", script.string(), "--dump", dump.string()}),
              0);
    std::ifstream in(dump);
    std::vector<int> health;
    double x = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json d = nlohmann::json::parse(line);
        for (const auto& o : d["objects"]) {
            if (o["name"] != "Player") continue;
            health.push_back(o["components"]["PlayerMovement"]["currentHealth"].get<int>());
            x = o["position"][0].get<double>();
        }
    }
    fs::remove_all(dir);
    ASSERT_GE(health.size(), 2u);
    EXPECT_GT(x, 42) << "he ran on past the spikes";
    EXPECT_EQ(health.front() - health.back(), 20 * c.hits);
}

INSTANTIATE_TEST_SUITE_P(Level1, SpikesHitBox,
                         ::testing::Values(HopCase{"runThrough", 0, 1},
                                           HopCase{"landOnThePoints", 75, 1},
                                           HopCase{"landPastTheLastPoint", 84, 0},
                                           HopCase{"clearTheFirstPointRising", 96, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace jb::testing
