// What the shipped scenes put on screen: no placeholder box anywhere, a hero
// whose boots are on the ground and who is drawn to his body's height, and a
// standing shot that flies past a pickup into a spider.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "platform/art/sprite_atlas.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/looks/camera.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/draw_list.h"
#include "platform/scene/layers.h"
#include "tests/support/game_atlas.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/input_names.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

using jb::testing::GameAtlas;

struct SceneDraw : ::testing::Test {
    fs::path data = jb::testing::UniqueTestDir("jb-scene-draw");
    void SetUp() override { fs::create_directories(data); }
    void TearDown() override { fs::remove_all(data); }
    std::unique_ptr<Engine> Load(const SceneRef& scene) {
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        setup.dataDir = data;
        auto engine = CreateGameEngine(setup);
        std::string error;
        EXPECT_TRUE(engine->LoadSceneNow(scene, &error)) << error;
        return engine;
    }
};

TEST_F(SceneDraw, NoShippedSceneDrawsAPlaceholder) {
    const fs::path scenes = fs::path(JB_SOURCE_ASSETS) / "scenes";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".tmj" && file.extension() != ".json") continue;
        if (file.filename() == "catalog.json") continue;
        auto engine = Load({-1, file.string()});
        engine->Steps(60, 1.0 / 60);  // long enough for the first spawns and rains
        DrawList list = BuildDrawList(*engine, GameAtlas(), {});
        EXPECT_EQ(list.placeholders, 0) << fs::relative(file, scenes);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(SceneDraw, BodiesWithoutASpriteDrawNothing) {
    Engine engine;
    GameObject& cam = engine.CreateObject("Cam");
    engine.AddComponent<Camera>(cam).orthographicSize = 5.625f;
    GameObject& bite = engine.CreateObject("Bite");
    engine.AddComponent<Rigidbody2D>(bite).bodyType = BodyType::Kinematic;
    engine.AddComponent<BoxCollider2D>(bite).isTrigger = true;
    GameObject& crate = engine.CreateObject("Crate");
    engine.AddComponent<Rigidbody2D>(crate);
    engine.AddComponent<BoxCollider2D>(crate);
    for (GameObject* go : {&cam, &bite, &crate}) engine.Activate(*go);
    engine.Step(1.0 / 60);
    DrawList list = BuildDrawList(engine, GameAtlas(), {});
    EXPECT_EQ(list.placeholders, 0);
    for (const DrawItem& d : list.items) EXPECT_NE(d.kind, DrawKind::OutlineRect);
}

// The hero's drawn figure: its visible bottom row at his feet, its visible height his body's.
TEST_F(SceneDraw, TheHeroStandsOnTheGroundAtHisBodysHeight) {
    auto engine = Load({scenes::Level1, ""});
    engine->Steps(90, 1.0 / 60);
    GameObject* hero = engine->Find("Player");
    ASSERT_NE(hero, nullptr);
    auto* renderer = hero->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    const AtlasSheet* sheet = GameAtlas().Find(renderer->sprite);
    ASSERT_NE(sheet, nullptr);
    const AtlasRect frame = sheet->Frame(renderer->frame);
    DrawList list = BuildDrawList(*engine, GameAtlas(), {});
    const DrawItem* drawn = nullptr;
    for (const DrawItem& d : list.items)
        if (d.kind == DrawKind::Sprite && d.src.x == frame.x && d.src.y == frame.y) drawn = &d;
    ASSERT_NE(drawn, nullptr);

    // Screen pixels per unit, from the camera that framed the picture.
    Camera* cam = Camera::Main(*engine);
    ASSERT_NE(cam, nullptr);
    const float ppu = 720.f / (2 * cam->halfExtents().y);
    const float k = drawn->h / static_cast<float>(sheet->height);  // screen px per art px
    const float bottom = drawn->y + static_cast<float>(sheet->drawn.y + sheet->drawn.height) * k;
    const float top = drawn->y + static_cast<float>(sheet->drawn.y) * k;
    const Vector3 hip = hero->transform().position();
    const float camY = cam->transform().position().y;
    const float feetOnScreen = 360.f - (hip.y - 1 - camY) * ppu;
    EXPECT_NEAR(bottom, feetOnScreen, 1.5f) << "boots on the ground";
    EXPECT_NEAR(bottom - top, 2 * ppu, 1.5f) << "as tall as his body";
    // And the feet are on the floor: the ground check sits on a ground collider.
    EXPECT_NE(engine->physics().OverlapCircle({hip.x, hip.y - 1}, 0.05f, 1 << layers::Ground),
              nullptr);
}

TEST_F(SceneDraw, AStandingShotPassesTheDrinkAndKillsTheSpider) {
    auto engine = Load({scenes::Level1, ""});
    engine->Steps(2, 1.0 / 60);
    GameObject* hero = engine->Find("Player");
    GameObject* spider = nullptr;
    GameObject* drink = nullptr;
    for (GameObject* go : engine->AllObjects()) {
        if (!spider && go->GetComponentByTypeName("spider")) spider = go;
        if (!drink && go->GetComponentByTypeName("EnergyDrink")) drink = go;
    }
    ASSERT_TRUE(hero && spider && drink);
    // The hero on the spider's floor six units before it, a drink between them.
    const Vector3 at = spider->transform().position();
    RaycastHit2D floor = engine->physics().Raycast({at.x, at.y}, {0, -1}, 5, 1 << layers::Ground);
    ASSERT_TRUE(floor);
    hero->GetComponent<Rigidbody2D>()->setPosition({at.x - 6, floor.point.y + 1.05f});
    if (auto* body = drink->GetComponent<Rigidbody2D>())
        body->setPosition({at.x - 3, floor.point.y + 0.6f});
    else
        drink->transform().setPosition({at.x - 3, floor.point.y + 0.6f, 0});
    engine->Steps(30, 1.0 / 60);
    engine->input().PressButton(input::Shoot);
    engine->Step(1.0 / 60);
    engine->input().ReleaseButton(input::Shoot);
    engine->Steps(30, 1.0 / 60);
    EXPECT_TRUE(drink->activeInHierarchy()) << "the drink stays for the hero";
    engine->Steps(80, 1.0 / 60);  // the dissolve
    bool alive = false;
    for (GameObject* go : engine->AllObjects()) alive |= go == spider;
    EXPECT_FALSE(alive) << "the shot killed the spider";
}

}  // namespace
}  // namespace jb
