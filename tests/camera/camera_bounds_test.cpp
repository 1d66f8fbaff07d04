// The shipped camera rig keeps the view inside the map: near an end of the map, or high up,
// the view stops at the map's edge instead of showing what lies past it; a map narrower
// than the view is centred.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/virtual_camera.h"
#include "platform/scene/tile_layer.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60.0;

struct BoundsCase {
    const char* what;
    int mapWidth;
    Vector2 hero;
    // Where the view's centre ends up: 'L' the left edge plus half the view, 'R' the right
    // edge minus it, 'C' the map's middle, 'H' on the hero.
    char x;
    bool underTheTop;  // its top edge at the map's top
};

class CameraBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CameraBounds, ViewStaysInsideTheMap) {
    const BoundsCase& c = GetParam();
    auto content = std::make_shared<AssetContent>(JB_SOURCE_ASSETS, CreateGameRegistry());
    EngineConfig config;
    config.content = content;
    Engine engine(config);
    // The map's corner is its top-left, 30 tiles up from y 0.
    GameObject& map = engine.CreateObject("Ground");
    map.transform().setPosition({0, 30, 0});
    auto& tiles = engine.AddComponent<TileLayer>(map);
    tiles.width = c.mapWidth;
    tiles.height = 30;
    engine.Activate(map);
    GameObject& hero = engine.CreateObject("Player");
    hero.transform().setPosition({c.hero.x, c.hero.y, 0});
    engine.Activate(hero);
    std::string error;
    Template rig = content->PrefabTemplate("player/camera_rig", &error);
    ASSERT_TRUE(rig) << error;
    GameObject* go = engine.Instantiate(rig);
    ASSERT_NE(go, nullptr);
    Camera* cam = nullptr;
    for (Transform* child : go->transform().children()) {
        GameObject& o = child->gameObject();
        if (!cam) cam = o.GetComponent<Camera>();
        if (auto* v = o.GetComponent<VirtualCamera>()) v->follow = &hero.transform();
    }
    ASSERT_NE(cam, nullptr);
    engine.Steps(180, kDt);

    const Vector2 half = cam->halfExtents();
    const Vector3 at = cam->transform().position();
    const float width = static_cast<float>(c.mapWidth);
    const float wantX = c.x == 'L'   ? half.x
                        : c.x == 'R' ? width - half.x
                        : c.x == 'C' ? width / 2
                                     : c.hero.x;
    EXPECT_NEAR(at.x, wantX, 0.1f) << c.what;
    EXPECT_LE(at.y + half.y, 30.01f) << c.what << ": the view shows above the map";
    EXPECT_GE(at.y - half.y, -0.01f) << c.what << ": the view shows below the map";
    if (c.underTheTop) {
        EXPECT_NEAR(at.y + half.y, 30, 0.1f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CameraBounds,
                         ::testing::Values(BoundsCase{"start", 160, {2, 10}, 'L', false},
                                           BoundsCase{"middle", 160, {80, 10}, 'H', false},
                                           BoundsCase{"end", 160, {158, 10}, 'R', false},
                                           BoundsCase{"high", 160, {80, 29}, 'H', true},
                                           BoundsCase{"narrow", 12, {3, 10}, 'C', false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace jb
