// Malformed maps, scenes, prefabs and scripts end in a clear message (and,
// from the command line, exit 3 for a scene and 2 for a script), never in an
// abort, a crash, or a load that eats memory or time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/headless.h"
#include "platform/scene/asset_content.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// A small valid map: a 4x3 ground layer with colliders and one object.
json BaseMap() {
    // The tile data runs row by row, 4 x 3 = 12 entries: an empty top row, two tiles in the
    // middle, a full bottom row. The tests address layers and objects by index, so Ground must
    // stay layer 0 and Things layer 1.
    return json::parse(R"({
      "type": "map", "orientation": "orthogonal", "width": 4, "height": 3,
      "tilewidth": 16, "tileheight": 16,
      "properties": [{"name": "version", "type": "int", "value": 1}],
      "tilesets": [{"name": "tiles"}],
      "layers": [
        {"name": "Ground", "type": "tilelayer", "width": 4, "height": 3,
         "data": [0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1],
         "properties": [{"name": "collides", "type": "bool", "value": true}]},
        {"name": "Things", "type": "objectgroup",
         "objects": [{"id": 1, "name": "Crate", "x": 8, "y": 8, "width": 16, "height": 16}]}
      ]})");
}

// Gives each test its own folder of assets. Write puts a file there, then Read asks the scene
// reader alone for its message, or Run sends the file through the whole headless runner for its
// exit code and stderr.
struct BadFilesTest : ::testing::Test {
    fs::path dir = testing::UniqueTestDir("jb-badfiles");
    std::shared_ptr<AssetContent> content;

