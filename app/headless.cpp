#include "app/headless.h"

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace jb {
namespace {

const char* kUsage =
    "usage: jetbolt --headless --scene N|FILE [--data-dir DIR] [--cloud-dir DIR] [--seed S]\n"
    "               [--dt SECONDS] [--seconds T | --frames K] [--script FILE] [--dump FILE]\n";

struct Options {
    std::string scene;
    std::string dataDir, cloudDir, script, dump;
    unsigned long long seed = 1;
    bool offline = false, noAds = false;
    double dt = 1.0 / 60.0;
    long long frames = -1;
    double seconds = -1;
};

bool ParseArgs(const std::vector<std::string>& args, Options& o, std::string* error) {
    auto need = [&](size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            *error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            const std::string* v = nullptr;
            if (a == "--headless") continue;
            if (a == "--scene" || a == "--data-dir" || a == "--cloud-dir" || a == "--seed" ||
                a == "--dt" || a == "--seconds" || a == "--frames" || a == "--script" ||
                a == "--dump") {
                if (!(v = need(i))) return false;
            } else if (a == "--offline") {
                o.offline = true;
                continue;
            } else if (a == "--no-ads") {
                o.noAds = true;
                continue;
            } else {
                *error = "unknown option " + a;
                return false;
            }
            if (a == "--scene")
                o.scene = *v;
            else if (a == "--data-dir")
                o.dataDir = *v;
            else if (a == "--cloud-dir")
                o.cloudDir = *v;
            else if (a == "--seed")
                o.seed = std::stoull(*v);
            else if (a == "--dt")
                o.dt = std::stod(*v);
            else if (a == "--seconds")
                o.seconds = std::stod(*v);
            else if (a == "--frames")
                o.frames = std::stoll(*v);
            else if (a == "--script")
                o.script = *v;
            else if (a == "--dump")
                o.dump = *v;
        }
    } catch (const std::exception&) {
        *error = "bad number in the options";
        return false;
    }
    if (o.scene.empty()) {
        *error = "--scene is required";
        return false;
    }
    if (!(o.dt > 0 && o.dt <= 1)) {
        *error = "--dt must be in (0, 1]";
        return false;
    }
    if (o.frames >= 0 && o.seconds >= 0) {
        *error = "give --seconds or --frames, not both";
        return false;
    }
    return true;
}

class TempDir {
public:
    std::filesystem::path Create() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) return {};
        for (int i = 0; i < 1000; ++i) {
            std::filesystem::path p =
                base / ("jetbolt-run-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(p, ec)) return path_ = p;
        }
        return {};
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

}  // namespace

int RunHeadless(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    if (!ParseArgs(args, o, &error)) {
        std::cerr << "jetbolt: " << error << '\n' << kUsage;
        return 2;
    }
    std::vector<ScriptEvent> events;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "jetbolt: " << o.script << ": cannot open the script\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!ParseScript(text.str(), o.script, events, &error)) {
            std::cerr << "jetbolt: " << error << '\n';
            return 2;
        }
    }
    std::ofstream dumpFile;
    if (!o.dump.empty()) {
        dumpFile.open(o.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile) {
            std::cerr << "jetbolt: " << o.dump << ": cannot write the dump\n";
            return 2;
        }
    }
    Log::Clear();
    Trace::Clear();
    // Without --data-dir a run starts from a fresh install and leaves nothing behind,
    // so two runs see the same state.
    TempDir temp;
    GameSetup setup;
    setup.dataDir = o.dataDir.empty() ? temp.Create() : std::filesystem::path(o.dataDir);
    if (setup.dataDir.empty()) {
        std::cerr << "jetbolt: cannot create a temporary data directory\n";
        return 2;
    }
    setup.offline = o.offline;
    setup.noAds = o.noAds;
    setup.cloudDir = o.cloudDir;
    setup.seed = o.seed;
    auto engine = CreateGameEngine(setup);
    if (!engine->LoadSceneNow(ToSceneRef(o.scene), &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 3;
    }
    long long frames = o.frames >= 0    ? o.frames
                       : o.seconds >= 0 ? static_cast<long long>(std::llround(o.seconds / o.dt))
                                        : static_cast<long long>(std::llround(10.0 / o.dt));
    // With no length given, a longer script plays to its last event.
    if (o.frames < 0 && o.seconds < 0)
        for (const ScriptEvent& e : events) frames = std::max(frames, EventFrame(e, o.dt));
    ScriptPlayer player(*engine, dumpFile.is_open() ? &dumpFile : nullptr, events, o.dt);
    for (long long f = 1; f <= frames; ++f) {
        player.BeforeFrame(f);
        engine->Step(o.dt);
        player.AfterFrame();
    }
    player.WriteDump();
    return 0;
}

}  // namespace jb
