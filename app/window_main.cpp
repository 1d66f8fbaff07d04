#include "app/window_main.h"

#include <SDL.h>

#include <iostream>

#include "app/game_setup.h"
#include "platform/audio/sdl_audio_out.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/physics/colliders.h"
#include "platform/scene/tile_layer.h"
#include "platform/services/safe_file.h"

namespace jb {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = 32;

// A plain view of the world until the full renderer draws the generated art:
// tiles and colliders as filled boxes, the camera on the middle of the scene.
void DrawWorld(SDL_Renderer* r, Engine& e, Vector2 centre) {
    auto toScreen = [&](Vector2 p) {
        return SDL_FPoint{(p.x - centre.x) * kPixelsPerUnit + kWidth / 2.f,
                          kHeight / 2.f - (p.y - centre.y) * kPixelsPerUnit};
    };
    SDL_SetRenderDrawColor(r, 28, 32, 52, 255);
    SDL_RenderClear(r);
    for (GameObject* go : e.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (auto* tiles = go->GetComponent<TileLayer>()) {
            Vector3 o = go->transform().position();
            SDL_SetRenderDrawColor(r, 92, 74, 60, 255);
            for (int y = 0; y < tiles->height; ++y)
                for (int x = 0; x < tiles->width; ++x) {
                    if (!tiles->TileAt(x, y)) continue;
                    SDL_FPoint p = toScreen({o.x + x * tiles->tileSize, o.y - y * tiles->tileSize});
                    SDL_FRect rect{p.x, p.y, tiles->tileSize * kPixelsPerUnit,
                                   tiles->tileSize * kPixelsPerUnit};
                    SDL_RenderFillRectF(r, &rect);
                }
        }
        for (const auto& c : go->components()) {
            auto* box = dynamic_cast<BoxCollider2D*>(c.get());
            if (!box || go->GetComponent<TileLayer>() || go->transform().parent()) continue;
            Vector3 p = go->transform().TransformPoint({box->offset.x, box->offset.y, 0});
            Vector3 s = go->transform().lossyScale();
            float w = box->size.x * std::fabs(s.x), h = box->size.y * std::fabs(s.y);
            SDL_FPoint tl = toScreen({p.x - w / 2, p.y + h / 2});
            SDL_FRect rect{tl.x, tl.y, w * kPixelsPerUnit, h * kPixelsPerUnit};
            if (box->isTrigger) {
                SDL_SetRenderDrawColor(r, 240, 200, 40, 255);
                SDL_RenderDrawRectF(r, &rect);
            } else {
                SDL_SetRenderDrawColor(r, 200, 120, 50, 255);
                SDL_RenderFillRectF(r, &rect);
            }
        }
    }
    SDL_RenderPresent(r);
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
    std::string scene = (FindAssetsRoot() / "scenes" / "sandbox.tmj").string();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--scene") scene = args[i + 1];
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO) != 0) {
        std::cerr << "jetbolt: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("Jetbolt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kWidth, kHeight, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) {
        std::cerr << "jetbolt: cannot open a window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(r, kWidth, kHeight);
    Log::SetEcho(true);
    SteadyClock clock;
    GameSetup setup;
    setup.clock = &clock;
    setup.dataDir = DefaultDataDirectory();
    setup.seed = Random::EntropySeed();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) setup.dataDir = args[i + 1];
        if (args[i] == "--cloud-dir" && i + 1 < args.size()) setup.cloudDir = args[i + 1];
        if (args[i] == "--offline") setup.offline = true;
        if (args[i] == "--no-ads") setup.noAds = true;
    }
    auto engine = CreateGameEngine(setup);
    if (auto audio = SdlAudioOut::Open()) engine->setService<AudioOut>(std::move(audio));
    bool number = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
    std::string error;
    if (!engine->LoadSceneNow(number ? SceneRef{std::stoi(scene), {}} : SceneRef{-1, scene},
                              &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Jetbolt", error.c_str(), win);
    }
    Vector2 centre{20, 8};
    bool running = true;
    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE) running = false;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
                bool fs = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(win, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
        }
        engine->Frame();
        DrawWorld(r, *engine, centre);
    }
    engine.reset();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace jb
