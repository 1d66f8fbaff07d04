// The draw list from scenes, and the SDL back end on an offscreen software renderer.
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>
#include <algorithm>

#include "app/game_setup.h"
#include "platform/looks/animator.h"
#include "platform/looks/camera.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/text_cache.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/ui_rect.h"
#include "platform/window/input_bindings.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/input_names.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

using jb::testing::GameAtlas;

TEST(WindowRender, SandboxDrawsOnAnOffscreenRenderer) {
    GameSetup setup;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(
        engine->LoadSceneNow({-1, (FindAssetsRoot() / "scenes" / "sandbox.tmj").string()}, &error))
        << error;
    engine->Steps(30, 1.0 / 60);
    DrawList list = BuildDrawList(*engine, GameAtlas(), {});
    ASSERT_FALSE(list.items.empty());

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        SdlBackend backend(r, GameAtlas(), FindGameFont(nullptr));
        ASSERT_TRUE(backend.ok());
        backend.Draw(list, ComputeLetterbox(640, 360, {1280, 720}));
        backend.DrawMessage("The scene could not be loaded", "file: object: field",
                            ComputeLetterbox(640, 480, {1280, 720}));
        backend.Draw(list, ComputeLetterbox(640, 360, {1280, 720}));
    }
    SDL_RenderPresent(r);
    // The tile ground shows: some pixel of the bottom rows is neither black nor the clear colour.
    SDL_LockSurface(surface);
    auto* px = static_cast<Uint32*>(surface->pixels);
    int distinct = 0;
    Uint32 first = px[0];
    for (int i = 0; i < 640 * 360; ++i) distinct += px[i] != first;
    SDL_UnlockSurface(surface);
    EXPECT_GT(distinct, 1000);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

TEST(WindowRender, UnknownSpriteIsAMagentaBoxOfTheColliderSize) {
    Engine engine;
    GameObject& cam = engine.CreateObject("Cam");
    engine.AddComponent<Camera>(cam).orthographicSize = 5.625f;  // 64 px per unit on 1280x720
    GameObject& go = engine.CreateObject("Thing");
    engine.AddComponent<SpriteRenderer>(go).sprite = "enemies/nobody";
    engine.AddComponent<BoxCollider2D>(go).size = {2, 1};
    go.transform().setPosition({1, 0, 0});
    engine.Activate(cam);
    engine.Activate(go);
    engine.Step(1.0 / 60);
    DrawList list = BuildDrawList(engine, GameAtlas(), {});
    EXPECT_EQ(list.placeholders, 1);
    auto box = std::find_if(list.items.begin(), list.items.end(),
                            [](const DrawItem& d) { return d.kind == DrawKind::OutlineRect; });
    ASSERT_NE(box, list.items.end());
    EXPECT_NEAR(box->w, 128, 0.01);
    EXPECT_NEAR(box->h, 64, 0.01);
    EXPECT_NEAR(box->x, 640 + 64 - 64, 0.01);
    EXPECT_EQ(box->color, (Color{1, 0, 1, 1}));
}