    void SetUp() override {
        // Clears what an interrupted earlier run may have left, so no old prefab or scene is
        // picked up.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets/prefabs");
        fs::create_directories(dir / "assets/scenes");
        content = std::make_shared<AssetContent>(dir / "assets", CreateGameRegistry());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file of the same name and returns the full path, ready for Read or a command
    // line. The temporary stream closes at the end of its statement, so the text is on disk before
    // the return.
    fs::path Write(const std::string& rel, const std::string& text) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // The reader's verdict on a scene file: empty when it loads.
    std::string Read(const fs::path& file) {
        std::string error;
        // Index -1 goes with a scene named by its path instead of a catalog number.
        if (content->PrepareScene(SceneRef{-1, file.string()}, &error)) return "";
        // An empty string means success to the callers, so a refusal without a message has to fail
        // here or it would pass for a load.
        EXPECT_FALSE(error.empty());
        return error;
    }
    // The arguments are taken by value, so adding the headless flag leaves the caller's list as it
    // was. Capturing starts and ends around the one call, and err is overwritten each time.
    int Run(std::vector<std::string> args, std::string* err) {
        args.insert(args.begin(), "--headless");
        ::testing::internal::CaptureStderr();
        int code = RunHeadless(args);
        *err = ::testing::internal::GetCapturedStderr();
        return code;
    }
};

// Each case breaks a single field of a map that is known to load, so the refusal can be put down
// to that field.
TEST_F(BadFilesTest, MalformedTiledMapsAreRefusedNamingTheField) {
    ASSERT_EQ(Read(Write("assets/scenes/ok.tmj", BaseMap().dump())), "") << "the base map loads";
    struct Case {
        const char* pointer;  // where the base map is changed
        const char* value;    // JSON text put there
        std::vector<std::string> message;
    };
    // Values are JSON text: "4" in quotes arrives as a string, 65536 as a number. Some have the
    // right type but a wrong size: [1, 2] holds 2 tiles where the 4x3 layer needs 12, and 1e39 is
    // above the largest float, about 3.4e38.
    const Case cases[] = {
        {"/width", R"("4")", {"whole width and height"}},
        {"/height", "65536", {"whole width and height"}},
        {"/tilewidth", R"("16")", {"\"tilewidth\""}},
        {"/tileheight", "0", {"\"tileheight\""}},
        {"/orientation", R"("isometric")", {"orthogonal"}},
        {"/properties", R"({"version": 1})", {"\"properties\" must be a list"}},
        {"/properties/0/value", R"("1")", {"\"version\""}},
        {"/properties/0/type", "3", {"property 'version'", "\"type\" must be a string"}},
        {"/tilesets/0", R"("tiles")", {"first tileset"}},
        {"/layers", R"("Ground")", {"\"layers\" must be a list"}},
        {"/layers/0/name", "5", {"a layer is an object"}},
        {"/layers/0/width", R"("4")", {"object 'Ground'", "within the map's 4x3 tiles"}},
        {"/layers/0/width", "65536", {"object 'Ground'", "within the map's"}},
        {"/layers/0/data", "[1, 2]", {"object 'Ground'", "width x height"}},
        {"/layers/0/data/0", R"("x")", {"object 'Ground'", "tile ids must be whole numbers"}},
        {"/layers/0/data/0", "-1", {"tile ids must be whole numbers"}},
        {"/layers/0/data/0", "1.5", {"tile ids must be whole numbers"}},
        {"/layers/0/properties", R"({"collides": true})", {"\"properties\" must be a list"}},
        {"/layers/0/properties/0/value", R"("yes")", {"\"collides\" true or false"}},
        {"/layers/0/properties/0/name", "7", {"each property needs a \"name\""}},
        {"/layers/1/type", R"("strange")", {"unknown layer type 'strange'"}},
        {"/layers/1/objects", "{}", {"object 'Things'", "\"objects\" must be a list"}},
        {"/layers/1/objects/0/x", R"("8")", {"object id 1", "\"x\" must be a number"}},
        {"/layers/1/objects/0/y", "1e39", {"object id 1", "\"y\" must be a number within"}},
        {"/layers/1/objects/0/width", "-1e300", {"\"width\" must be a number"}},
        {"/layers/1/objects/0/rotation", "[]", {"\"rotation\" must be a number"}},
        {"/layers/1/objects/0/id", R"("1")", {"\"id\" must be a whole number"}},
        {"/layers/1/objects/0/class", "7", {"object id 1", "\"class\""}},
        {"/layers/1/objects/0/visible", R"("no")", {"\"visible\""}},
        {"/layers/1/objects/0/properties", "5", {"object 'Crate'", "must be a list"}},
        {"/layers/1/objects/0/class", R"("../../etc/passwd")", {"bad prefab name"}},
    };
    for (const Case& c : cases) {
        // A fresh map for every case keeps the changes from adding up.
        json map = BaseMap();
        // Indexing by pointer creates a missing last member, which is how the crate gets the
        // rotation, class and visible entries the base map lacks.
        map[json::json_pointer(c.pointer)] = json::parse(c.value);
        std::string error = Read(Write("assets/scenes/bad.tmj", map.dump()));
        // Set up after the read, so that a failed check below shows the case together with the
        // message it got.
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value + ": " + error);
        EXPECT_NE(error.find("bad.tmj"), std::string::npos);
        for (const std::string& part : c.message) EXPECT_NE(error.find(part), std::string::npos);
        EXPECT_EQ(error.find(AssetContent::kUncheckedData), std::string::npos)
            << "caught by a check, not by the safety net";
    }
}

// These files are well-formed JSON whose values do not fit their fields. Some limits are tighter
// than the number type: a scale of -1e20 and a gravityScale of 1e30 fit a float and are still
// refused.
TEST_F(BadFilesTest, ValuesOutOfRangeInScenesArePlainErrors) {
    // 5000 bytes, over the 4096 a text field may hold.
    const std::string big(5000, 'x');
    struct Case {
        std::string object;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "position": [1e39, 0]})", "\"position\" must be"},
        {R"({"name": "A", "rotation": 1e300})", "\"rotation\" must be"},
        {R"({"name": "A", "scale": [1, -1e20]})", "\"scale\" must be"},
        {R"({"name": "A", "components": [{"type": "BoxCollider2D", "fields": {"size": [1e39, 1]}}]})",
         "numbers within 1e7"},
        {R"({"name": "A", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 1e30}}]})",
         "number out of range"},
        {R"({"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 1e300}}]})",
         "whole number within 32 bits"},
        {R"({"name": "A", "components": [{"type": "Text", "fields": {"text": ")" + big + R"("}}]})",
         "text longer than 4096 bytes"},
        {R"({"name": 12})", "\"name\" must be a short string"},
        {R"({"name": "A", "layer": 99999999999})", "unknown layer"},
    };
    for (const Case& c : cases) {
        std::string error = Read(
            Write("assets/scenes/bad.json", R"({"version": 1, "objects": [)" + c.object + "]}"));
        // Cut to 100 characters so the case with the long text does not flood the output.
        SCOPED_TRACE(c.object.substr(0, 100) + ": " + error);
        EXPECT_NE(error.find("bad.json"), std::string::npos);
        EXPECT_NE(error.find(c.message), std::string::npos);
    }
}

