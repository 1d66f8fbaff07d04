// Every scene and prefab that ships loads, builds and runs a few frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "platform/core/log.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

// Collects matching files from the folder and its subfolders. A missing folder gives an empty
// list. Extensions include the dot and are compared exactly, so ".JSON" does not match ".json".
std::vector<fs::path> Files(const fs::path& dir, std::initializer_list<const char*> exts) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        for (const char* ext : exts)
            if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    // Directory iteration has no specified order; sorting makes runs and failures repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

struct ShippedData : ::testing::Test {
    fs::path assets = JB_SOURCE_ASSETS;
    fs::path data = jb::testing::UniqueTestDir("jb-shipped");
    void TearDown() override { fs::remove_all(data); }
    // Wipes the data folder before building, so a save written while one scene ran cannot change
    // how the next one starts.
    std::unique_ptr<Engine> NewEngine() {
        fs::remove_all(data);
        fs::create_directories(data);
        GameSetup setup;
        setup.assets = assets;
        setup.dataDir = data;
        return CreateGameEngine(setup);
    }
};

TEST_F(ShippedData, EverySceneLoadsAndRuns) {
    for (const fs::path& file : Files(assets / "scenes", {".json", ".tmj"})) {
        // The catalog lists scenes by build index and is not a scene itself.
        if (file.filename() == "catalog.json") continue;
        auto engine = NewEngine();
        // Cleared after the engine is built, so the lines checked below come from loading and
        // running this scene.
        Log::Clear();
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow({-1, file.string()}, &error)) << error;
        // Thirty steps of 1/60 make half a second of game time.
        engine->Steps(30, 1.0 / 60);
        for (const LogLine& l : Log::Lines()) {
            // A fresh install has no save file yet; that is the one error expected.
            if (l.text.rfind("Save file not found in", 0) == 0) continue;
            EXPECT_NE(l.level, LogLevel::Error) << file << ": " << l.text;
        }
        Log::Clear();
    }
}

TEST_F(ShippedData, EveryPrefabSpawns) {
    auto engine = NewEngine();
    auto* content = dynamic_cast<AssetContent*>(engine->content());
    ASSERT_NE(content, nullptr);
    for (const fs::path& file : Files(assets / "prefabs", {".json"})) {
        // A prefab's name is its path under prefabs without the extension: prefabs/a/b.json
        // becomes "a/b".
        std::string name = fs::relative(file, assets / "prefabs").replace_extension().string();
        std::string error;
        Template t = content->PrefabTemplate(name, &error);
        ASSERT_TRUE(t) << error;
        Log::Clear();
        // Spawned prefabs stay in this one engine, and the steps after the loop run them together.
        if (engine->Instantiate(t, {0, 0, 0}, {})) continue;
        // Only prefabs that point into a scene ("#...") may fail outside one.
        ASSERT_FALSE(Log::Lines().empty()) << name;
        EXPECT_NE(Log::Lines().back().text.find("\"#"), std::string::npos)
            << name << ": " << Log::Lines().back().text;
    }
    engine->Steps(2, 1.0 / 60);
}

TEST_F(ShippedData, CatalogScenesExist) {
    auto engine = NewEngine();
    auto* content = dynamic_cast<AssetContent*>(engine->content());
    // An index with no scene gives an empty path and is skipped; the others must point at a file
    // on disk.
    for (int i = 0; i < 12; ++i) {
        std::string error;
        fs::path file = content->SceneFile(i, &error);
        if (file.empty()) continue;  // not built yet
        EXPECT_TRUE(fs::exists(file)) << "build index " << i << ": " << file;
    }
}

}  // namespace
}  // namespace jb