TEST(WindowRender, ActionButtonLooksFollowTheAnimatorAndGiveWayToKeyPrompts) {
    Engine engine;
    GameObject& btn = engine.CreateObject("JumpButton");
    engine.AddComponent<UiRect>(btn);
    engine.AddComponent<Image>(btn).sprite = "ui/btn_jump";
    engine.AddComponent<Button>(btn).keyPrompt = input::Jump;
    auto& anim = engine.AddComponent<Animator>(btn);
    GameObject& stick = engine.CreateObject("Joystick");
    engine.AddComponent<UiRect>(stick);
    engine.AddComponent<OnScreenJoystick>(stick);
    engine.Activate(btn);
    engine.Activate(stick);
    engine.Step(1.0 / 60);
    const AtlasSheet& sheet = *GameAtlas().Find("ui/btn_jump");
    auto frameName = [&](const DrawItem& d) {
        for (size_t f = 0; f < sheet.frames.size(); ++f)
            if (sheet.frames[f].x == d.src.x && sheet.frames[f].y == d.src.y)
                return sheet.frameNames.at(f);
        return std::string("?");
    };
    auto frameShown = [&] {
        DrawList list = BuildDrawList(engine, GameAtlas(), {});
        return frameName(list.items.at(list.items.size() - 3));  // button, then base and knob
    };
    EXPECT_EQ(frameShown(), "normal");
    anim.SetBool(anim::btnLoading, true);
    EXPECT_EQ(frameShown(), "loading");
    anim.SetBool(anim::btnPressed, true);
    EXPECT_EQ(frameShown(), "pressed");
    anim.SetBool(anim::btnDisabled, true);
    EXPECT_EQ(frameShown(), "disabled");

    // Keys play: the joystick is gone, the button is a small icon in its look over
    // a key cap naming the bound key, and the cap follows a rebinding.
    InputBindings bindings;
    DrawListOptions keys;
    keys.controlsHidden = true;
    keys.prompt = [&](const std::string& in) { return bindings.PromptFor(in, false); };
    auto shownWithKeys = [&] {
        DrawList list = BuildDrawList(engine, GameAtlas(), keys);
        // The icon, the cap's fill, its rim and the key's name end the list: no joystick.
        return std::vector<DrawItem>(list.items.end() - 4, list.items.end());
    };
    size_t before = BuildDrawList(engine, GameAtlas(), {}).items.size();
    EXPECT_EQ(BuildDrawList(engine, GameAtlas(), keys).items.size(), before - 3 + 4);
    std::vector<DrawItem> shown = shownWithKeys();
    EXPECT_EQ(frameName(shown[0]), "disabled");
    DrawList normal = BuildDrawList(engine, GameAtlas(), {});
    EXPECT_LE(shown[0].w, normal.items.at(normal.items.size() - 3).w / 2 + 0.5f);
    EXPECT_EQ(shown[3].text, "SPACE");
    // Wherever the layout puts the button, its prompt sits in the strip along the
    // bottom-left edge, clear of the right-hand playfield the hazards come from.
    for (const DrawItem& d : shown) {
        EXPECT_LT(d.x + d.w, 640.f);
        EXPECT_GE(d.y, 720.f - 60);
        EXPECT_LE(d.y + d.h, 720.f);
    }
    bindings.SetKey(BindAction::Jump, 0, SDL_SCANCODE_L);
    EXPECT_EQ(shownWithKeys().at(3).text, "L");
}

TEST(WindowRender, OnScreenControlsSitOnTheArtGrid) {
    // Whatever size and place the layout gives a control, its art is drawn at a
    // whole multiple of 4 screen pixels per art pixel with its corner on that grid.
    struct Case {
        float size;
        Vector2 at;
        float drawnButton;  // 38 art pixels per side
    };
    const Case cases[] = {
        {152, {-120, -120}, 152}, {150, {-301, -97}, 152}, {290, {-211, -203}, 304}};
    for (const Case& c : cases) {
        Engine engine;
        GameObject& btn = engine.CreateObject("ShootButton");
        auto& rect = engine.AddComponent<UiRect>(btn);
        rect.anchorMin = rect.anchorMax = {1, 1};
        rect.sizeDelta = {c.size, c.size};
        rect.anchoredPosition = c.at;
        engine.AddComponent<Image>(btn).sprite = "ui/btn_shoot";
        engine.AddComponent<Button>(btn);
        engine.AddComponent<Animator>(btn);
        GameObject& stick = engine.CreateObject("Joystick");
        auto& srect = engine.AddComponent<UiRect>(stick);
        srect.sizeDelta = {c.size * 2, c.size * 2};
        srect.anchoredPosition = {c.at.x + 501, c.at.y + 333};
        engine.AddComponent<OnScreenJoystick>(stick).radius = 90;
        engine.Activate(btn);
        engine.Activate(stick);
        engine.Step(1.0 / 60);
        DrawList list = BuildDrawList(engine, GameAtlas(), {});
        ASSERT_GE(list.items.size(), 3u);
        const float want[3] = {c.drawnButton, 224, 96};  // button, base, knob
        for (int i = 0; i < 3; ++i) {
            const DrawItem& d = list.items[list.items.size() - 3 + i];
            EXPECT_FLOAT_EQ(d.w, want[i]) << c.size << " item " << i;
            EXPECT_FLOAT_EQ(d.w / static_cast<float>(d.src.width), d.h / d.src.height);
            EXPECT_FLOAT_EQ(std::fmod(d.w / static_cast<float>(d.src.width), 4.f), 0.f);
            EXPECT_FLOAT_EQ(std::fmod(d.x, 4.f), 0.f) << c.size << " item " << i;
            EXPECT_FLOAT_EQ(std::fmod(d.y, 4.f), 0.f) << c.size << " item " << i;
        }
        // The button is centred where the layout put it, to within one art pixel.
        const DrawItem& b = list.items[list.items.size() - 3];
        const Rect r = rect.ScreenRect();
        EXPECT_NEAR(b.x + b.w / 2, r.x + r.width / 2, 2.01f);
        EXPECT_NEAR(b.y + b.h / 2, r.y + r.height / 2, 2.01f);
    }
}

