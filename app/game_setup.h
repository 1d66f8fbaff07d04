#pragma once
// Builds an engine with every component type of the game registered, the
// scenes read from assets/ and the platform services installed.
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/registry.h"

namespace jb {

// The one explicit list of every component type the data files may name.
std::shared_ptr<ComponentRegistry> CreateGameRegistry();

// assets/ of this installation: $JETBOLT_ASSETS, share/jetbolt/assets of the install, or the
// link beside the binaries of a build tree. Where the install would have it when none is found.
std::filesystem::path FindAssetsRoot();

struct GameSetup {
    std::filesystem::path assets;
    std::filesystem::path dataDir;  // empty: preferences in memory
    // Preferences and game services in memory even with a data dir (headless
    // runs without --data-dir: nothing to keep, no disk to wait on).
    bool storesInMemory = false;
    std::filesystem::path cloudDir;  // empty: inside the data dir
    Clock* clock = nullptr;          // nullptr: manual clock
    // With the manual clock the services' wall clock starts here (Unix seconds) and
    // runs with the game's real time, so two runs of a script dump the same install times.
    long long manualWallClockStart = 1798761600;  // 2027-01-01 00:00 UTC
    unsigned long long seed = 1;
    bool offline = false;  // sign-in fails
    bool noAds = false;    // no ad is ever available
};

std::unique_ptr<Engine> CreateGameEngine(const GameSetup& setup);
// Before the first scene: the objects the title scene would have made for the
// run (data store, play service, brain, audio), when the run starts in a later scene.
void AddRunWideObjects(Engine& engine, const SceneRef& first);

}  // namespace jb
