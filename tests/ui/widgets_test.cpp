// Layout, the hit test, and the pointer rules of buttons, sliders and toggles.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/ui/ui_test_util.h"

namespace jb {
namespace {

using uitest::kDt;
using uitest::Widget;

// Checks where UI rects land on the 1280 by 720 screen, which object a point hits, and how widgets
// react to pointers. The layout and hit tests call the code directly. The button, slider and
// toggle tests install the hit test, activate their objects, queue pointer input and call Step,
// then read the widget's state and what its listeners recorded. Scripted presses skip the hit test
// by naming the object they are for. Small rigs hold an engine with its widget, so each test or
// case starts fresh.
TEST(UiRect, LaysOutFromAnchorsPivotAndParent) {
    Engine e;
    GameObject& panel = Widget(e, "panel", {100, 100, 400, 200});
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        bool inPanel;
        Rect want;
    };
    // Anchors are fractions of the parent, with y growing downwards, and sizeDelta is added to the
    // span between them. For the corner control, anchor (0, 1) is (0, 720); moving by (150, -150)
    // puts the pivot at (150, 570), and half of 200 back from there gives (50, 470). With margins,
    // the width is 1280 - 40 = 1240, centred, so x is 20.
    const Case cases[] = {
        {"bottom-left corner control",
         {0, 1},
         {0, 1},
         {0.5f, 0.5f},
         {150, -150},
         {200, 200},
         false,
         {50, 470, 200, 200}},
        {"stretched over the screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {0, 0},
         false,
         {0, 0, 1280, 720}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {-40, -20},
         false,
         {20, 10, 1240, 700}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {0, 0}, false, {0, 0, 640, 720}},
        {"top-right of a panel",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {50, 30},
         true,
         {440, 110, 50, 30}},
        {"centred in a panel",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {100, 50},
         true,
         {250, 175, 100, 50}},
    };
    for (const Case& c : cases) {
        GameObject& g = e.CreateObject(c.what, c.inPanel ? &panel.transform() : nullptr);
        auto& r = e.AddComponent<UiRect>(g);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        // The rect is worked out from the fields when asked for: the object has been neither
        // activated nor stepped.
        EXPECT_EQ(r.ScreenRect(), c.want) << c.what;
    }
    auto& pr = *panel.GetComponent<UiRect>();
    EXPECT_TRUE(pr.Contains({100, 100}));
    EXPECT_TRUE(pr.Contains({499.5f, 299.5f}));
    // The panel covers x from 100 up to but not including 500, so two rects that share an edge
    // never both claim a point on it.
    EXPECT_FALSE(pr.Contains({500, 150})) << "max edges belong to the neighbour";
    EXPECT_FALSE(pr.Contains({99, 150}));
}

TEST(UiHitTest, FindsTheTopMostActiveTarget) {
    Engine e;
    GameObject& panel = Widget(e, "panel", {0, 0, 1280, 720});
    // A bare rect is a target only with this flag set, while the objects with a Button or Toggle
    // below are found without the test setting it.
    panel.GetComponent<UiRect>()->raycastTarget = true;
    GameObject& a = Widget(e, "a", {100, 100, 200, 100}, &panel.transform());
    e.AddComponent<Button>(a);
    GameObject& b = Widget(e, "b", {250, 120, 200, 100});
    e.AddComponent<Button>(b);
    GameObject& child = Widget(e, "child", {100, 100, 100, 100});
    e.AddComponent<Toggle>(child);
    GameObject& later = Widget(e, "laterParent", {500, 0, 400, 400});
    later.GetComponent<UiRect>()->raycastTarget = true;
    // The child was created before its new parent, yet must be found above it: nesting decides
    // before creation order. Its rect now starts from the parent's corner, so it covers (600, 100)
    // to (700, 200).
    child.transform().SetParent(&later.transform());
    Widget(e, "decoration", {0, 0, 1280, 720});  // takes no pointers
    GameObject& hidden = Widget(e, "hidden", {0, 0, 1280, 720});
    e.AddComponent<Button>(hidden);
    // a and child are not listed: activating their parents is enough for them to be found.
    for (GameObject* g : {&panel, &b, &later, &hidden}) e.Activate(*g);
    // This full-screen button is the last one created and would win at each point on the screen if
    // inactive objects were not skipped.
    hidden.SetActive(false);

    struct Case {
        Vector2 at;
        GameObject* want;
    };
    // (260, 150) lies in both a and b, and b wins as the later one. (850, 350) is inside
    // laterParent but outside its child, so the parent itself is hit.
    const Case cases[] = {
        {{150, 150}, &a},     {{260, 150}, &b},     {{1000, 600}, &panel},
        {{650, 150}, &child}, {{850, 350}, &later}, {{-5, -5}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(UiHitTest(e, c.at), c.want) << c.at.x << "," << c.at.y;

    InstallUiHitTest(e);
    // Stops the test here if the hook was not set, before it is called below.
    ASSERT_TRUE(e.uiHitTest);
    EXPECT_EQ(e.uiHitTest({150, 150}), &a);
}

// The engine comes first because the references after it are made from it, in declaration order.
// The second button is there to show that a release over another widget clicks neither the first
// one nor counts as its own.
struct Clicks {
    Engine e;
    GameObject& go = Widget(e, "button", {100, 100, 200, 100});
    Button& button = e.AddComponent<Button>(go);
    GameObject& other = Widget(e, "other", {600, 100, 200, 100});
    int clicks = 0;

    // The listener keeps this, so the rig must not move while the engine can still fire clicks.
    Clicks() {
        e.AddComponent<Button>(other);
        button.onClick.AddListener(nullptr, [this](const MethodArg&) { ++clicks; });
        InstallUiHitTest(e);
        e.Activate(go);
        e.Activate(other);
        e.Step(kDt);
    }
};

TEST(UiButton, ClicksOnlyOnAReleaseOverItAfterAPressOnIt) {
    struct Step {
        enum { Press, Move, Release } what;
        Vector2 at;
    };
    struct Case {
        const char* what;
        bool interactable;
        std::vector<Step> steps;
        int clicks;
    };
    const Vector2 on{150, 150}, off{900, 600}, onOther{650, 150};
    // The release point itself decides, with no move needed first: "released on another button"
    // jumps there directly and gives no click. Leaving the button in between does not cancel the
    // press, provided the pointer is back on it at the release.
    const Case cases[] = {
        {"tap", true, {{Step::Press, on}, {Step::Release, on}}, 1},
        {"released off it", true, {{Step::Press, on}, {Step::Move, off}, {Step::Release, off}}, 0},
        {"released on another button", true, {{Step::Press, on}, {Step::Release, onOther}}, 0},
        {"pressed elsewhere", true, {{Step::Press, off}, {Step::Move, on}, {Step::Release, on}}, 0},
        {"slides off and back",
         true,
         {{Step::Press, on},
          {Step::Move, off},
          {Step::Move, on + Vector2{5, 5}},
          {Step::Release, on}},
         1},
        {"not interactable", false, {{Step::Press, on}, {Step::Release, on}}, 0},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so neither clicks nor a held press carry over.
        Clicks k;
        k.button.interactable = c.interactable;
        for (const Step& s : c.steps) {
            if (s.what == Step::Press) k.e.input().PointerPress(0, s.at);
            if (s.what == Step::Move) k.e.input().PointerMove(0, s.at);
            if (s.what == Step::Release) k.e.input().PointerRelease(0, s.at);
            // Stepping after each event puts press, move and release in separate frames.
            k.e.Step(kDt);
            if (s.what == Step::Press && s.at == on) {
                EXPECT_EQ(k.button.isPressed(), c.interactable) << c.what;
            }
        }
        EXPECT_EQ(k.clicks, c.clicks) << c.what;
        // The press must end with the release wherever it happens, including off the button.
        EXPECT_FALSE(k.button.isPressed()) << c.what;
    }
}

TEST(UiButton, LooksAndScriptedPresses) {
    Clicks k;
    EXPECT_EQ(k.button.currentColor(), k.button.normalColor);
    k.e.input().PointerPress(3, {150, 150});
    k.e.Step(kDt);
    EXPECT_EQ(k.button.currentColor(), k.button.pressedColor);
    // Set while pointer 3 is still down, with no step before the next check: the colour follows
    // the current state at once, and disabled takes precedence over pressed.
    k.button.interactable = false;
    EXPECT_EQ(k.button.currentColor(), k.button.disabledColor);
    k.e.input().PointerRelease(3, {150, 150});
    k.e.Step(kDt);
    EXPECT_EQ(k.clicks, 0) << "disabled while held";

    k.button.interactable = true;
    // Queued for the object itself, without a screen position. Press and release are handled in
    // order within the same step and still make one click.
    k.e.QueuePointerOnObject(k.go, 7, true);
    k.e.QueuePointerOnObject(k.go, 7, false);
    k.e.Step(kDt);
    EXPECT_EQ(k.clicks, 1);
}

// Records each value the slider announces, so tests can check how often it notifies as well as the
// final value.
struct SliderRig {
    Engine e;
    GameObject& go = Widget(e, "slider", {100, 300, 400, 40});
    Slider& slider = e.AddComponent<Slider>(go);
    std::vector<float> sent;

    SliderRig() {
        slider.onValueChanged.AddListener(
            nullptr, [this](const MethodArg& a) { sent.push_back(std::get<float>(a)); });
        InstallUiHitTest(e);
        e.Activate(go);
        e.Step(kDt);
    }
};

TEST(UiSlider, ValueStaysInRange) {
    SliderRig r;
    Slider& s = r.slider;
    s.setMaxValue(10);
    struct Case {
        const char* what;
        float set;
        bool whole;
        float want;
    };
    // Rounding to whole numbers happens when the value is set and the range still holds: 4.6
    // becomes 5, and 99 becomes 10.
    const Case cases[] = {
        {"inside", 4.5f, false, 4.5f},  {"below", -3, false, 0},      {"above", 12, false, 10},
        {"rounds down", 4.4f, true, 4}, {"rounds up", 4.6f, true, 5}, {"whole above", 99, true, 10},
    };
    for (const Case& c : cases) {
        s.setWholeNumbers(c.whole);
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.want) << c.what;
    }
    // Drops the events from the table above. The value is now 10, left by the last case.
    r.sent.clear();
    s.setValue(10);
    EXPECT_TRUE(r.sent.empty()) << "no change, no event";
    s.setMaxValue(3);
    EXPECT_EQ(s.value(), 3) << "a lower maximum pulls the value in";
    // The minimum of 5 is for a moment above the maximum of 3, until the next call raises that to
    // 8. The value must settle on 5 with a single event for it.
    s.setMinValue(5);
    s.setMaxValue(8);
    EXPECT_EQ(s.value(), 5);
    EXPECT_EQ(r.sent, (std::vector<float>{3, 5}));
    // The quiet setter skips the event but not the clamping: 100 becomes 8.
    s.SetValueWithoutNotify(100);
    EXPECT_EQ(s.value(), 8);
    EXPECT_EQ(r.sent.size(), 2u);
}

TEST(UiSlider, FillRectSpansFromTheLeftEdgeToTheValue) {
    SliderRig r;
    GameObject& fillGo = Widget(r.e, "fill", {5, 5, 10, 10}, &r.go.transform());
    auto* fill = fillGo.GetComponent<UiRect>();
    r.e.Activate(fillGo);
    r.slider.fillRect = fill;
    r.slider.setMaxValue(100);
    // The slider is 400 px wide for a range of 100, so each unit is 4 px: 25 gives 100 px, and 0
    // gives an empty bar. The bar takes the slider's left edge, top and height, replacing the
    // position and size that fill was created with.
    for (float v : {25.f, 0.f, 100.f, 60.f}) {
        r.slider.setValue(v);
        Rect f = fill->ScreenRect();
        EXPECT_FLOAT_EQ(f.x, 100) << v;
        EXPECT_FLOAT_EQ(f.y, 300) << v;
        EXPECT_FLOAT_EQ(f.width, 4 * v) << v;
        EXPECT_FLOAT_EQ(f.height, 40) << v;
    }
    r.slider.SetValueWithoutNotify(10);
    EXPECT_FLOAT_EQ(fill->ScreenRect().width, 40) << "quiet changes move the bar too";
}

TEST(UiSlider, DragsWithThePointerThatPressedIt) {
    SliderRig r;
    Slider& s = r.slider;
    // With a range of 100 the value is the percentage of the knob's 376 px of travel. A press at
    // 206 is 94 px from 112, so 94 / 376 gives 25.
    s.setMaxValue(100);
    Input& in = r.e.input();
    struct Case {
        const char* what;
        enum { Press, Move, Release } act;
        float x;
        float want;
    };
    // The 40-high rect has a 24-wide knob whose centre runs from x 112 to 488: the value
    // follows the knob's travel, so the knob stays under the pointer.
    const Case cases[] = {
        {"press a quarter along the travel", Case::Press, 206, 25},
        {"drag", Case::Move, 394, 75},
        {"the travel's right end", Case::Move, 488, 100},
        {"past the end", Case::Move, 900, 100},
        {"the travel's left end", Case::Move, 112, 0},
        {"back before the start", Case::Move, 20, 0},
        {"released halfway", Case::Release, 300, 50},
        {"moves after release do nothing", Case::Move, 450, 50},
    };
    for (const Case& c : cases) {
        if (c.act == Case::Press) in.PointerPress(0, {c.x, 320});
        if (c.act == Case::Move) in.PointerMove(0, {c.x, 320});
        if (c.act == Case::Release) {
            // The pointer is moved and stepped before it lifts, so the value is already 50 when
            // the release arrives. The next case then moves to 450 and must leave it there.
            in.PointerMove(0, {c.x, 320});
            r.e.Step(kDt);
            in.PointerRelease(0, {c.x, 320});
        }
        r.e.Step(kDt);
        EXPECT_NEAR(s.value(), c.want, 1e-4f) << c.what;
    }
    EXPECT_FALSE(s.isDragging());
    // Converting a value to a knob position and back must return the same value, or the knob would
    // jump when pressed. For 0.3 the centre is 112 + 0.3 * 376 = 224.8.
    for (float v : {0.f, 0.3f, 1.f})
        EXPECT_NEAR(
            Slider::NormalizedAt(r.go.GetComponent<UiRect>()->ScreenRect(),
                                 Slider::KnobCentreX(r.go.GetComponent<UiRect>()->ScreenRect(), v)),
            v, 1e-5f)
            << "the knob drawn at a value maps back to it";

    // If it were accepted, this press would set the value to about 10, since 38 / 376 is 0.101.
    s.interactable = false;
    in.PointerPress(0, {150, 320});
    r.e.Step(kDt);
    EXPECT_EQ(s.value(), 50) << "not interactable";
}

TEST(UiToggle, ClickFlipsAndNotifies) {
    Engine e;
    GameObject& go = Widget(e, "toggle", {0, 0, 50, 50});
    auto& t = e.AddComponent<Toggle>(go);
    std::vector<bool> sent;
    t.onValueChanged.AddListener(nullptr,
                                 [&](const MethodArg& a) { sent.push_back(std::get<bool>(a)); });
    InstallUiHitTest(e);
    e.Activate(go);
    e.Step(kDt);
    for (int i = 0; i < 2; ++i) {
        e.input().PointerPress(0, {10, 10});
        e.Step(kDt);
        e.input().PointerRelease(0, {10, 10});
        e.Step(kDt);
    }
    // A toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
    t.setIsOn(true);
    EXPECT_EQ(sent.size(), 2u) << "already on";
}

}  // namespace
}  // namespace jb

namespace jb {
namespace {

// The object has no rect and no hit test is installed: events are queued for it directly, and the
// pointer id alone decides which release ends the press.
TEST(UiPointerEvents, PressAndReleaseOfTheSamePointerOnly) {
    Engine e;
    GameObject& go = e.CreateObject("Jump");
    auto& pe = e.AddComponent<PointerEvents>(go);
    e.Activate(go);
    std::vector<std::string> seen;
    pe.onPointerDown.AddListener(nullptr, [&](const MethodArg&) { seen.push_back("down"); });
    pe.onPointerUp.AddListener(nullptr, [&](const MethodArg&) { seen.push_back("up"); });
    e.Step(1.0 / 60);
    e.QueuePointerOnObject(go, 1, true);
    e.Step(1.0 / 60);
    e.QueuePointerOnObject(go, 2, false);  // another finger lifting
    e.Step(1.0 / 60);
    // Pointer 2 never pressed here, so its release is ignored and pointer 1 still holds the
    // object.
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
    e.QueuePointerOnObject(go, 1, false);
    e.Step(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace jb