TEST(WindowRender, TextSitsOnThePixelFontsGrid) {
    struct Case {
        int fontSize;
        float scale;
        int pixels;
    };
    const Case cases[] = {
        {12, 1, 16},
        {18, 1, 16},
        {20, 1, 32},
        {30, 1, 32},
        {34, 1, 32},
        {36, 1, 48},
        {52, 1, 64},
        {96, 1, 96},
        {30, 1.5f, 48},
        {30, 2, 64},
        {30, 0.5f, 16},
        {1, 0.25f, 16},  // never below one font pixel
        // Between the steps a text keeps its size against the layout: labels and
        // buttons shrink alike instead of one halving while the other stays.
        {20, 0.75f, 24},
        {40, 0.75f, 36},
        {24, 0.703125f, 23},
        {52, 0.859375f, 55},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPixels(c.fontSize, c.scale), c.pixels) << c.fontSize << " at " << c.scale;
}

TEST(WindowRender, SlicedUiArtKeepsItsBorderAtTheArtScale) {
    Engine engine;
    GameObject& bar = engine.CreateObject("Frame");
    auto& rect = engine.AddComponent<UiRect>(bar);
    rect.sizeDelta = {324, 54};
    engine.AddComponent<Image>(bar).sprite = "ui/bar_frame";
    engine.Activate(bar);
    engine.Step(1.0 / 60);
    const AtlasSheet& sheet = *GameAtlas().Find("ui/bar_frame");
    ASSERT_GT(sheet.slice, 0);
    DrawList list = BuildDrawList(engine, GameAtlas(), {});
    ASSERT_GE(list.items.size(), 9u);  // after the backgrounds: corners, edges and the middle
    std::vector<DrawItem> pieces(list.items.end() - 9, list.items.end());
    const float border = static_cast<float>(sheet.slice) * kScreenPixelsPerArtPixel;
    float width = 0;
    for (const DrawItem& d : pieces) {
        if (d.y == pieces[0].y) width += d.w;
        // The kept sides show whole art pixels at the screen's art scale.
        if (d.w == border) {
            EXPECT_EQ(d.src.width, sheet.slice);
        }
        if (d.h == border) {
            EXPECT_EQ(d.src.height, sheet.slice);
        }
    }
    EXPECT_FLOAT_EQ(pieces[0].w, border);
    EXPECT_FLOAT_EQ(pieces[0].h, border);
    EXPECT_FLOAT_EQ(width, 324);
}