// Four limits are tried in turn: objects after prefab expansion, depth of nested prefabs, depth of
// the JSON itself, and colliders per map. Each input is built to break its own limit, and the
// message tells which one stopped it.
TEST_F(BadFilesTest, FilesThatWouldEatMemoryOrTimeAreCapped) {
    // Thirty prefabs, each holding two copies of the next: 2^30 objects if expanded.
    for (int i = 0; i < 30; ++i) {
        // p0 holds two p1, each of those two p2, and so on down to the leaf p29. Sixteen levels
        // already make 65535 objects, past the cap of 50000.
        std::string next = "p" + std::to_string(i + 1);
        Write("assets/prefabs/p" + std::to_string(i) + ".json",
              i == 29 ? R"({"version": 1, "name": "Leaf"})"
                      : R"({"version": 1, "children": [{"prefab": ")" + next +
                            R"("}, {"prefab": ")" + next + R"("}]})");
    }
    std::string error =
        Read(Write("assets/scenes/bomb.json", R"({"version": 1, "objects": [{"prefab": "p0"}]})"));
    EXPECT_NE(error.find("more than 50000 objects"), std::string::npos) << error;

    // A prefab chain nested past the depth limit.
    for (int i = 0; i < 40; ++i)
        Write("assets/prefabs/d" + std::to_string(i) + ".json",
              i == 39 ? R"({"version": 1})"
                      : R"({"version": 1, "children": [{"name": "a", "children": [{"prefab": "d)" +
                            std::to_string(i + 1) + R"("}]}]})");
    // Each file but the last adds two levels, its root and the child "a", with one prefab below.
    // The whole chain comes to 79 objects, far below the object cap, so the depth is what must
    // stop it.
    error =
        Read(Write("assets/scenes/deep.json", R"({"version": 1, "objects": [{"prefab": "d0"}]})"));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;

    // JSON nesting that only a stack could hold.
    error =
        Read(Write("assets/scenes/nest.json", std::string(100000, '[') + std::string(100000, ']')));
    // The brackets balance, so the text is valid JSON and has to be refused for its depth, not for
    // its syntax.
    EXPECT_NE(error.find("nested more than 256 deep"), std::string::npos) << error;

    // A 512x512 checkerboard with colliders: no merging helps, so the count is refused.
    json map = BaseMap();
    // Map and layer grow together, because a layer must lie within the map and its data must count
    // width x height, here 262144 entries.
    map["width"] = map["height"] = 512;
    // A reference into the map: the later changes to the tiles show up in both dumps of it.
    json& ground = map["layers"][0];
    ground["width"] = ground["height"] = 512;
    ground["data"] = json::array();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) ground["data"].push_back((x + y) % 2);
    error = Read(Write("assets/scenes/checker.tmj", map.dump()));
    EXPECT_NE(error.find("more than 20000 colliders"), std::string::npos) << error;

    // The same size all solid merges into one collider and loads.
    for (json& t : ground["data"]) t = 1;
    // All 262144 tiles are solid now, twice as many as in the checkerboard, so the cap has to
    // count colliders after merging, not tiles.
    std::string ok = Read(Write("assets/scenes/solid.tmj", map.dump()));
    EXPECT_EQ(ok, "");
}

