// Start-up atlas generation and one frame of draw-list building on the sandbox.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/art/sprite_atlas.h"
#include "platform/render/draw_list.h"

namespace jb {
namespace {

std::string ArtDir() {
    return (FindAssetsRoot() / "art").string();
}

void BM_AtlasFromArtFiles(benchmark::State& state) {
    for (auto _ : state) {
        SpriteAtlas atlas;
        std::string error;
        benchmark::DoNotOptimize(atlas.BuildFromFolder(ArtDir(), &error));
    }
}
BENCHMARK(BM_AtlasFromArtFiles)->Unit(benchmark::kMillisecond);

void BM_SandboxDrawList(benchmark::State& state) {
    SpriteAtlas atlas;
    std::string error;
    atlas.BuildFromFolder(ArtDir(), &error);
    GameSetup setup;
    auto engine = CreateGameEngine(setup);
    engine->LoadSceneNow({-1, (FindAssetsRoot() / "scenes" / "sandbox.tmj").string()}, &error);
    engine->Steps(10, 1.0 / 60);
    for (auto _ : state) {
        DrawList list = BuildDrawList(*engine, atlas, {});
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_SandboxDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jb
