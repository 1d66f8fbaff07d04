// The level validator on a small fixture map and variants of it: each fault
// is reported naming the map and the object; the fixed map passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/levels/check.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kAssets = JB_SOURCE_ASSETS;

// Returns a reference into the map, so that callers can edit the object in place; it is valid only
// until the object list around it changes. Throwing on an unknown name keeps a renamed object from
// turning a case into a check of the unchanged map.
json& Object(json& map, const std::string& name) {
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (json& o : layer["objects"])
                if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

// Changes a property that is already there. A key the object lacks is not added and nothing
// reports it, so callers must name a property present in the map.
void SetProp(json& o, const std::string& key, const json& value) {
    for (json& p : o["properties"])
        if (p["name"] == key) p["value"] = value;
}

// Tile data is one flat list, row after row from the top, both indices from 0: column 10 of row 25
// is at 25 * width + 10. Each tile layer of the map is changed.
void SetTile(json& map, int col, int row, int id) {
    for (json& layer : map["layers"])
        if (layer["type"] == "tilelayer")
            layer["data"][static_cast<size_t>(row * map["width"].get<int>() + col)] = id;
}

struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* expected;  // in the first error; nullptr: the map passes
};

TEST(LevelValidator, ReportsEachFaultNamingMapAndObject) {
    fs::path dir = jb::testing::UniqueTestDir("jb-validate");
    fs::create_directories(dir / "maps");
    fs::create_directories(dir / "tilesets");
    // The map is written to maps/ beside tilesets/, the same arrangement as test/ and tilesets/ in
    // the assets, so the relative path to the tileset in the map still resolves.
    fs::copy_file(kAssets / "scenes/tilesets/meadow.png", dir / "tilesets/meadow.png");
    json fixture;
    std::ifstream(kAssets / "scenes/test/door_out_of_reach.tmj") >> fixture;

    // Maps hold pixels counted from the top, 16 to a tile, while messages give tiles counted from
    // the bottom: in this map of 30 rows the spider at y = 28 * 16 is reported at 2.0. Tile
    // positions in messages do count from the top. Ground put at (10, 25) is reported as (10, 26),
    // since it is the tile below that ends up buried.
    const Case cases[] = {
        {"door on a pillar", [](json&) {},
         "door.tmj: ExitDoor at (43.0, 13.5) is unreachable from Checkpoint4 with player level 1"},
        {"door on the floor",
         [](json& m) {
             // Column 37, with the door's point at 30 - 24.5 = 5.5 tiles above the bottom. This is
             // the one case that has to pass, which shows that the fixture has no fault besides
             // its door.
             Object(m, "ExitDoor")["x"] = 37 * 16, Object(m, "ExitDoor")["y"] = 24.5 * 16;
         },
         nullptr},
        {"door before checkpoint 4",
         [](json& m) {
             // Same height as the door that passes, but nine columns further left, where the hero
             // gets to it before the last checkpoint.
             Object(m, "ExitDoor")["x"] = 28 * 16, Object(m, "ExitDoor")["y"] = 24.5 * 16;
         },
         "door.tmj: ExitDoor can be reached without passing Checkpoint4"},
        {"two checkpoints 2",
         [](json& m) { SetProp(Object(m, "Checkpoint3"), "Checkpoint.number", 2); },
         "door.tmj: 2 checkpoints numbered 2"},
        {"spider in the ground", [](json& m) { Object(m, "Spider1")["y"] = 28 * 16; },
         "door.tmj: Spider1 (enemies/spider) at (20.0, 2.0) is inside solid ground"},
        {"broken reference",
         [](json& m) { SetProp(Object(m, "Checkpoint1"), "Checkpoint.timer", 999); },
         "door.tmj: Checkpoint1: Checkpoint.timer refers to object 999"},
        {"a placed screw with a rained one's lifetime",
         [](json& m) {
             // The fixture has no such screw, so one is added; y = 4.4 * 16 is 30 - 4.4 = 25.6 in
             // the message.
             for (json& layer : m["layers"])
                 if (layer["type"] == "objectgroup")
                     layer["objects"].push_back({{"id", 501},
                                                 {"name", "Screw1"},
                                                 {"type", "runflow/tornillo"},
                                                 {"x", 12 * 16},
                                                 {"y", 4.4 * 16},
                                                 {"point", true}});
         },
         "door.tmj: Screw1 (runflow/tornillo) at (12.0, 25.6) is gone 3.0 s after the start "
         "(set drop.bossLevel false)"},
        {"a surface tile under more ground", [](json& m) { SetTile(m, 10, 25, 1); },
         "door.tmj: tile (10, 26) is a surface tile buried under ground"},
        {"a fill tile open to the sky", [](json& m) { SetTile(m, 10, 26, 2); },
         "door.tmj: tile (10, 26) is a fill tile with nothing on it"},
        {"a second hero",
         [](json& m) {
             // A copy and not a reference: push_back may move the list's elements, which would
             // leave a reference into it dangling.
             json copy = Object(m, "Player");
             copy["id"] = 500;
             copy["name"] = "Player2";
             for (json& layer : m["layers"])
                 if (layer["type"] == "objectgroup") layer["objects"].push_back(copy);
         },
         "door.tmj: 2 heroes"},
    };
    // Shared by the cases, which change the map but not the assets it is built from.
    levels::Envelopes envelopes(kAssets);
    for (const Case& c : cases) {
        // Each case starts from the untouched fixture, so that changes do not add up.
        json map = fixture;
        c.change(map);
        // Each case overwrites the same file, because the messages begin with its name.
        fs::path file = dir / "maps/door.tmj";
        std::ofstream(file) << map.dump();
        levels::LevelReport r = levels::ValidateLevel(kAssets, file, envelopes);
        if (!c.expected) {
            EXPECT_TRUE(r.ok()) << c.what << ": " << (r.ok() ? "" : r.errors.front());
            continue;
        }
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(r.ok()) << c.what;
        // Only the first error is compared, so a change that brings several faults has to report
        // the expected one first.
        EXPECT_NE(r.errors.front().find(c.expected), std::string::npos)
            << c.what << ": " << r.errors.front();
    }
    fs::remove_all(dir);
}