// Pixels of a list drawn frame after frame by one back end.
struct Offscreen {
    int width = 640, height = 360;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlBackend> backend = std::make_unique<SdlBackend>(renderer, GameAtlas(), "");
    ~Offscreen() {
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> Draw(const DrawList& list) {
        backend->Draw(list, ComputeLetterbox(width, height, {1280, 720}));
        SDL_RenderPresent(renderer);
        auto* px = static_cast<Uint32*>(surface->pixels);
        return {px, px + width * height};
    }
};

// The parallax layers and the ground are drawn into a kept picture once the
// camera stays; while it moves, rows hidden behind nearer layers are left out
// and opaque ones copied, or the layers are composed into one picture copied
// where the ground does not hide it. Either way what shows is what drawing
// every layer whole and blended each frame shows, for every theme's layers.
TEST(WindowRender, TheBackdropLooksTheSameKeptOrDrawnWhole) {
    struct Case {
        int scene;
        std::vector<Vector2> cameraSteps;  // world units, one frame each
    };
    // Rising or falling alone moves the ground and not the layers.
    const Case cases[] = {
        {scenes::Level1,
         {{0, 0}, {0, 0}, {1.3f, 0}, {0, 0.8f}, {0.07f, 0}, {-2.9f, -0.5f}, {0, 0}}},
        {scenes::Level3, {{0.11f, 0}, {5.f, 0}, {0, -0.3f}, {0, 0}}},
        {scenes::Level5, {{0.5f, 0}, {0, 0}}},
        {scenes::Boss, {{0.23f, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        GameSetup setup;
        setup.storesInMemory = true;
        auto engine = CreateGameEngine(setup);
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow({c.scene, ""}, &error)) << error;
        engine->Steps(30, 1.0 / 60);
        Camera* cam = Camera::Main(*engine);
        ASSERT_NE(cam, nullptr);
        // The window's own size: every part lands on whole pixels.
        Offscreen kept{1280, 720}, composed{1280, 720}, direct{1280, 720};
        composed.backend->SetComposeLayers(true);
        int moves = 1;  // the first frame changes the picture too
        for (size_t frame = 0; frame < c.cameraSteps.size(); ++frame) {
            Vector2 step = c.cameraSteps[frame];
            moves += step.x != 0 || step.y != 0;
            cam->transform().setPosition(cam->transform().position() + Vector3{step.x, step.y, 0});
            DrawList quick = BuildDrawList(*engine, GameAtlas(), {});
            ASSERT_GT(quick.backdropItems, 3u) << "the layers and the ground tiles";
            DrawListOptions whole;
            whole.skipHidden = false;
            DrawList each = BuildDrawList(*engine, GameAtlas(), whole);
            ASSERT_GT(each.layerItems, 0u);
            std::vector<Uint32> parts = kept.Draw(quick), together = composed.Draw(each);
            each.backdropItems = each.layerItems = 0;
            std::vector<Uint32> want = direct.Draw(each);
            for (const auto* got : {&parts, &together}) {
                auto diff =
                    std::mismatch(got->begin(), got->end(), want.begin()).first - got->begin();
                ASSERT_EQ(diff, std::ssize(*got))
                    << "frame " << frame << (got == &together ? ", composed" : ", in parts")
                    << ": first differing pixel at " << diff % 1280 << ", " << diff / 1280;
            }
        }
        EXPECT_TRUE(composed.backend->composesLayers()) << "every shipped layer composes";
        // Never redrawn more often than the camera moved; nothing kept without a backdrop.
        EXPECT_GE(kept.backend->backdropRedraws(), 1);
        EXPECT_LE(kept.backend->backdropRedraws(), moves);
        EXPECT_EQ(direct.backend->backdropRedraws(), 0);
    }
}

// A frame that stays the same is drawn into a kept picture once and copied
// while it stays; what shows is what drawing it anew shows, and a changed
// frame is never covered by the picture of an earlier one. The title menu
// over its backdrop, then a translucent panel over it, and back.
TEST(WindowRender, AStillFrameLooksTheSameKeptOrDrawnAnew) {
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Title, ""}, &error)) << error;
    engine->Steps(30, 1.0 / 60);
    const DrawList menu = BuildDrawList(*engine, GameAtlas(), {});
    ASSERT_GT(menu.items.size(), 3u);
    DrawList panel = menu;
    DrawItem shade;
    shade.kind = DrawKind::FillRect;
    shade.w = 1280, shade.h = 720;
    shade.color = {0, 0, 0.1f, 0.6f};
    panel.items.push_back(shade);
    shade.x = 300, shade.y = 200, shade.w = 680, shade.h = 320;
    shade.color = {0.9f, 0.5f, 0.2f, 0.8f};
    panel.items.push_back(shade);
    const DrawList* frames[] = {&menu, &menu, &menu, &panel, &panel, &panel, &menu};
    Offscreen kept{1280, 720}, anew{1280, 720};
    kept.backend->SetKeepStillFrames(true);
    for (size_t frame = 0; frame < std::size(frames); ++frame) {
        std::vector<Uint32> got = kept.Draw(*frames[frame]), want = anew.Draw(*frames[frame]);
        auto diff = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
        ASSERT_EQ(diff, std::ssize(got)) << "frame " << frame << ": first differing pixel at "
                                         << diff % 1280 << ", " << diff / 1280;
    }
    // Kept from the second frame of each run of the same frame on, not after a change.
    EXPECT_EQ(kept.backend->frameRedraws(), 2);
    EXPECT_EQ(anew.backend->frameRedraws(), 0);
}

