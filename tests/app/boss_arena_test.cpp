// The pickups placed in the boss arena (the map's and each stage's) lie where
// the hero can get at them: none in a space under a stage's ledges that he
// cannot enter. (Rained ones fall through the arena and are caught on the way.)
// The view of the arena keeps the chaser's health bar clear of the HUD and never
// shows the void under the floor, where rained pickups drop out of the arena.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <queue>
#include <vector>

#include "app/game_setup.h"
#include "app/levels/check.h"
#include "app/levels/level_map.h"
#include "pickups/rained_pickup.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 60;
const fs::path kAssets = JB_SOURCE_ASSETS;
constexpr float kCell = 0.25f;
constexpr int kHeroW = 3, kHeroH = 8;  // cells of the standing hero's box

// Open cells of the arena: the tiles and the stage's solid ground colliders.
struct Grid {
    int w = 0, h = 0;
    std::vector<char> solid;
    bool Solid(int x, int y) const {
        return x < 0 || x >= w || y < 0 || (y < h && solid[static_cast<size_t>(y * w + x)]);
    }
    bool Fits(int x, int y) const {  // the hero's box with its lower left cell here
        for (int dx = 0; dx < kHeroW; ++dx)
            for (int dy = 0; dy < kHeroH; ++dy)
                if (Solid(x + dx, y + dy)) return false;
        return true;
    }
};

Grid ArenaGrid(Engine& e, const levels::LevelMap& map) {
    Grid g;
    g.w = static_cast<int>(static_cast<float>(map.width) / kCell);
    g.h = static_cast<int>(static_cast<float>(map.height) / kCell);
    g.solid.assign(static_cast<size_t>(g.w * g.h), 0);
    auto fill = [&](float x0, float y0, float x1, float y1) {
        for (int y = static_cast<int>(std::floor(y0 / kCell + 0.01f));
             y < static_cast<int>(std::ceil(y1 / kCell - 0.01f)); ++y)
            for (int x = static_cast<int>(std::floor(x0 / kCell + 0.01f));
                 x < static_cast<int>(std::ceil(x1 / kCell - 0.01f)); ++x)
                if (x >= 0 && x < g.w && y >= 0 && y < g.h)
                    g.solid[static_cast<size_t>(y * g.w + x)] = 1;
    };
    for (int row = 0; row < map.height; ++row)
        for (int col = 0; col < map.width; ++col)
            if (map.Solid(col, row)) {
                const float y = static_cast<float>(map.height - 1 - row);
                fill(static_cast<float>(col), y, static_cast<float>(col + 1), y + 1);
            }
    for (auto* box : e.FindObjectsOfType<BoxCollider2D>())
        if (!box->isTrigger && box->gameObject().tag() == "Ground")
            if (auto b = levels::Bounds(box->gameObject(), true)) fill(b->x0, b->y0, b->x1, b->y1);
    return g;
}

// Every cell some place of the hero's box covers, flooding from `from`.
std::vector<char> HeroCells(const Grid& g, int fromX, int fromY) {
    std::vector<char> seen(static_cast<size_t>(g.w * g.h), 0), covered(seen.size(), 0);
    std::queue<std::pair<int, int>> q;
    q.push({fromX, fromY});
    seen[static_cast<size_t>(fromY * g.w + fromX)] = 1;
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop();
        for (int dx = 0; dx < kHeroW; ++dx)
            for (int dy = 0; dy < kHeroH && y + dy < g.h; ++dy)
                covered[static_cast<size_t>((y + dy) * g.w + x + dx)] = 1;
        for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            if (nx < 0 || ny < 0 || nx >= g.w || ny >= g.h - kHeroH) continue;
            char& s = seen[static_cast<size_t>(ny * g.w + nx)];
            if (s || !g.Fits(nx, ny)) continue;
            s = 1;
            q.push({nx, ny});
        }
    }
    return covered;
}