// A shipped map read for changing, with its tileset copied into the scratch
// folder so that a copy written there validates as the original does.
json ShippedMapIn(const fs::path& dir, const std::string& map, const std::string& tileset) {
    // Also creates dir itself. copy_file throws if the target is already there, so this can be
    // called only once per folder and tileset.
    fs::create_directories(dir / "tilesets");
    fs::copy_file(kAssets / "scenes/tilesets" / tileset, dir / "tilesets" / tileset);
    json level;
    std::ifstream(kAssets / "scenes" / map) >> level;
    return level;
}

levels::LevelReport ValidateCopy(const json& map, const fs::path& file,
                                 levels::Envelopes& envelopes) {
    // The stream is a temporary, closed at the end of the statement, so the validator reads a
    // complete file.
    std::ofstream(file) << map.dump();
    return levels::ValidateLevel(kAssets, file, envelopes);
}

// Level 5's gate stands in the way until its lever is touched: the way found
// goes to the lever first; with the lever's zone gone the gate stays shut.
TEST(LevelValidator, AGateIsPassedOnlyAfterItsLever) {
    fs::path dir = jb::testing::UniqueTestDir("jb-validate-gate");
    json level = ShippedMapIn(dir, "level5.tmj", "caves.png");
    levels::Envelopes envelopes(kAssets);
    for (bool lever : {true, false}) {
        json map = level;
        if (!lever)
            for (json& layer : map["layers"])
                if (layer["type"] == "objectgroup") {
                    // The objects to keep go into a new list, since erasing from the list while
                    // looping over it would invalidate the loop.
                    json kept = json::array();
                    for (const json& o : layer["objects"])
                        if (o["name"] != "LeverZone") kept.push_back(o);
                    layer["objects"] = kept;
                }
        levels::LevelReport r = ValidateCopy(map, dir / "gate.tmj", envelopes);
        if (lever) {
            ASSERT_TRUE(r.ok()) << r.errors.front();
            // The stages list the goals in the order the way reaches them. The lever has to stand
            // between Checkpoint3 and Checkpoint4, where the gate is.
            std::vector<std::string> goals;
            for (const levels::Stage& st : r.stages) goals.push_back(st.goal.object);
            EXPECT_EQ(goals, (std::vector<std::string>{"Checkpoint1", "Checkpoint2", "Checkpoint3",
                                                       "LeverZone", "Checkpoint4", "ExitDoor"}));
        } else {
            ASSERT_FALSE(r.ok());
            // Checkpoint4 is the first goal behind the gate, so it is the one reported once the
            // lever's zone is gone.
            EXPECT_NE(r.errors.front().find("Checkpoint4 at (162.0, 10.5) is unreachable"),
                      std::string::npos)
                << r.errors.front();
        }
    }
    fs::remove_all(dir);
}

