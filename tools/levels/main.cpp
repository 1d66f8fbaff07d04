// jetbolt-levels: the level designer's tools.
//   jetbolt-levels check [MAP...]      validates maps (default: every play scene)
//   jetbolt-levels tilesets [--check]  writes (or compares) the tileset PNGs beside the maps
//   jetbolt-levels replay MAP OUT      writes a headless script that finishes the map
//   jetbolt-levels replays [NAME...]   writes assets/scripts/levels/NAME.txt for the play scenes
//   jetbolt-levels tiled [MAP...]      renders the maps with tmxrasterizer and checks every tile
//   shows
// --assets DIR picks another assets folder.
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/levels/check.h"
#include "app/levels/replay.h"
#include "app/levels/tiled_render.h"
#include "app/levels/tilesets.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using namespace jb;
using namespace jb::levels;

namespace {

// Runs one level tool per call: main takes off an optional assets folder and the command word,
// then passes what is left to that command. Commands that can work on the whole game get their
// maps from the scene catalog. They return 0 on success, 1 when a map or file fails, and 2 for a
// command line that fits no command.
int Usage() {
    std::cerr << "usage: jetbolt-levels [--assets DIR] check [MAP...] | tilesets [--check] | "
                 "replay MAP OUT | replays [NAME...] | envelope LEVEL | tiled [MAP...]\n";
    return 2;
}

// Lists the catalog's Tiled maps in catalog order and skips entries with another file ending.
// Parsing runs with exceptions turned off, so a missing or malformed catalog gives an empty list.
std::vector<fs::path> PlayScenes(const fs::path& assets) {
    std::vector<fs::path> out;
    std::ifstream in(assets / "scenes" / "catalog.json");
    nlohmann::json cat = nlohmann::json::parse(in, nullptr, false);
    if (cat.is_discarded()) return out;
    for (const auto& s : cat.value("scenes", nlohmann::json::array())) {
        std::string f = s.value("file", "");
        if (f.size() > 4 && f.substr(f.size() - 4) == ".tmj") out.push_back(assets / "scenes" / f);
    }
    return out;
}

// Every map rendered by Tiled's own tmxrasterizer, each tile cell drawn.
int Tiled(const fs::path& assets, std::vector<fs::path> maps) {
    if (maps.empty()) maps = PlayScenes(assets);
    std::error_code ec;
    // The process id in the name keeps two runs at the same time out of each other's work folder.
    fs::path work = fs::temp_directory_path(ec) / ("jetbolt-tiled-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    int failed = 0;
    for (const fs::path& m : maps) {
        std::string error;
        if (CheckTiledRender(m, work, &error)) {
            std::cout << m.filename().string() << ": drawn by tmxrasterizer with its tiles\n";
        } else {
            ++failed;
            std::cerr << "error: " << error << "\n";
        }
    }
    // The error_code form keeps a failed cleanup from throwing, so the result of the checks is
    // still returned.
    fs::remove_all(work, ec);
    return failed ? 1 : 0;
}

// A failing map does not stop the run: its errors are all printed and the next map is checked, so
// one call reports on the whole list. The same Envelopes object serves every map.
int Check(const fs::path& assets, std::vector<fs::path> maps) {
    if (maps.empty()) maps = PlayScenes(assets);
    Envelopes envelopes(assets);
    int failed = 0;
    for (const fs::path& m : maps) {
        LevelReport r = ValidateLevel(assets, m, envelopes);
        if (r.ok()) {
            std::cout << r.summary << "\n";
        } else {
            ++failed;
            for (const std::string& e : r.errors) std::cerr << "error: " << e << "\n";
        }
    }
    return failed ? 1 : 0;
}

// Draws every tileset in memory first, then either compares it with the file on disk or writes it.
// A mismatch is counted and the comparison goes on, while a failed write ends the run at once.
int Tilesets(const fs::path& assets, bool check) {
    std::vector<Tileset> sets;
    std::string error;
    if (!DrawTilesets(assets / "art", sets, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    fs::path dir = assets / "scenes" / "tilesets";
    fs::create_directories(dir);
    int bad = 0;
    for (const Tileset& t : sets) {
        fs::path file = dir / (t.name + ".png");
        if (check) {
            PixelImage img;
            // Compares decoded pixels, not file bytes, so a PNG that is merely compressed
            // differently still matches. A file that cannot be read counts as different.
            if (!ReadPng(file, img, &error) || img.pixels != t.image.pixels) {
                std::cerr << file.string()
                          << ": differs from the art; run jetbolt-levels tilesets\n";
                ++bad;
            }
        } else if (!WritePng(t.image, file, &error)) {
            std::cerr << error << "\n";
            return 1;
        } else {
            std::cout << "wrote " << file.string() << "\n";
        }
    }
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path assets = FindAssetsRoot();
    // The option is recognised only before the command. Without a folder after it, it is taken as
    // the command itself and ends in the usage text.
    if (args.size() >= 2 && args[0] == "--assets") {
        assets = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    Log::SetEcho(false);
    std::string cmd = args[0];
    args.erase(args.begin());
    if (cmd == "check") return Check(assets, {args.begin(), args.end()});
    if (cmd == "tilesets") return Tilesets(assets, !args.empty() && args[0] == "--check");
    if (cmd == "tiled") return Tiled(assets, {args.begin(), args.end()});
    if (cmd == "envelope" && args.size() == 1) {
        Envelopes envelopes(assets);
        std::string error;
        const Envelope* env = envelopes.Get(std::stoi(args[0]), &error);
        if (!env) {
            std::cerr << error << "\n";
            return 1;
        }
        // The width is stored as a half and doubled for printing, while the height is already
        // whole.
        std::printf("player level %d: hero %.2f x %.2f, run speed %.2f u/s\n", env->playerLevel,
                    2 * env->halfWidth, env->height, env->runSpeed);
        for (const Move& m : env->moves) {
            // Both maxima start at 0, so a move that only falls shows a rise of 0. A path through
            // (0, 0), (2, 3) and (5, 1) rises 3, reaches x 5 and ends at (5, 1).
            float top = 0, far = 0;
            for (Vector2 p : m.path) top = std::max(top, p.y), far = std::max(far, p.x);
            // An empty path has no last point, and calling back() on it would be undefined, so a
            // default vector is printed instead.
            Vector2 end = m.path.empty() ? Vector2{} : m.path.back();
            std::printf(
                "  %-22s %3zu frames, rises %5.2f, reaches x %6.2f, ends at (%6.2f, %6.2f)\n",
                m.name.c_str(), m.path.size(), top, far, end.x, end.y);
        }
        return 0;
    }
    if (cmd == "replays") {
        // A replay per play scene that has a door or a finishing marker.
        fs::path dir = assets / "scripts" / "levels";
        fs::create_directories(dir);
        int failed = 0;
        for (const fs::path& m : PlayScenes(assets)) {
            // Names are compared with the file name without its ending, so intro selects
            // intro.tmj. They narrow the catalog's list and cannot add a map outside it; with no
            // names, every play scene is tried.
            if (!args.empty() &&
                std::find(args.begin(), args.end(), m.stem().string()) == args.end())
                continue;
            std::string error;
            fs::path out = dir / (m.stem().string() + ".txt");
            if (WriteReplay(assets, m, out, &error)) {
                std::cout << "wrote " << out.string() << "\n";
            } else {
                std::cerr << "error: " << error << "\n";
                ++failed;
            }
        }
        return failed ? 1 : 0;
    }
    if (cmd == "replay" && args.size() == 2) {
        std::string error;
        if (!WriteReplay(assets, args[0], args[1], &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "wrote " << args[1] << "\n";
        return 0;
    }
    // Reached by an unknown command, and also by envelope or replay with the wrong number of
    // arguments, since their conditions include the count.
    return Usage();
}
