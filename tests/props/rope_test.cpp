// Ropes: links hang from their anchor, a swipe cuts the first link it
// crosses, and what hangs below a cut link falls.
#include <algorithm>
#include <optional>

#include "pickups/drop.h"
#include "platform/looks/camera.h"
#include "platform/looks/line_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "props/chain.h"
#include "props/cut_mouse.h"
#include "props/link.h"
#include "tests/run/run_fixture.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/input_names.h"

namespace jb::testing {
namespace {

// Every test calls MakeRope before using the pointers below, which are null until then. A test
// that needs objects older than the rope creates them first.
class RopeTest : public RunflowTest {
protected:
    void MakeRope() {
        GameObject& cam = engine->CreateObject("Main Camera");
        cam.setTag(Camera::kMainCameraTag);
        camera = &engine->AddComponent<Camera>(cam);
        engine->Activate(cam);

        GameObject* w = Spawn("runflow/tornillo", {0, 0, 0});  // any body will do as a weight
        w->setName("Weight");
        w->GetComponent<drop>()->bossLevel = false;
        w->GetComponent<BoxCollider2D>()->isTrigger = false;
        weight = w->GetComponent<Rigidbody2D>();
        rope = Spawn("runflow/rope", {0, 3, 0})->GetComponent<Chain>();
        rope->weight = weight;
        // Puts the weight at the rope's lower end, 3 - 6 * 0.5 = 0, so that the first step does
        // not begin with a stretched rope. The second of running afterwards lets it settle.
        w->transform().setPosition({0, 3 - rope->linkCount * rope->linkLength, 0});
        swipe = Spawn("runflow/swipe", {0, 0, 0})->GetComponent<CutMouse>();
        engine->Step(kFrame);
        Run(1);
    }
    // The inverse of ScreenToWorldPoint, worked out from where pixels (0, 0) and (1, 1) lie in the
    // world. If pixel 0 were at x -8 and a pixel 0.0125 wide, x -4 would give 4 / 0.0125 = 320.
    Vector2 Screen(float x, float y) {
        Vector3 origin = camera->ScreenToWorldPoint({0, 0});
        Vector3 unit = camera->ScreenToWorldPoint({1, 1});
        return {(x - origin.x) / (unit.x - origin.x), (y - origin.y) / (unit.y - origin.y)};
    }
    // Press, move and release each get a step of their own, so the whole stretch between the two
    // points is crossed in the single frame of the move.
    void Swipe(Vector2 from, Vector2 to) {
        engine->input().PointerPress(0, Screen(from.x, from.y));
        engine->Step(kFrame);
        engine->input().PointerMove(0, Screen(to.x, to.y));
        engine->Step(kFrame);
        engine->input().PointerRelease(0, Screen(to.x, to.y));
        engine->Step(kFrame);
    }
    // A cut link stays in the list with its hinge switched off, so cuts are counted by hinge and
    // not by the list's size.
    int Cut() const {
        int n = 0;
        for (auto& l : rope->links)
            if (!l->GetComponent<HingeJoint2D>()->isActiveAndEnabled()) ++n;
        return n;
    }

