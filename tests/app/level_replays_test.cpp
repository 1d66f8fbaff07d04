// The shipped levels are finished by their replays, and not by running: each
// play scene's script (assets/scripts/levels) reaches its goal on the real
// game (the boss level its fifth stage), holding Right alone reaches no checkpoint 4, and no two
// play scenes share a ground layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_setup.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
// One step length serves both to turn script times into frames and to step the engine. If the two
// differed, events given in seconds would fall on the wrong frames and the replays would drift.
constexpr double kDt = 1.0 / 60;
const fs::path kAssets = JB_SOURCE_ASSETS;

// Loads the scene alone, with no script and without the run-wide objects that StartScript adds.
std::unique_ptr<Engine> Start(int index) {
    GameSetup setup;
    setup.assets = kAssets;
    auto engine = CreateGameEngine(setup);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow({index, ""}, &error)) << index << ": " << error;
    return engine;
}

// As the runner starts a script: the data store a direct start gets, the
// script's frame 0 (its player level), then the scene.
struct Started {
    // Declared before the player that is built on it: members are destroyed in reverse order, so
    // the player goes first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptPlayer> player;
};
Started StartScript(int index, std::vector<ScriptEvent> events) {
    GameSetup setup;
    setup.assets = kAssets;
    Started r;
    r.engine = CreateGameEngine(setup);
    AddRunWideObjects(*r.engine, {index, ""});
    r.player = std::make_unique<ScriptPlayer>(*r.engine, nullptr, std::move(events), kDt);
    // Has to come before the load, because the hero takes his level when the scene is loaded. The
    // replay loop then starts at frame 1.
    r.player->BeforeFrame(0);
    std::string error;
    EXPECT_TRUE(r.engine->LoadSceneNow({index, ""}, &error)) << index << ": " << error;
    return r;
}

struct Goal {
    int scene;
    const char* script;
    int next;  // the scene the level hands over to
};

TEST(LevelReplays, EachReachesItsGoal) {
    const Goal goals[] = {
        {scenes::Arcade, "arcade_run", scenes::GameOver},
        {scenes::Level1, "level1", scenes::Arcade},
        {scenes::Level2, "level2", scenes::Arcade},
        {scenes::Level3, "level3", scenes::Arcade},
        {scenes::Level4, "level4", scenes::Arcade},
        {scenes::Level5, "level5", scenes::Arcade},
        {scenes::Level6, "level6", scenes::Boss},
        {scenes::LevelZero, "training", scenes::Title},
        {scenes::OtherLevel, "level_extra", scenes::Arcade},
        {scenes::Boss, "boss", -1},  // stays: fought to the fifth stage
    };
    for (const Goal& g : goals) {
        fs::path file = kAssets / "scripts" / "levels" / (std::string(g.script) + ".txt");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(ParseScript(text.str(), file.string(), events, &error)) << error;
        // The script's last event sets the length of the replay, so a level has to be left by that
        // frame.
        const long long last = EventFrame(events.back(), kDt);
        Started run = StartScript(g.scene, events);
        Engine* engine = run.engine.get();
        ScriptPlayer* player = run.player.get();
        int checkpoint = 0, next = -1;
        // Stops at the first change of scene, so the script's remaining input does not reach the
        // scene that follows.
        for (long long f = 1; f <= last && next < 0; ++f) {
            player->BeforeFrame(f);
            engine->Step(kDt);
            player->AfterFrame();
            // Keeps the highest number seen, since the preference may be set back when the next
            // scene starts.
            checkpoint = std::max(checkpoint, engine->prefs().GetInt(prefs::CheckPointNumber, 0));
            if (engine->activeSceneIndex() != g.scene) next = engine->activeSceneIndex();
        }
        EXPECT_EQ(next, g.next) << g.script << ": the replay does not leave the level as it should";
        // The checkpoint number does not fit every scene. A direct start of the arcade already
        // begins at 4, so its win flag is checked instead, and the boss counts its stages in
        // enemyCheckpoint.
        if (g.scene == scenes::Boss)
            EXPECT_EQ(engine->prefs().GetInt(prefs::enemyCheckpoint, 0), 5) << "the fifth stage";
        else if (g.scene == scenes::Arcade)
            EXPECT_EQ(engine->prefs().GetInt(prefs::youWin, 0), 1) << "past the last marker";
        else
            EXPECT_EQ(checkpoint, 4) << g.script << ": through all four checkpoints";
    }
}

TEST(LevelReplays, HoldingRightAloneReachesNoFourthCheckpoint) {
    for (int index : {scenes::Level1, scenes::Level2, scenes::Level3, scenes::Level4,
                      scenes::Level5, scenes::Level6}) {
        auto engine = Start(index);
        // Set once before the loop; no other input is given, so the hero cannot jump.
        engine->input().SetAxis(input::Horizontal, AxisSource::Script, 1);
        int best = 0;
        // Gives each level 90 seconds, 5400 frames, and ends sooner if the scene changes.
        for (int f = 0; f < 90 * 60 && engine->activeSceneIndex() == index; ++f) {
            engine->Step(kDt);
            best = std::max(best, engine->prefs().GetInt(prefs::CheckPointNumber, 0));
        }
        EXPECT_LT(best, 4) << "scene " << index << " is finished by holding Right";
    }
}

TEST(LevelReplays, NoTwoPlayScenesShareAGroundLayer) {
    std::ifstream in(kAssets / "scenes" / "catalog.json");
    nlohmann::json catalog = nlohmann::json::parse(in);
    std::map<std::string, std::string> seen;  // ground data -> map
    for (const auto& s : catalog["scenes"]) {
        std::string file = s["file"];
        // The length is tested first because for a shorter name size() - 4 would wrap around to a
        // huge position and substr would throw.
        if (file.size() < 4 || file.substr(file.size() - 4) != ".tmj") continue;
        std::ifstream m(kAssets / "scenes" / file);
        nlohmann::json map = nlohmann::json::parse(m);
        for (const auto& layer : map["layers"]) {
            if (layer["type"] != "tilelayer") continue;
            // emplace leaves an existing entry as it is. For repeated tile data fresh is false and
            // it->second still names the first map that had it, so the message can name both.
            auto [it, fresh] = seen.emplace(layer["data"].dump(), file);
            EXPECT_TRUE(fresh) << file << " has the ground of " << it->second;
        }
    }
    // Shows that the maps were really read; a catalog without maps would pass the loop unchecked.
    EXPECT_GE(seen.size(), 10u);
}

}  // namespace
}  // namespace jb