TEST(BossArena, PlacedPickupsLieWhereTheHeroCanGet) {
    levels::LevelMap map;
    std::string error;
    ASSERT_TRUE(levels::ReadLevelMap(kAssets / "scenes/boss.tmj", map, &error)) << error;
    for (int stage = 1; stage <= 5; ++stage) {
        GameSetup setup;
        setup.assets = kAssets;
        auto engine = CreateGameEngine(setup);
        engine->prefs().SetInt(prefs::enemyCheckpoint, stage);
        ASSERT_TRUE(engine->LoadSceneNow({scenes::Boss, ""}, &error)) << error;
        engine->Step(kDt);
        const Grid g = ArenaGrid(*engine, map);
        const std::vector<char> hero =
            HeroCells(g, static_cast<int>(26 / kCell), static_cast<int>(9 / kCell));
        int placed = 0;
        for (auto* pickup : engine->FindObjectsOfType<RainedPickup>()) {
            Vector3 p = pickup->gameObject().transform().position();
            ++placed;
            const int cx = static_cast<int>(p.x / kCell), cy = static_cast<int>(p.y / kCell);
            bool reached = false;
            for (int dx = -1; dx <= 1 && !reached; ++dx)
                for (int dy = -1; dy <= 1 && !reached; ++dy) {
                    const int x = cx + dx, y = cy + dy;
                    reached = x >= 0 && y >= 0 && x < g.w && y < g.h &&
                              hero[static_cast<size_t>(y * g.w + x)];
                }
            EXPECT_TRUE(reached) << "stage " << stage << ": " << pickup->gameObject().name()
                                 << " at (" << p.x << ", " << p.y << ") where the hero cannot get";
        }
        EXPECT_GE(placed, 4) << "stage " << stage;
    }
}

// The hero stands on the floor, where the camera is lowest, while the chaser
// closes in and bobs through its whole band.
TEST(BossArena, ViewKeepsTheChasersBarClearOfTheHudAndShowsNoVoid) {
    GameSetup setup;
    setup.assets = kAssets;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Boss, ""}, &error)) << error;
    engine->Step(kDt);
    // The HUD over the top of the play: every active element of the upper half.
    std::vector<std::pair<std::string, Rect>> hud;
    for (auto* ui : engine->FindObjectsOfType<UiRect>()) {
        const Rect r = ui->ScreenRect();
        const GameObject& go = ui->gameObject();
        if (go.activeInHierarchy() && go.name() != "Controls" && r.width > 0 && r.max().y < 360 &&
            r.width < 1280)
            hud.emplace_back(go.name(), r);
    }
    ASSERT_GE(hud.size(), 3u);
    GameObject* bar = engine->Find("HealthBar");
    ASSERT_NE(bar, nullptr);
    // "ui/bar" is 36 x 6 art pixels, centred.
    const float halfW = 36.f / 32, halfH = 6.f / 32;
    float lowest = 1e9f;
    for (int f = 0; f < 8 * 60; ++f) {
        engine->Step(kDt);
        const WorldView view = ComputeWorldView(*engine);
        lowest = std::min(lowest, view.centre.y - view.halfHeight);
        const Vector3 p = bar->transform().position();
        const float w = halfW * std::abs(bar->transform().localScale().x);
        const Vector2 a = view.ToScreen({p.x - w, p.y + halfH});
        const Vector2 b = view.ToScreen({p.x + w, p.y - halfH});
        for (const auto& [name, r] : hud) {
            const bool apart = b.x <= r.x || a.x >= r.max().x || b.y <= r.y || a.y >= r.max().y;
            ASSERT_TRUE(apart) << "frame " << f << ": the chaser's bar at (" << a.x << ", " << a.y
                               << ") is under " << name;
        }
    }
    EXPECT_GE(lowest, 0.f) << "the view shows the void under the arena";
}

}  // namespace
}  // namespace jb