// Level 4's roofed passage over the start: its gap is too wide for a hop and
// too low for a flight, so the screws behind it need the dash. Checkpoint 1
// shrunk to one tile stands in for the reward as the first goal of the way.
TEST(LevelValidator, TheScrewsUnderTheRoofNeedTheDash) {
    fs::path dir = jb::testing::UniqueTestDir("jb-validate-dash");
    json level = ShippedMapIn(dir, "level4.tmj", "factory.png");
    json& reward = Object(level, "Checkpoint1");
    // Column 24, 16.5 tiles below the top edge of the map, given in pixels.
    reward["x"] = 24 * 16, reward["y"] = 16.5 * 16;
    // Vectors are stored in map properties as text. The zero offset below centres the small box on
    // the object, so a hero passing nearby does not touch it by chance.
    reward["properties"].push_back({{"name", "BoxCollider2D.size"}, {"value", "[1, 1]"}});
    reward["properties"].push_back({{"name", "BoxCollider2D.offset"}, {"value", "[0, 0]"}});
    levels::Envelopes envelopes(kAssets);
    // The same map is validated twice with only the player level changed, so the difference in
    // result can come only from the moves that level 4 has and level 3 lacks.
    for (int playerLevel : {4, 3}) {
        json map = level;
        for (json& p : map["properties"])
            if (p["name"] == "playerLevel") p["value"] = playerLevel;
        levels::LevelReport r = ValidateCopy(map, dir / "dash.tmj", envelopes);
        if (playerLevel == 4) {
            // gtest evaluates the streamed message only when the check fails, so front() is not
            // called on the empty list of a map that passes.
            EXPECT_TRUE(r.ok()) << r.errors.front();
        } else {
            ASSERT_FALSE(r.ok());
            const std::string& e = r.errors.front();
            // The text stops after the column, so the height is left out of the comparison.
            EXPECT_NE(e.find("Checkpoint1 at (24.0, "), std::string::npos) << e;
            EXPECT_NE(e.find("is unreachable from the start with player level 3"),
                      std::string::npos)
                << e;
        }
    }
    fs::remove_all(dir);
}

// Level 6's tunnel roof, climbed from the shelf at its exit, looks over the piston
// pit at a shelf of screws and a drink: only the glide carries a hero that far.
TEST(LevelValidator, TheShelfOverThePistonsNeedsTheGlide) {
    fs::path dir = jb::testing::UniqueTestDir("jb-validate-glide");
    json level = ShippedMapIn(dir, "level6.tmj", "factory.png");
    json& reward = Object(level, "Checkpoint1");
    // The map is 30 tiles high, so 30 - 17 = 13 rows from the top, 208 pixels, is the height of
    // 17.0 expected in the message below.
    reward["x"] = 116 * 16, reward["y"] = (30 - 17) * 16;
    reward["properties"].push_back({{"name", "BoxCollider2D.size"}, {"value", "[1, 1]"}});
    reward["properties"].push_back({{"name", "BoxCollider2D.offset"}, {"value", "[0, 0]"}});
    levels::Envelopes envelopes(kAssets);
    // Level 6 has to reach the shelf and level 5 must not. The second half matters as much as the
    // first: it fails if a change to the map or to the hero's reach opens a way without the glide.
    for (int playerLevel : {6, 5}) {
        json map = level;
        for (json& p : map["properties"])
            if (p["name"] == "playerLevel") p["value"] = playerLevel;
        levels::LevelReport r = ValidateCopy(map, dir / "glide.tmj", envelopes);
        if (playerLevel == 6) {
            EXPECT_TRUE(r.ok()) << r.errors.front();
        } else {
            ASSERT_FALSE(r.ok());
            const std::string& e = r.errors.front();
            EXPECT_NE(e.find("Checkpoint1 at (116.0, 17.0) is unreachable from the start with "
                             "player level 5"),
                      std::string::npos)
                << e;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
