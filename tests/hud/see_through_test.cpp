// The HUD never hides the play: a pickup, an enemy or the hero behind a HUD
// element makes that element see-through, in a short fade, and it comes back
// once the spot is clear; scenery and the elements elsewhere change nothing.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "hud/see_through.h"
#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/render/draw_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60;

GameObject* Find(Engine& engine, const std::string& name) {
    for (GameObject* go : engine.AllObjects())
        if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
}

// The world point drawn at the centre of a HUD element.
Vector3 Behind(Engine& engine, const char* element) {
    const Vector2 c = Find(engine, element)->GetComponent<UiRect>()->ScreenRect().center();
    return Camera::Main(engine)->ScreenToWorldPoint(c);
}

float DrawnAlphaOf(Engine& engine, const std::string& words) {
    const DrawList list = BuildDrawList(engine, jb::testing::GameAtlas(), {});
    for (const DrawItem& d : list.items)
        if (d.kind == DrawKind::Text && d.text == words) return d.color.a;
    return -1;
}

TEST(HudSeeThrough, AnElementFadesWhileSomethingPlaysBehindIt) {
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(10, kDt);
    ASSERT_NE(Camera::Main(*engine), nullptr);
    auto* label = Find(*engine, "EnergyLabel")->GetComponent<UiRect>();
    auto* pause = Find(*engine, "PauseButton")->GetComponent<UiRect>();
    const std::string words = Find(*engine, "EnergyLabel")->GetComponent<Text>()->text;
    ASSERT_FLOAT_EQ(DrawnAlphaOf(*engine, words), 1);
    // Asked to fade near-clear, it still stops where the values read.
    SeeThrough* fader = nullptr;
    for (GameObject* go : engine->AllObjects())
        if (auto* s = go->GetComponent<SeeThrough>()) fader = s;
    ASSERT_NE(fader, nullptr);
    fader->seeThroughAlpha = 0.1f;
    const float kFaded = SeeThrough::kReadableAlpha;
    ASSERT_GE(kFaded, 0.5f) << "a faded full bullet must not pass for an empty place";

    struct Case {
        const char* what;
        bool collider;  // something that plays, not scenery
        bool fades;
    };
    for (const Case c : {Case{"a pickup", true, true}, Case{"a scenery sprite", false, false}}) {
        SCOPED_TRACE(c.what);
        GameObject& thing = engine->CreateObject("Thing");
        engine->AddComponent<SpriteRenderer>(thing).sprite = "pickups/ammo_box";
        if (c.collider) engine->AddComponent<BoxCollider2D>(thing).isTrigger = true;
        thing.transform().setPosition(Behind(*engine, "EnergyLabel"));
        engine->Activate(thing);
        engine->Step(kDt);
        if (c.fades) {
            EXPECT_LT(label->alpha, 1) << "the fade starts at once";
            EXPECT_GT(label->alpha, kFaded) << "and takes a moment";
        }
        engine->Steps(12, kDt);  // 0.2 s: past the fade
        EXPECT_FLOAT_EQ(label->alpha, c.fades ? kFaded : 1);
        EXPECT_FLOAT_EQ(DrawnAlphaOf(*engine, words), c.fades ? kFaded : 1) << "as drawn";
        EXPECT_FLOAT_EQ(pause->alpha, 1) << "an element with nothing behind it stays";

        thing.transform().setPosition(Behind(*engine, "EnergyLabel") + Vector3{0, -4, 0});
        engine->Steps(12, kDt);
        EXPECT_FLOAT_EQ(label->alpha, 1) << "back once the spot is clear";
        engine->Destroy(&thing);
        engine->Step(kDt);
    }
}

}  // namespace
}  // namespace jb
