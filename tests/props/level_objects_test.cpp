// Doors, switches, blinking and moving scenery, the car and self-destruction.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/art/art_data.h"
#include "platform/art/sprite_atlas.h"
#include "platform/looks/animator.h"
#include "platform/ui/text.h"
#include "props/car_behaviour.h"
#include "props/door.h"
#include "props/interruptor.h"
#include "props/my_switch.h"
#include "props/parallax.h"
#include "props/platform_movement.h"
#include "props/self_destroy.h"
#include "props/switch_on_off.h"
#include "props/touch_trigger.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb::testing {
namespace {

class LevelObjectsTest : public RunflowTest {
protected:
    // Touches the door twice, 0.4 s in all.
    void UseDoor(bool tutorial = false) {
        // The hero waits 20 units from the door so that he touches nothing while it starts. The
        // tutorial flag is set before the first step for the same reason: the door must have it
        // from its first frame.
        PlayerMovement& hero = AddHero({-20, 0, 0});
        GameObject* go = Spawn("runflow/door", {0, 0, 0});
        go->GetComponent<Door>()->isTutorial = tutorial;
        door = go->GetComponent<Door>();
        engine->Step(kFrame);
        // Moving him by position makes two separate entries, which DoorRoutesByLevel sees as two
        // opening cues but a single banner and a single scene request.
        for (int i = 0; i < 2; ++i) {
            hero.transform().setPosition({0, 0, 0});
            Run(0.1);
            hero.transform().setPosition({-20, 0, 0});
            Run(0.1);
        }
    }
    Door* door = nullptr;
};

// levelCharged is the stored level before the touch, scene the one request expected, and
// checkpointAfter the stored checkpoint number once the switch is done, starting from 4.
struct DoorCase {
    int levelCharged;
    bool tutorial;
    int scene;
    int checkpointAfter;
};

TEST_F(LevelObjectsTest, DoorRoutesByLevel) {
    // Levels 5 and 6 stand on either side of the change from Arcade to Boss. The tutorial case
    // shows that the flag decides before the level does.
    for (DoorCase c : {DoorCase{1, false, scenes::Arcade, 4}, DoorCase{5, false, scenes::Arcade, 4},
                       DoorCase{6, false, scenes::Boss, 0}, DoorCase{3, true, scenes::Title, 4}}) {
        // The fixture is rebuilt by hand for each row, since cues, scene requests and banners left
        // from the previous row would be counted again. UseDoor then points door at the new
        // object.
        RunflowTest::TearDown();
        RunflowTest::SetUp();
        prefs().SetInt(prefs::LevelCharged, c.levelCharged);
        prefs().SetInt(prefs::CheckPointNumber, 4);
        prefs().SetInt(prefs::enemyCheckpoint, 3);
        prefs().SetFloat(prefs::LastCheckPointTime, 61.7f);
        UseDoor(c.tutorial);
        EXPECT_TRUE(door->doorAnimator->GetBool(anim::Opened));
        EXPECT_EQ(Cues(cues::DoorOpening), 2) << c.levelCharged;
        // 61.7 seconds become 61: the fraction is dropped, not rounded.
        EXPECT_EQ(door->time2text, 61);
        // One banner however often the door is touched, in both languages, until the switch.
        int banners = 0;
        for (GameObject* o : engine->AllObjects()) banners += o->name() == "LevelComplete";
        EXPECT_EQ(banners, 1);
        GameObject* banner = engine->Find("LevelComplete");
        ASSERT_NE(banner, nullptr);
        std::vector<std::string> texts;
        // Collects just the texts directly under the banner, in the engine's object order, which
        // the expected list depends on.
        for (GameObject* o : engine->AllObjects())
            if (auto* t = o->GetComponent<Text>();
                t && o->transform().parent() == &banner->transform())
                texts.push_back(t->text);
        EXPECT_EQ(texts, (std::vector<std::string>{"LEVEL COMPLETE", "NIVEL COMPLETADO"}));
        // After the 0.4 s of touching nothing has been requested yet, so the banner has time to be
        // read before the scene changes.
        EXPECT_TRUE(content->requested.empty());
        Run(1.2);  // the door and the level go with the switch
        EXPECT_EQ(content->requested, std::vector<int>{c.scene}) << c.levelCharged;
        // The default of -1 tells a stored 0 from a key that is gone.
        EXPECT_EQ(prefs().GetInt(prefs::CheckPointNumber, -1), c.checkpointAfter);
        // Going to the boss moves the level on from 6 to 7 and resets both checkpoints; the other
        // routes leave all three stored values as they were.
        const bool boss = c.scene == scenes::Boss;
        EXPECT_EQ(prefs().GetInt(prefs::LevelCharged, 1), boss ? 7 : c.levelCharged);
        EXPECT_EQ(prefs().GetInt(prefs::enemyCheckpoint, 1), boss ? 1 : 3);
        EXPECT_EQ(Services("achievement.unlock Thefirstofmany"), c.tutorial ? 0 : 1);
    }
}

TEST_F(LevelObjectsTest, ShotSwitchReleasesThePlatformOnALaterFrame) {
    GameObject* sw = Spawn("runflow/interruptor", {0, 0, 0});
    GameObject* plat = Spawn("runflow/frozen_platform", {5, 5, 0});
    GameObject& shown = engine->CreateObject("SwitchOn");
    engine->Activate(shown);
    // It is activated first and then hidden, so that the switch has something to reveal.
    shown.SetActive(false);
    auto* in = sw->GetComponent<Interruptor>();
    in->activado = &shown;
    in->plataforma = plat->GetComponent<Rigidbody2D>();
    engine->Step(kFrame);
    Run(0.5);
    // The frozen platform must hold its height before the shot, or the fall at the end would prove
    // nothing.
    EXPECT_FLOAT_EQ(plat->transform().position().y, 5.f);

    GameObject& shot = engine->CreateObject("Bullet");
    shot.setTag(tags::PlayerBullet);
    // Without gravity the bullet stays on the switch at the origin, so the overlap alone makes the
    // hit.
    engine->AddComponent<Rigidbody2D>(shot).gravityScale = 0;
    engine->AddComponent<BoxCollider2D>(shot).isTrigger = true;
    engine->Activate(shot);
    engine->Step(kFrame);
    // The hit is noticed in this step but the switch is still active; hiding it, showing the other
    // object, the cue and the release all come one step later.
    EXPECT_TRUE(Log::Contains("SwitchHit"));
    EXPECT_TRUE(sw->activeSelf());
    engine->Step(kFrame);
    EXPECT_FALSE(sw->activeSelf());
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(Cues(cues::Checkpoint), 1);
    EXPECT_EQ(plat->GetComponent<Rigidbody2D>()->constraints, kConstraintNone);
    Run(0.5);
    EXPECT_LT(plat->transform().position().y, 4.f);
}

TEST_F(LevelObjectsTest, DoorSwitchFreesTheDoor) {
    GameObject* sw = Spawn("runflow/my_switch", {0, 0, 0});
    GameObject* gate = Spawn("runflow/frozen_platform", {5, 5, 0});
    auto* s = sw->GetComponent<mySwitch>();
    s->door = gate->GetComponent<Rigidbody2D>();
    engine->Step(kFrame);
    // Called directly, with no bullet or hero, and checked without a step between: here the
    // release is immediate, unlike the shot switch above.
    s->openDoor();
    EXPECT_FALSE(sw->activeSelf());
    EXPECT_EQ(gate->GetComponent<Rigidbody2D>()->constraints, kConstraintNone);
}

// The hero entering a touch zone switches its target on and launches it once;
// a zone that also takes shots fires the door switch's method.
TEST_F(LevelObjectsTest, TouchZoneLaunchesItsTargetOrFiresItsSwitch) {
    GameObject* car = Spawn("runflow/car", {10, 5, 0});
    // The car starts inactive, so finding it active later shows that the zone switched it on.
    car->SetActive(false);
    GameObject* zone = Spawn("runflow/touch_zone", {0, 0, 0});
    auto* t = zone->GetComponent<TouchTrigger>();
    t->target = car;
    t->launch = {-4, 1};
    GameObject* sw = Spawn("runflow/my_switch", {20, 0, 0});
    GameObject* gate = Spawn("runflow/frozen_platform", {25, 5, 0});
    sw->GetComponent<mySwitch>()->door = gate->GetComponent<Rigidbody2D>();
    // The second zone is 40 units from the first so that the hero enters them one at a time.
    GameObject* shotZone = Spawn("runflow/touch_zone", {40, 0, 0});
    auto* s = shotZone->GetComponent<TouchTrigger>();
    s->target = sw;
    // The zone calls this method on its target by name, so the text must match what mySwitch
    // answers to. Taking shots does not stop the zone from answering the hero, who is the one to
    // fire it here.
    s->method = "openDoor";
    s->byShot = true;
    PlayerMovement& hero = AddHero({-20, 0, 0});
    engine->Step(kFrame);
    hero.transform().setPosition({0, 0, 0});
    Run(0.1);
    EXPECT_TRUE(car->activeSelf());
    // The launch goes to the child "Body", not to the car's root. After 0.1 s of physics the exact
    // -4 is not expected, just clear movement to the left.
    EXPECT_LT(car->transform().Find("Body")->gameObject().GetComponent<Rigidbody2D>()->velocity().x,
              -1.f);
    EXPECT_TRUE(sw->activeSelf()) << "the shot zone waits for the hero or a shot";
    hero.transform().setPosition({40, 0, 0});
    Run(0.1);
    EXPECT_FALSE(sw->activeSelf()) << "the switch fired";
    EXPECT_EQ(gate->GetComponent<Rigidbody2D>()->constraints, kConstraintNone);
}

TEST_F(LevelObjectsTest, BlinkingBlockIsOnThreeSecondsInEveryEight) {
    GameObject* root = Spawn("runflow/blinking_block", {0, 0, 0});
    ASSERT_NE(root->transform().Find("Block"), nullptr);
    // The child is the part that blinks while the root stays active, so this pointer is kept
    // across the off periods.
    GameObject* block = &root->transform().Find("Block")->gameObject();
    engine->Step(kFrame);
    // The checks sit 0.1 s on either side of each change, at 4.9, 5.1, 7.9, 8.1, 12.9 and 13.1 s:
    // off for five seconds, on until 8, off again until 13.
    Run(4.9);
    EXPECT_FALSE(block->activeSelf());
    Run(0.2);
    EXPECT_TRUE(block->activeSelf());
    Run(2.8);
    EXPECT_TRUE(block->activeSelf());
    Run(0.2);
    EXPECT_FALSE(block->activeSelf());
    Run(4.8);
    EXPECT_FALSE(block->activeSelf());
    Run(0.2);
    EXPECT_TRUE(block->activeSelf());
}

TEST_F(LevelObjectsTest, PlatformsShuttleStartingRightOrDown) {
    for (bool horizontal : {true, false}) {
        GameObject* p = Spawn("runflow/moving_platform", {0, 0, 0});
        auto* pm = p->GetComponent<PlatformMovement>();
        // Direction, range and speed are set before the first step, so the platform never moves
        // with the prefab's values.
        pm->isHorizontal = horizontal;
        pm->amplitud = 2;
        pm->velocidad = 2;
        engine->Step(kFrame);
        Run(0.25);
        Vector3 pos = p->transform().position();
        if (horizontal)
            EXPECT_GT(pos.x, 0.3f);
        else
            EXPECT_LT(pos.y, -0.3f);
        // Both extremes begin at the starting position, 0, and widen as the platform moves.
        float lo = 0, hi = 0;
        for (int i = 0; i < 300; ++i) {
            engine->Step(kFrame);
            Vector3 q = p->transform().position();
            float v = horizontal ? q.x : q.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // amplitud is the whole travel, so 2 means one unit to each side of the start.
        EXPECT_NEAR(lo, -1, 0.1f) << horizontal;
        EXPECT_NEAR(hi, 1, 0.1f) << horizontal;
        engine->Destroy(p);
    }
}

TEST_F(LevelObjectsTest, ParallaxFollowsPartlyAndRepeats) {
    GameObject& cam = engine->CreateObject("Camera");
    engine->Activate(cam);
    GameObject* layer = Spawn("runflow/parallax_layer", {0, 3, 0});
    auto* px = layer->GetComponent<Parallax>();
    px->cam = &cam;
    px->lenght = 20;
    px->parallaxEffect = 0.5f;
    engine->Step(kFrame);
    cam.transform().setPosition({10, 0, 0});
    engine->Step(kFrame);
    // The layer moves by the camera's distance times the effect, 10 * 0.5 = 5, and its own height
    // of 3 is kept.
    EXPECT_FLOAT_EQ(layer->transform().position().x, 5.f);
    EXPECT_FLOAT_EQ(layer->transform().position().y, 3.f);
    cam.transform().setPosition({42, 0, 0});  // t = 21 > 0 + 20: the tile moves on
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(px->startpos, 20.f);
    // Two steps are needed because the origin moves one tile a frame. Here t = -21, so it goes
    // from 20 to 0 in the first step and from 0 to -20 in the second.
    cam.transform().setPosition({-42, 0, 0});
    engine->Step(kFrame);
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(px->startpos, -20.f);
}

// lenght, effect and x are what the scene is expected to give, and the last two are worked out
// from them. For Hills at +200, t = 200 * 0.5 = 100, and the origin advances by 16 until t is no
// longer past origin + 16, which stops it at 96.
struct LayerCase {
    const char* name;
    float lenght;  // as the scene data gives it
    float effect;
    float x;
    float startAtRight, startAtLeft;  // tile origins with the camera at +200 and at -200
};

TEST_F(LevelObjectsTest, ParallaxLayersRepeatByTheLengthTheirDataGives) {
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow(
        {-1, std::string(JB_SOURCE_ASSETS) + "/scenes/test/runflow_parallax.json"}, &error))
        << error;
    engine->Step(kFrame);
    Transform& cam = engine->Find("Main Camera")->transform();
    // The prefab's own length, and one the scene sets over it.
    const LayerCase cases[] = {{"Hills", 16, 0.5f, 0, 96, -96}, {"Far", 30, 0.8f, 4, 34, -26}};
    // Runs after every camera step. A failed ASSERT in a lambda leaves just the lambda, so the
    // sweep carries on and later steps are still checked.
    auto check = [&](const LayerCase& c, float camX) {
        GameObject& layer = *engine->Find(c.name);
        const Parallax& px = *layer.GetComponent<Parallax>();
        ASSERT_FLOAT_EQ(px.lenght, c.lenght) << c.name;
        ASSERT_FLOAT_EQ(px.parallaxEffect, c.effect) << c.name;
        // The origin may only ever differ from its starting x by whole tiles, or the pattern would
        // visibly shift.
        const float tiles = (px.startpos - c.x) / c.lenght;
        ASSERT_NEAR(tiles, std::round(tiles), 1e-3f) << c.name << " moved by a part of a tile";
        const float t = camX * (1 - c.effect);
        // t may pass the origin by one length before the jump; the extra half unit covers the
        // frame in which it does.
        ASSERT_LE(std::abs(t - px.startpos), c.lenght + 0.5f) << c.name << " fell behind";
        // Placed from the tile origin before this frame's jump, if there was one.
        const float placedFrom = layer.transform().position().x - camX * c.effect;
        // The layer is placed first and the origin jumps after, so in a frame with a jump the two
        // differ by exactly one length, and otherwise not at all.
        const float jump = std::abs(placedFrom - px.startpos);
        ASSERT_TRUE(jump < 1e-3f || std::abs(jump - c.lenght) < 1e-3f) << c.name << " " << jump;
    };
    auto sweep = [&](float to) {
        // Half units add up without rounding error. The loop ends on the target only if the camera
        // starts a whole number of half units away from it.
        const float step = to > cam.position().x ? 0.5f : -0.5f;
        while (std::abs(cam.position().x - to) > 1e-3f) {
            cam.setPosition({cam.position().x + step, 0, 0});
            // One frame for each half unit: moving the camera 200 units at once would leave the
            // layers several tiles behind, since they catch up one tile a frame.
            engine->Step(kFrame);
            for (const LayerCase& c : cases) check(c, cam.position().x);
        }
    };
    sweep(200);
    for (const LayerCase& c : cases)
        EXPECT_FLOAT_EQ(engine->Find(c.name)->GetComponent<Parallax>()->startpos, c.startAtRight)
            << c.name;
    // Coming back from the right crosses every tile edge in the other direction, so the left-hand
    // jumps are tested from a non-zero origin.
    sweep(-200);
    for (const LayerCase& c : cases)
        EXPECT_FLOAT_EQ(engine->Find(c.name)->GetComponent<Parallax>()->startpos, c.startAtLeft)
            << c.name;
    EXPECT_FLOAT_EQ(engine->Find("Hills")->transform().position().y, -2.f);
}

// A layer jumps by its length, so the length must be its sprite's width or the repeat shows a
// seam: every prefab layer's length matches the art.
TEST(ParallaxData, PrefabLengthsAreTheirSpritesWidths) {
    namespace fs = std::filesystem;
    std::vector<SheetDesc> sheets;
    std::string error;
    ASSERT_TRUE(LoadArtFolder(fs::path(JB_SOURCE_ASSETS) / "art", sheets, &error)) << error;
    int layers = 0;
    // A layer may sit anywhere in a prefab's tree.
    std::function<void(const nlohmann::json&, const fs::path&)> visit =
        [&](const nlohmann::json& obj, const fs::path& file) {
            const nlohmann::json *parallax = nullptr, *sprite = nullptr;
            // Kept as a named copy because value() returns a new array, and the two pointers taken
            // in the loop below must stay valid to the end of the visit.
            const nlohmann::json components = obj.value("components", nlohmann::json::array());
            for (const auto& c : components) {
                if (c.value("type", "") == "Parallax") parallax = &c;
                if (c.value("type", "") == "SpriteRenderer") sprite = &c;
            }
            // Children are visited before the early return, or layers under an object that is not
            // one itself would be missed.
            for (const auto& child : obj.value("children", nlohmann::json::array()))
                visit(child, file);
            if (!parallax) return;
            ++layers;
            ASSERT_NE(sprite, nullptr) << file << ": a layer with no sprite";
            const std::string name = (*sprite)["fields"]["sprite"];
            auto sheet = std::find_if(sheets.begin(), sheets.end(),
                                      [&](const SheetDesc& d) { return d.name == name; });
            ASSERT_NE(sheet, sheets.end()) << file << ": no sprite sheet " << name;
            // A width in pixels divided by the pixels in one unit gives the length in world units,
            // the measure that the layer jumps by.
            EXPECT_FLOAT_EQ((*parallax)["fields"]["lenght"].get<float>(),
                            static_cast<float>(sheet->width) / SpriteAtlas::kPixelsPerUnit)
                << file;
        };
    for (const auto& e : fs::recursive_directory_iterator(fs::path(JB_SOURCE_ASSETS) / "prefabs"))
        if (e.path().extension() == ".json")
            visit(nlohmann::json::parse(std::ifstream(e.path())), e.path());
    // Without this the test would pass when the search finds no layer at all.
    EXPECT_GT(layers, 0);
}

TEST_F(LevelObjectsTest, CarCallOutlivesTheCar) {
    GameObject& mg = engine->CreateObject("GameManager");
    manager& m = engine->AddComponent<manager>(mg);
    engine->Activate(mg);
    GameObject* car = Spawn("runflow/car", {0, 0, 0});
    engine->Step(kFrame);
    // Set by hand, as if the car had been launched, so that the test can see it being cleared.
    m.carLaunched = true;
    // Dropping the body this low makes the car ask for its own removal: the message comes in the
    // next step and the object is gone one step later.
    car->transform().Find("Body")->setPosition({0, -14, 0});
    engine->Step(kFrame);
    EXPECT_TRUE(Log::Contains("Ahora coche debe desparecer"));
    engine->Step(kFrame);
    EXPECT_EQ(Named("Car"), 0);
    // The relaunch waits about ten seconds, held by an object apart from the car: at 9.8 s the
    // flag is still set, at 10.1 s it is cleared and the waiting object has gone too.
    Run(9.8);
    EXPECT_TRUE(m.carLaunched);
    Run(0.3);
    EXPECT_FALSE(m.carLaunched);
    // The half second below 25 leaves room for the frames that run after the new time is set.
    EXPECT_GE(m.timeCar, 25.f - 0.5f);
    EXPECT_LE(m.timeCar, 40.f);
    EXPECT_TRUE(Log::Contains("El coche saldrá en breves"));
    EXPECT_EQ(Named("CarRelaunch"), 0);
}

TEST_F(LevelObjectsTest, SelfDestroyAfterCountdown) {
    auto& sd = Add<selfDestroy>("Smoke");
    sd.countdown = 1.5f;
    // 1.4 s is just short of the countdown and 1.6 s just past it.
    Run(1.4);
    EXPECT_EQ(Named("Smoke"), 1);
    Run(0.2);
    EXPECT_EQ(Named("Smoke"), 0);
}

}  // namespace
}  // namespace jb::testing
