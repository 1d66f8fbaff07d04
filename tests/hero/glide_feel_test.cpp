// The shipped hero's glide floats: pressed on the way down from a flight, it
// holds him up for a while instead of launching him (as the motor's own 600
// did, about 15 units up). Played headless on the hazards strip at level 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

TEST(GlideFeel, AGlideHoldsTheHeroUpWithoutLaunchingHim) {
    fs::path dir = jb::testing::UniqueTestDir("jb-glide");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fixture = fs::path(JB_SOURCE_ASSETS) / "scenes" / "test" / "hazards.tmj";
    json doc = json::parse(std::ifstream(fixture));
    for (json& layer : doc["layers"])
        if (layer.contains("objects"))
            for (json& o : layer["objects"])
                if (o["name"] == "Player")
                    o["properties"].push_back(
                        {{"name", "PlayerMovement.level"}, {"type", "int"}, {"value", 6}});
    for (json& ts : doc["tilesets"])
        if (ts.contains("image"))
            ts["image"] = (fixture.parent_path() / ts["image"].get<std::string>()).string();
    const fs::path scene = dir / "glide.tmj", script = dir / "s.txt", out = dir / "d.jsonl";
    std::ofstream(scene) << doc.dump();
    // Hop, hold the flight for a second, then glide as soon as the glide button shows.
    const int glideAt = 196;
    std::ostringstream s;
    s << "90 tap Jump\n110 press Jump\n170 release Jump\n" << glideAt << " tap Jump\n";
    // Dumps only where the checks read: the ground before the hop, then from the press on.
    s << "89 dump\n";
    for (int f = glideAt; f <= glideAt + 120; ++f) s << f << " dump\n";
    std::ofstream(script) << s.str();
    ASSERT_EQ(RunHeadless({"--headless", "--scene", scene.string(), "--script", script.string(),
                           "--frames", std::to_string(glideAt + 120), "--dump", out.string()}),
              0);
    std::ifstream in(out);
    std::string line;
    float atPress = 0, highest = -1e9f, ground = 0;
    int frame = 0, airborneAfter = 0;
    while (std::getline(in, line)) {
        json d = json::parse(line);
        frame = d["frame"];
        for (const json& o : d["objects"])
            if (o["name"] == "Player" && o["tag"] == "Player") {
                float y = o["position"][1];
                if (frame == 89) ground = y;
                if (frame == glideAt) atPress = y;
                if (frame > glideAt) {
                    highest = std::max(highest, y);
                    if (y > ground + 0.05f) airborneAfter = frame - glideAt;
                }
            }
    }
    ASSERT_GT(atPress, ground + 1) << "the glide starts in the air";
    EXPECT_LT(highest - atPress, 1.f) << "a glide, not a second flight";
    EXPECT_GT(airborneAfter, 45) << "held up well beyond a plain fall's last moment";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
