// Whole scenes headless: the first frame against only reading and parsing the
// files it needs, frames of every shipped scene against real time, and a
// frame's cost as enemies are added.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/scene/asset_content.h"

namespace jb {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

std::string SceneArg(int index) {
    return std::to_string(index);
}

// The baseline of start-up: read the scene's file, the catalog and every
// prefab, and parse them as JSON, nothing more.
void BM_ParseSceneFiles(benchmark::State& state) {
    fs::path root = FindAssetsRoot();
    std::string error;
    AssetContent content(root, CreateGameRegistry());
    std::vector<fs::path> files{root / "scenes" / "catalog.json",
                                content.SceneFile(static_cast<int>(state.range(0)), &error)};
    for (const auto& entry : fs::recursive_directory_iterator(root / "prefabs"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    for (auto _ : state) {
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json j = nlohmann::json::parse(text.str());
            benchmark::DoNotOptimize(j);
        }
    }
}
BENCHMARK(BM_ParseSceneFiles)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

// What `jetbolt --headless --scene N --frames 1` does, in this process.
void BM_HeadlessFirstFrame(benchmark::State& state) {
    std::vector<std::string> args{"--headless", "--scene",
                                  SceneArg(static_cast<int>(state.range(0))), "--frames", "1"};
    for (auto _ : state) {
        if (RunHeadless(args) != 0) state.SkipWithError("the headless run failed");
    }
}
BENCHMARK(BM_HeadlessFirstFrame)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

std::unique_ptr<Engine> EngineInMemory() {
    GameSetup setup;
    setup.storesInMemory = true;
    return CreateGameEngine(setup);
}

// 50 s of a shipped scene, frame after frame; the counter is how many times
// faster than real time it runs.
void BM_SceneFrames(benchmark::State& state) {
    auto engine = EngineInMemory();
    std::string error;
    if (!engine->LoadSceneNow({static_cast<int>(state.range(0)), {}}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine->Step(0);
    for (auto _ : state) engine->Step(kFrame);
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    Log::Clear();
}
BENCHMARK(BM_SceneFrames)->DenseRange(0, 11)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One frame of the hazards level with N more spiders on a long floor below it.
void BM_SpidersFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto engine = EngineInMemory();
    std::string error;
    fs::path level = FindAssetsRoot() / "scenes" / "test" / "hazards.tmj";
    if (!engine->LoadSceneNow({-1, level.string()}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* content = static_cast<AssetContent*>(engine->content());
    Template spider = content->PrefabTemplate("enemies/spider", &error);
    GameObject& floor = engine->CreateObject("bench floor");
    floor.transform().setPosition({0, -100, 0});
    engine->AddComponent<BoxCollider2D>(floor).size = {30000, 1};
    engine->Activate(floor);
    for (int i = 0; i < n; ++i)
        engine->Instantiate(spider, {-10000.f + 3.f * static_cast<float>(i), -98, 0}, {});
    engine->Steps(60, kFrame);
    for (auto _ : state) engine->Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    Log::Clear();
}
BENCHMARK(BM_SpidersFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jb