    Camera* camera = nullptr;
    Rigidbody2D* weight = nullptr;
    Chain* rope = nullptr;
    CutMouse* swipe = nullptr;
};

TEST_F(RopeTest, RopeHoldsItsWeight) {
    MakeRope();
    ASSERT_EQ(rope->links.size(), 6u);
    Run(2);
    // It began near 0 and three seconds have passed; a weight that had come loose would be far
    // below this.
    EXPECT_GT(weight->transform().position().y, -1.f);
}

TEST_F(RopeTest, FastSwipeCutsOneLinkAndTheWeightFalls) {
    MakeRope();
    // Across link 3 (y = 3 - 3.5 * 0.5), from well left to well right in one frame.
    Swipe({-4, 1.25f}, {4, 1.25f});
    EXPECT_EQ(Cut(), 1);
    EXPECT_FALSE(rope->links[3]->GetComponent<HingeJoint2D>()->isActiveAndEnabled());
    Run(1.5);
    EXPECT_LT(weight->transform().position().y, -3.f);
    // The top link hangs from the anchor at 3, so it stays above 2 while everything under the cut
    // falls.
    EXPECT_GT(rope->links[0]->transform().position().y, 2.f);  // the top stays up
}

TEST_F(RopeTest, SwipeOverOtherCollidersCutsNothing) {
    MakeRope();
    GameObject& wall = engine->CreateObject("Wall");
    engine->AddComponent<BoxCollider2D>(wall).size = {0.5f, 10};
    // The wall stands between the swipe's start at -4 and the rope at 0, and the swipe acts on the
    // first collider it meets, even one that is not a link.
    wall.transform().setPosition({-2, 0, 0});
    engine->Activate(wall);
    engine->Step(kFrame);
    Swipe({-4, 1.25f}, {4, 1.25f});  // the wall comes first
    EXPECT_EQ(Cut(), 0);
}

TEST_F(RopeTest, ReleaseStopsCuttingAndCollapsesTheLine) {
    MakeRope();
    engine->input().PointerPress(0, Screen(-4, 1.25f));
    engine->Step(kFrame);
    EXPECT_TRUE(swipe->cutOn);
    // The move stops at -3, short of the rope. The release then lands on its far side, which must
    // not count as a swipe across it.
    engine->input().PointerMove(0, Screen(-3, 1.25f));
    engine->Step(kFrame);
    engine->input().PointerRelease(0, Screen(4, 1.25f));
    engine->Step(kFrame);
    EXPECT_FALSE(swipe->cutOn);
    EXPECT_EQ(Cut(), 0);
    auto* line = swipe->line.get();
    ASSERT_NE(line, nullptr);
    // Both ends at the same point leave nothing of the line to see.
    EXPECT_EQ(line->GetPosition(0), line->GetPosition(1));
}

TEST_F(RopeTest, CutMeLeavesNonLinksAlone) {
    MakeRope();
    GameObject& other = engine->CreateObject("Other");
    auto& hinge = engine->AddComponent<HingeJoint2D>(other);
    engine->Activate(other);
    // Having a hinge is not enough to be cut: the object must be a link, or its hinge stays
    // enabled.
    Chain::CutMe(other);
    EXPECT_TRUE(hinge.enabled());
}

TEST_F(RopeTest, DestroyedLinksLeaveTheList) {
    MakeRope();
    engine->Destroy(rope->links[5].get());
    // The list is checked after a step, once the destruction has been carried out.
    engine->Step(kFrame);
    EXPECT_EQ(rope->links.size(), 5u);
}

// Keys and pads see the key that cuts a rope beside it (a shot flies up to it);
// touch players swipe and see none; a cut rope shows none.
TEST_F(RopeTest, HintNamesTheShootKeyBesideTheRopeInTheKeyLook) {
    // Created before MakeRope on purpose: the drawing order checked at the end must hold even
    // though the panel is older than the hint.
    GameObject& panel = engine->CreateObject("Panel");
    engine->AddComponent<UiRect>(panel).sizeDelta = {1280, 720};
    engine->AddComponent<Image>(panel).sprite = "ui/panel";
    engine->Activate(panel);
    MakeRope();
    DrawListOptions keys;
    keys.controlsHidden = true;
    // Just the shoot action is answered with "J", so finding that text proves that the hint asked
    // for the right key.
    keys.prompt = [](const std::string& in) { return in == input::Shoot ? "J" : "?"; };
    auto cap = [&](const DrawListOptions& o) -> std::optional<DrawItem> {
        for (const DrawItem& d : BuildDrawList(*engine, GameAtlas(), o).items)
            if (d.kind == DrawKind::Text && d.text == "J") return d;
        return std::nullopt;
    };
    const std::optional<DrawItem> shown = cap(keys);
    ASSERT_TRUE(shown);
    // Screen y grows downwards, so the rope's top has the smaller y. The hint must end left of the
    // rope, less than 128 pixels away, and lie between its two ends.
    const Vector2 top = camera->WorldToScreenPoint({0, 3, 0});
    const Vector2 bottom = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_LT(shown->x + shown->w, top.x) << "beside the rope, clear of it";
    EXPECT_GT(shown->x + shown->w, top.x - 64 * 2);
    EXPECT_GT(shown->y, top.y);
    EXPECT_LT(shown->y + shown->h, bottom.y);
    EXPECT_FALSE(cap({})) << "the touch look swipes";

    // The pause panel, made with the scene before the rope made its hint, covers it.
    const DrawList list = BuildDrawList(*engine, GameAtlas(), keys);
    // The place of the first match in drawing order; a smaller number is drawn earlier and so lies
    // underneath.
    auto at = [&](auto pred) {
        return std::find_if(list.items.begin(), list.items.end(), pred) - list.items.begin();
    };
    EXPECT_LT(at([](const DrawItem& d) { return d.text == "J"; }),
              at([](const DrawItem& d) { return d.w == 1280 && d.h == 720; }));

    Chain::CutMe(*rope->links[2]);
    Run(0.1);
    EXPECT_FALSE(cap(keys)) << "a cut rope needs no hint";
}

}  // namespace
}  // namespace jb::testing
