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
#include "tests/ui/ui_test_util.h"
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

// An element with a label sticking out to its right, a badge at the label's end and, inside a
// child without a rect of its own, a tab hanging below it; the camera far from the origin, where
// floats are coarse.
struct EdgeScene {
    Engine e;
    SeeThrough* see = nullptr;
    UiRect* element = nullptr;
    GameObject* thing = nullptr;
    float half = 0;  // the margin in screen pixels

    EdgeScene() {
        GameObject& cam = e.CreateObject("Camera");
        e.AddComponent<Camera>(cam);
        cam.transform().setPosition({4000.3f, -2500.7f, 0});
        e.Activate(cam);
        GameObject& el = uitest::Widget(e, "Element", {40, 30, 200, 60});
        element = el.GetComponent<UiRect>();
        auto& label = e.AddComponent<UiRect>(e.CreateObject("Label", &el.transform()));
        label.anchorMin = label.anchorMax = {1, 0.5f};
        label.pivot = {0, 0.5f};
        label.sizeDelta = {80, 20};
        auto& badge = e.AddComponent<UiRect>(e.CreateObject("Badge", &label.transform()));
        badge.anchorMin = badge.anchorMax = {1, 0.5f};
        badge.pivot = {0, 0.5f};
        badge.sizeDelta = {30, 10};
        GameObject& group = e.CreateObject("Group", &el.transform());
        auto& tab = e.AddComponent<UiRect>(e.CreateObject("Tab", &group.transform()));
        tab.anchorMin = tab.anchorMax = {0.5f, 1};
        tab.pivot = {0.5f, 0};
        tab.sizeDelta = {40, 50};
        GameObject& hud = e.CreateObject("Hud");
        see = &e.AddComponent<SeeThrough>(hud);
        see->elements.emplace_back(&el);
        see->fadeSeconds = 0;
        e.Activate(el);
        e.Activate(hud);
        thing = &e.CreateObject("Thing");
        e.AddComponent<SpriteRenderer>(*thing);
        e.AddComponent<BoxCollider2D>(*thing).isTrigger = true;
        e.Activate(*thing);
        const ScreenMapping map = Camera::Main(e)->screenMapping();
        half = see->margin * map.size.y / (2 * map.half.y);
    }
    // Whether the element shows through with the thing at this screen point.
    bool FadesWith(Vector2 screen) {
        thing->transform().setPosition(Camera::Main(e)->ScreenToWorldPoint(screen));
        e.Step(uitest::kDt);
        const bool faded = element->alpha < 1;
        element->alpha = 1;
        return faded;
    }
};

TEST(HudSeeThrough, SomethingCountsUpToTheMarginAroundTheElementAndWhatHangsOffIt) {
    EdgeScene s;
    ASSERT_GT(s.half, 2);
    const float h = s.half;
    struct Case {
        const char* where;
        Vector2 at;
        bool fades;
    };
    // The element spans x 40..240, y 30..90, its label x 240..320, y 50..70, the badge x 320..350,
    // y 55..65 and the tab x 120..160, y 90..140: a thing counts within the margin of the box
    // around them all.
    const Case cases[] = {
        {"inside", {100, 60}, true},
        {"in the box, off the element", {300, 120}, true},
        {"left, within the margin", {40 - h + 1, 60}, true},
        {"left, past it", {40 - h - 1, 60}, false},
        {"above, within", {100, 30 - h + 1}, true},
        {"above, past", {100, 30 - h - 1}, false},
        {"at the badge's end, within", {350 + h - 1, 60}, true},
        {"at the badge's end, past", {350 + h + 1, 60}, false},
        {"under the tab, within", {60, 140 + h - 1}, true},
        {"under the tab, past", {60, 140 + h + 1}, false},
        {"far off", {900, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(s.FadesWith(c.at), c.fades);
    }
}

}  // namespace
}  // namespace jb
