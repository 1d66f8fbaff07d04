// The HUD reads over any world: a world sprite of any sorting layer and order
// under a HUD element leaves the element's pixels as they were.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/letterbox.h"
#include "platform/render/sdl_backend.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

using jb::testing::GameAtlas;

// The frame at the window's logical size, drawn twice so the kept backdrop plays too.
std::vector<Uint32> Pixels(Engine& engine) {
    DrawList list = BuildDrawList(engine, GameAtlas(), {});
    // This format packs a pixel as red, green, blue, alpha from the highest byte down, so the
    // values can be compared directly with the text colours in the table.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        // The inner scope destroys the backend while its renderer still exists.
        SdlBackend backend(r, GameAtlas(), FindGameFont(nullptr));
        // Window and logical size are equal, so nothing is scaled or shifted and a screen position
        // is also a pixel index.
        for (int i = 0; i < 2; ++i) backend.Draw(list, ComputeLetterbox(1280, 720, {1280, 720}));
    }
    // Drawing commands may still be queued in the renderer. Presenting carries them out before the
    // surface is read.
    SDL_RenderPresent(r);
    auto* px = static_cast<Uint32*>(s->pixels);
    std::vector<Uint32> out(px, px + 1280 * 720);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

GameObject* Find(Engine& engine, const std::string& name) {
    for (GameObject* go : engine.AllObjects())
        if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
}

TEST(HudOverWorld, HudPixelsStayWhateverWorldSpriteSitsUnder) {
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(10, 1.0 / 60);
    ASSERT_NE(Camera::Main(*engine), nullptr);
    const WorldView view = ComputeWorldView(*engine);

    struct Case {
        const char* element;
        int layer, order;
        Uint32 textColour;  // RGBA; 0 for an image covering its rect
    };
    // The rows push the layer and the order separately: the highest order in layer 0, then a high
    // layer with a negative order.
    const Case cases[] = {
        {"PauseButton", 0, 32767, 0},
        {"PauseButton", 100, -5, 0},
        {"EnergyLabel", 0, 32767, 0x73eff7ff},
        {"ScoreLabel", 7, 1001, 0xf4f4f4ff},
    };
    for (const Case& c : cases) {
        GameObject* hud = Find(*engine, c.element);
        ASSERT_NE(hud, nullptr) << c.element;
        const Rect rect = hud->GetComponent<UiRect>()->ScreenRect();
        const Vector2 centre = rect.center();
        const float ppu = view.pixelsPerUnit();
        // Turns the element's screen centre into a world position, with y flipped because the
        // screen counts downwards. At 40 pixels per unit, a point 560 right of and 320 above the
        // middle lies 14 units right and 8 up from the view's centre.
        const Vector2 world{view.centre.x + (centre.x - view.screen.x / 2) / ppu,
                            view.centre.y - (centre.y - view.screen.y / 2) / ppu};
        const std::vector<Uint32> before = Pixels(*engine);

        GameObject& crate = engine->CreateObject("Crate");
        auto& sprite = engine->AddComponent<SpriteRenderer>(crate);
        sprite.sprite = "pickups/ammo_box";
        sprite.sortingLayer = c.layer;
        sprite.sortingOrder = c.order;
        crate.transform().setLocalScale({6, 6, 1});
        crate.transform().setPosition({world.x, world.y, 0});
        engine->Activate(crate);
        // No step runs between the two pictures, so the crate is the only thing that can differ.
        const std::vector<Uint32> after = Pixels(*engine);
        engine->Destroy(&crate);
        // The step lets the destruction take effect before the next case takes its first picture.
        engine->Step(1.0 / 60);

        // The button covers its rect; a label its glyphs, which are its colour.
        int looked = 0, changed = 0, under = 0;
        const Rect inner{rect.x + 8, rect.y + 8, rect.width - 16, rect.height - 16};
        for (int y = static_cast<int>(inner.y); y < static_cast<int>(inner.max().y); ++y)
            for (int x = static_cast<int>(inner.x); x < static_cast<int>(inner.max().x); ++x) {
                const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                under += before[i] != after[i];
                // For a label only pixels that had the exact text colour count, which leaves out
                // the gaps and the blended edges of the letters.
                if (c.textColour && before[i] != c.textColour) continue;
                ++looked;
                changed += before[i] != after[i];
            }
        // Guards against an empty pass: with no pixels looked at, nothing could have changed.
        EXPECT_GT(looked, 20) << c.element;
        // Shows that the crate really was behind the label. A button hides it completely, so there
        // is no such sign to ask for.
        if (c.textColour) {
            EXPECT_GT(under, 0) << c.element << ": the crate shows between the glyphs";
        }
        EXPECT_EQ(changed, 0) << c.element << " under a sprite of layer " << c.layer << ", order "
                              << c.order;
    }
}

}  // namespace
}  // namespace jb
