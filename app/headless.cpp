#include "app/headless.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/crash_report.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/run_state.h"
#include "app/scratch_dir.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {
int RunHeadless(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    if (std::find(all.begin(), all.end(), "--headless") == all.end())
        all.insert(all.begin(), "--headless");
    Options o;
    int code = PrepareOptions(all, o);
    return code >= 0 ? code : RunHeadless(o);
}

int RunHeadless(const Options& o) {
    // A crash leaves its report; nothing else of a headless run touches the disk.
    InstallCrashReports(DefaultStateDirectory());
    std::string error;
    if (o.logLevel) {
        // Asked for: the log on stderr; the dumps keep their lines as they are.
        Log::SetLevel(*o.logLevel);
        Log::SetEcho(true);
        Log::Debug("crash reports go to " + DefaultStateDirectory().string());
    }
    std::vector<ScriptEvent> events;
    if (!o.script.empty() && !LoadScript(o.script, events, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 2;
    }
    std::ofstream dumpFile;
    if (!o.dump.empty()) {
        dumpFile.open(o.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile) {
            std::cerr << "jetbolt: " << o.dump << ": cannot write the dump\n";
            return 2;
        }
    }
    ResetRunState();
    Log::Clear();
    Trace::Clear();
    // Without --data-dir a run starts from a fresh install and leaves nothing behind,
    // so two runs see the same state.
    ScratchDir temp;
    GameSetup setup;
    setup.dataDir = o.dataDir.empty() ? temp.Create() : std::filesystem::path(o.dataDir);
    if (setup.dataDir.empty()) {
        std::cerr << "jetbolt: cannot create a temporary data directory\n";
        return 2;
    }
    setup.storesInMemory = o.dataDir.empty();
    setup.offline = o.offline;
    setup.noAds = o.noAds;
    setup.cloudDir = o.cloudDir;
    setup.seed = o.seed;
    auto engine = CreateGameEngine(setup);
    const SceneRef first = ToSceneRef(o.scene);
    AddRunWideObjects(*engine, first);
    ScriptPlayer player(*engine, dumpFile.is_open() ? &dumpFile : nullptr, events, o.dt);
    player.problems = &std::cerr;
    player.BeforeFrame(0);
    if (!engine->LoadSceneNow(first, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 3;
    }
    long long frames = o.frames >= 0    ? o.frames
                       : o.seconds >= 0 ? static_cast<long long>(std::llround(o.seconds / o.dt))
                                        : static_cast<long long>(std::llround(10.0 / o.dt));
    // With no length given, a longer script plays to its last event.
    if (o.frames < 0 && o.seconds < 0)
        for (const ScriptEvent& e : events) frames = std::max(frames, EventFrame(e, o.dt));
    std::string sceneError;  // the last one said on stderr
    for (long long f = 1; f <= frames; ++f) {
        player.BeforeFrame(f);
        // The game-speed assist slows the game as it does in the window.
        engine->Step(o.dt * prefs::GameSpeedFactor(
                                engine->prefs().GetInt(prefs::GameSpeed, prefs::kGameSpeedFull)));
        player.AfterFrame();
        if (engine->lastSceneError() != sceneError) {
            sceneError = engine->lastSceneError();
            if (!sceneError.empty()) std::cerr << "jetbolt: " << sceneError << '\n';
        }
    }
    player.WriteDump();
    return 0;
}

}  // namespace jb