// A rimmed text drawn in one copy of a picture with the rim baked in shows
// what its nine copies show (the rim eight times, then the text), over a
// ground of several colours; a rim that is not opaque still gets its copies.
TEST(WindowRender, RimmedTextLooksTheSameBakedOrCopied) {
    const std::string font = FindGameFont(nullptr);
    ASSERT_FALSE(font.empty());
    struct Case {
        const char* text;
        int fontSize;
        Color fill, rim;
        bool baked;
    };
    const Case cases[] = {
        {"SCORE 120", 32, {1, 1, 1, 1}, {0.1f, 0.1f, 0.2f, 1}, true},
        {"TIME  7", 48, {1, 0.8f, 0.2f, 1}, {0, 0, 0, 1}, true},
        {"ENERGY", 20, {0.2f, 1, 0.4f, 1}, {0.3f, 0, 0, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Offscreen baked{320, 120}, copied{320, 120};
        baked.backend = std::make_unique<SdlBackend>(baked.renderer, GameAtlas(), font);
        DrawList list;
        DrawItem ground;
        ground.kind = DrawKind::FillRect;
        ground.w = 1280, ground.h = 720;
        ground.color = {0.3f, 0.6f, 0.9f, 1};
        list.items.push_back(ground);
        ground.w = 160, ground.h = 200;
        ground.color = {0.8f, 0.4f, 0.2f, 1};
        list.items.push_back(ground);
        DrawItem t;
        t.kind = DrawKind::Text;
        t.x = 24, t.y = 30, t.w = 1000, t.h = 200;
        t.text = c.text;
        t.fontSize = c.fontSize;
        t.color = c.fill;
        t.outline = c.rim;
        list.items.push_back(t);
        std::vector<Uint32> got = baked.Draw(list);

        // By hand: the ground, then the white text tinted, rim first.
        list.items.pop_back();
        copied.Draw(list);
        const Letterbox box = ComputeLetterbox(320, 120, {1280, 720});
        const int px = TextPixels(c.fontSize, box.scale), step = std::max(1, px / 16);
        TextCache cache(copied.renderer, font);
        auto sdl = [](Color k) {
            auto b = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
            return SDL_Color{b(k.r), b(k.g), b(k.b), b(k.a)};
        };
        EXPECT_EQ(cache.GetOutlined(c.text, px, 1000 / 4, TTF_WRAPPED_ALIGN_LEFT, sdl(c.fill),
                                    sdl(c.rim), step)
                          .texture != nullptr,
                  c.baked);
        const TextCache::Entry& e = cache.Get(c.text, px, 1000 / 4, TTF_WRAPPED_ALIGN_LEFT);
        ASSERT_NE(e.texture, nullptr);
        const float x = std::round(box.x + t.x * box.scale),
                    y = std::round(box.y + t.y * box.scale);
        auto copy = [&](Color k, int dx, int dy) {
            SDL_Color s = sdl(k);
            SDL_SetTextureColorMod(e.texture, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(e.texture, s.a);
            SDL_FRect r{x + static_cast<float>(dx), y + static_cast<float>(dy),
                        static_cast<float>(e.width), static_cast<float>(e.height)};
            SDL_RenderCopyF(copied.renderer, e.texture, nullptr, &r);
        };
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) copy(c.rim, dx * step, dy * step);
        copy(c.fill, 0, 0);
        SDL_RenderPresent(copied.renderer);
        auto* px0 = static_cast<Uint32*>(copied.surface->pixels);
        std::vector<Uint32> want(px0, px0 + 320 * 120);
        auto diff = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
        EXPECT_EQ(diff, std::ssize(got))
            << "first differing pixel at " << diff % 320 << ", " << diff / 320;
        EXPECT_GT(std::count(want.begin(), want.end(), want[0]), 0);
        EXPECT_NE(std::count(want.begin(), want.end(), want[0]), std::ssize(want))
            << "the text shows";
    }
}

}  // namespace
}  // namespace jb
