// Start-up atlas generation, one frame of draw-list building on the sandbox, and
// level 1 drawn with the camera moving on SDL's software renderer at 1280x720.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/art/sprite_atlas.h"
#include "platform/looks/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_backend.h"
#include "vocabulary/scenes.h"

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

// Arg 1: the background in parts (hidden parts left out, opaque parts copied);
// arg 2: the layers composed by the back end into one copy; arg 0, the
// baseline: every layer whole and blended. The camera moves every frame, so
// nothing is kept between frames. On a rasteriser such as Mesa's llvmpipe the
// window composes them, measured with tools/window_cpu.sh.
void BM_Level1MovingFrameDrawn(benchmark::State& state) {
    SpriteAtlas atlas;
    std::string error;
    atlas.BuildFromFolder(ArtDir(), &error);
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    if (!engine->LoadSceneNow({scenes::Level1, ""}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine->Steps(30, 1.0 / 60);
    Camera* cam = Camera::Main(*engine);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlBackend backend(renderer, atlas, "");
        backend.SetComposeLayers(state.range(0) == 2);
        DrawListOptions options;
        options.skipHidden = state.range(0) == 1;
        Letterbox box = ComputeLetterbox(1280, 720, {1280, 720});
        float step = 0.13f;
        for (auto _ : state) {
            step = -step;  // back and forth, the same pictures every other frame
            cam->transform().setPosition(cam->transform().position() + Vector3{step, 0, 0});
            DrawList list = BuildDrawList(*engine, atlas, options);
            backend.Draw(list, box);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Level1MovingFrameDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jb