// Runs the command line in this process and checks the exit code with the parts of stderr that
// name the file and the reason. A folder given as the scene ends with 2, while a pipe or a device
// ends with 3.
TEST_F(BadFilesTest, CommandLineScenesAndScriptsExitWithTheirCodes) {
    const std::string badMap = [&] {
        json map = BaseMap();
        map["layers"][1]["objects"][0]["x"] = "8";
        return Write("bad.tmj", map.dump()).string();
    }();
    // The name ends like a scene file, so the extension alone does not give the folder away. It
    // serves as a scene and as a script.
    fs::create_directories(dir / "folder.json");
    // Nobody writes to this pipe. A plain blocking open for reading would wait forever, so a
    // reader that does not look at the file type first would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.tmj").c_str(), 0644), 0);
    int scripts = 0;
    // Numbers the files s1.txt, s2.txt and so on in call order. Braced lists are evaluated left to
    // right, so the cases below can name their file; a script case inserted between them shifts
    // the names after it.
    auto script = [&](const std::string& text) {
        return Write("s" + std::to_string(++scripts) + ".txt", text).string();
    };
    // A scene that loads, so in the script cases the script is what ends the run.
    const std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> message;
    };
    // The number after the file name is the line in the script, and comment lines count: the bad
    // value below "# fine" is reported at s2.txt:2. The 1e10 for pref-int is a whole number, but
    // above 2147483647.
    const std::vector<Case> cases = {
        {{"--scene", badMap}, 3, {"bad.tmj", "object id 1", "\"x\" must be a number"}},
        {{"--scene", (dir / "folder.json").string()}, 2, {"folder.json", "a folder"}},
        {{"--scene", (dir / "fifo.tmj").string()}, 3, {"fifo.tmj", "not a regular file"}},
        {{"--scene", "/dev/zero"}, 3, {"/dev/zero", "not a regular file"}},
        {{"--scene", sandbox, "--script", script("1 place Box 1e300 0\n")},
         2,
         {"s1.txt:1", "'1e300' is out of range"}},
        {{"--scene", sandbox, "--script", script("# fine\n2 pref-float K 1e300\n")},
         2,
         {"s2.txt:2", "'1e300' is out of range"}},
        {{"--scene", sandbox, "--script", script("3 pref-int K 1e10\n")},
         2,
         {"s3.txt:1", "not a whole number within 32 bits"}},
        {{"--scene", sandbox, "--script", script("99999999999999999999 dump\n")},
         2,
         {"s4.txt:1", "too far ahead"}},
        {{"--scene", sandbox, "--script", script("1e300s dump\n")},
         2,
         {"s5.txt:1", "too far ahead"}},
        {{"--scene", sandbox, "--script", script("1 axis Horizontal 1x\n")},
         2,
         {"s6.txt:1", "'1x' is not a number"}},
        {{"--scene", sandbox, "--script", (dir / "folder.json").string()},
         2,
         {"folder.json", "a folder"}},
        {{"--scene", sandbox, "--script", (dir / "fifo.tmj").string()},
         2,
         {"fifo.tmj", "cannot open the script"}},
    };
    for (const Case& c : cases) {
        std::string err;
        int code = Run(c.args, &err);
        // The last argument is the path of the scene or script under test.
        SCOPED_TRACE(c.args.back() + ": " + err);
        EXPECT_EQ(code, c.code);
        for (const std::string& part : c.message) EXPECT_NE(err.find(part), std::string::npos);
    }
}

// The same kind of bad map that ends a run when given as the start scene is loaded here by a
// script at frame 5. The run must keep its current scene, finish its 20 frames and exit with 0.
TEST_F(BadFilesTest, ABadMapFromARunningGameKeepsTheGameGoing) {
    json map = BaseMap();
    map["layers"][0]["width"] = "4";
    const std::string bad = Write("bad.tmj", map.dump()).string();
    const std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    // The dump comes after the failed load, so its log can hold the message. 1e-50 is below the
    // smallest float above zero, yet the exit code of 0 requires the script to be accepted, unlike
    // 1e300 above.
    Write("s.txt", "5 load-scene " + bad + "\n6 axis Horizontal 1e-50\n10 dump\n");
    const fs::path dump = dir / "out.jsonl";
    std::string err;
    EXPECT_EQ(Run({"--scene", sandbox, "--frames", "20", "--script", (dir / "s.txt").string(),
                   "--dump", dump.string()},
                  &err),
              0);
    std::ifstream in(dump);
    std::string first;
    // The first line is the dump asked for at frame 10; later lines do not matter here.
    std::getline(in, first);
    json d = json::parse(first);
    EXPECT_EQ(d["sceneFile"], sandbox) << "still the sandbox";
    // The player's run goes on, but the refusal still has to name the file in the log.
    EXPECT_NE(d["log"].dump().find("bad.tmj"), std::string::npos) << d["log"].dump();
}

}  // namespace
}  // namespace jb
