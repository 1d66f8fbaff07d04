// Keyboard and gamepad focus: moving by direction, Submit as a click, sliders,
// in-game controls that never take focus, modal panels, and the device map.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/art/sprite_atlas.h"
#include "platform/render/draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/window/nav_input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_util.h"
#include "vocabulary/input_names.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

using uitest::kDt;
using uitest::Widget;

struct Menu {
    Engine e;
    std::map<std::string, int> clicks;
    std::vector<std::string> pointerEvents;

    Menu() {
        InstallUiHitTest(e);
        InstallFocusNavigation(e);
    }
    FocusNavigator& nav() { return *e.service<FocusNavigator>(); }

    Button& AddButton(const std::string& name, Rect r, Transform* parent = nullptr) {
        GameObject& go = Widget(e, name.c_str(), r, parent);
        e.AddComponent<Image>(go);
        auto& b = e.AddComponent<Button>(go);
        b.onClick.AddListener(nullptr, [this, name](const MethodArg&) { ++clicks[name]; });
        if (!parent) e.Activate(go);
        return b;
    }
    GameObject& AddPanel(const char* name, Rect r) {
        GameObject& go = Widget(e, name, r);
        e.AddComponent<Image>(go);
        return go;
    }
    // Down for one frame, then let go, as a script's tap.
    void Tap(const char* input) {
        e.input().PressButton(input);
        e.Step(kDt);
        e.input().ReleaseButton(input);
        e.Step(kDt);
    }
    std::string Focused() {
        GameObject* f = nav().shownFocus();
        return f ? f->name() : "";
    }
    int Outlines() {
        static const SpriteAtlas atlas;
        DrawList list = BuildDrawList(e, atlas, {});
        return static_cast<int>(std::count_if(list.items.begin(), list.items.end(), [](auto& d) {
            return d.kind == DrawKind::OutlineRect;
        }));
    }
};

TEST(UiFocus, MovesByDirectionAndSkipsWhatCannotBeUsed) {
    Menu m;
    // Four columns by three rows; r0c2 is hidden and r1c1 cannot be used.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            std::string name = "r" + std::to_string(row) + "c" + std::to_string(col);
            Button& b = m.AddButton(name, {100.f + 250 * static_cast<float>(col),
                                           100.f + 200 * static_cast<float>(row), 200, 100});
            if (name == "r0c2") b.gameObject().SetActive(false);
            if (name == "r1c1") b.interactable = false;
        }
    m.e.Step(kDt);
    struct Case {
        const char* input;
        const char* want;
    };
    const Case cases[] = {
        {input::UiDown, "r0c0"},   // the first input picks the top-left without moving
        {input::UiRight, "r0c1"},  //
        {input::UiRight, "r0c3"},  // over the hidden one
        {input::UiLeft, "r0c1"},   //
        {input::UiDown, "r2c1"},   // over the one that cannot be used
        {input::UiDown, "r2c1"},   // nothing further down
        {input::UiLeft, "r2c0"},   //
        {input::UiUp, "r1c0"},     //
        {input::UiRight, "r1c2"},  //
    };
    for (const Case& c : cases) {
        m.Tap(c.input);
        EXPECT_EQ(m.Focused(), c.want) << "after " << c.input;
    }
    EXPECT_TRUE(m.clicks.empty());
}

// Presses struck within one frame all count, the moves before the click; after a click the
// rest wait a frame, for the screen that click opened.
TEST(UiFocus, PressesWithinOneFrameAllCount) {
    Menu m;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            std::string name = "r" + std::to_string(row) + "c" + std::to_string(col);
            m.AddButton(name, {100.f + 300 * static_cast<float>(col),
                               100.f + 200 * static_cast<float>(row), 200, 100});
        }
    m.e.Step(kDt);
    auto strike = [&m](std::initializer_list<const char*> inputs) {
        for (const char* in : inputs) {
            m.e.input().PressButton(in);
            m.e.input().ReleaseButton(in);
        }
        m.e.Step(kDt);
    };
    strike({input::UiDown});  // picks r0c0
    strike({input::UiDown, input::UiRight});
    EXPECT_EQ(m.Focused(), "r1c1");
    strike({input::UiUp, input::Submit});
    EXPECT_EQ(m.clicks, (std::map<std::string, int>{{"r0c1", 1}})) << "up, then the click";
    strike({input::Submit, input::Cancel});
    EXPECT_EQ(m.clicks["r0c1"], 2);
    strike({input::UiLeft});
    EXPECT_EQ(m.Focused(), "r0c0");
}

// The Settings screen's foot: a row of wide buttons under a row of small ones. Right from the
// right-most wide one has nothing to its right (the small ones above do not reach past it).
TEST(UiFocus, ADirectionOnlyReachesWhatLiesThatWay) {
    Menu m;
    for (int i = 0; i < 6; ++i)
        m.AddButton("shake" + std::to_string(i), {640.f + 90 * static_cast<float>(i), 515, 75, 70});
    m.AddButton("display", {145, 605, 310, 85});
    m.AddButton("back", {505, 605, 270, 85});
    m.AddButton("controls", {830, 605, 340, 85});
    m.AddButton("web", {30, 600, 180, 80}).gameObject().SetActive(false);
    m.e.Step(kDt);
    m.nav().SetFocus(m.e.Find("controls"), true);
    struct Case {
        const char* input;
        const char* want;
    };
    const Case cases[] = {
        {input::UiRight, "controls"},  // shake4 and shake5 lie above, not to the right
        {input::UiUp, "shake4"},       // straight above
        {input::UiDown, "controls"},   //
        {input::UiLeft, "back"},       //
        {input::UiLeft, "display"},    //
        {input::UiUp, "shake0"},       // the nearest above, though off to the side
        {input::UiRight, "shake1"},    //
    };
    for (const Case& c : cases) {
        m.Tap(c.input);
        EXPECT_EQ(m.Focused(), c.want) << "after " << c.input;
    }
    // The title's corner: Up from WEB reaches the nearest menu button above it, not one
    // further up.
    Menu title;
    title.AddButton("web", {30, 600, 180, 80});
    for (int i = 0; i < 5; ++i)
        title.AddButton("menu" + std::to_string(i),
                        {480, 200.f + 90 * static_cast<float>(i), 320, 76});
    title.e.Step(kDt);
    title.nav().SetFocus(title.e.Find("web"), true);
    title.Tap(input::UiUp);
    EXPECT_EQ(title.Focused(), "menu4");
    title.Tap(input::UiLeft);
    EXPECT_EQ(title.Focused(), "web");
}

// A pointer that only rests over a widget neither takes nor pins the focus; after a click the
// first arrow shows the focus and moves it at once; on keys a screen with no main button opens
// with its top-left widget shown.
TEST(UiFocus, KeysWorkWhateverThePointerRestsOn) {
    Menu m;
    GameObject& menu = m.AddPanel("Menu", {0, 0, 1280, 720});
    m.AddButton("Play", {490, 200, 300, 80}, &menu.transform()).defaultFocus = true;
    m.AddButton("Controls", {490, 320, 300, 80}, &menu.transform());
    m.AddButton("Quit", {490, 440, 300, 80}, &menu.transform());
    m.e.Activate(menu);
    GameObject& page = m.AddPanel("Page", {0, 0, 1280, 720});
    m.AddButton("Cell1", {300, 300, 200, 60}, &page.transform());
    m.AddButton("Cell2", {300, 400, 200, 60}, &page.transform());
    m.e.Activate(page);
    page.SetActive(false);
    m.e.Step(kDt);

    m.e.input().PointerMove(0, {640, 360});  // resting over Controls
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Play") << "the very first key shows where the focus starts";
    m.Tap(input::UiDown);
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Quit");
    m.Tap(input::UiUp);
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks, (std::map<std::string, int>{{"Controls", 1}}));

    page.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Cell1") << "no main button: its top-left, shown at once";
    m.e.input().PointerMove(0, {400, 430});  // resting over Cell2
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks["Cell1"], 1);
    EXPECT_EQ(m.clicks["Cell2"], 0);

    // A click elsewhere hides the focus; the next arrow shows it and moves on from there.
    m.e.input().PointerPress(0, {1200, 700});
    m.e.Step(kDt);
    m.e.input().PointerRelease(0, {1200, 700});
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "");
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Cell2");
}

TEST(UiFocus, SubmitClicksTheFocusedWidgetLikeATap) {
    Menu m;
    Button& play = m.AddButton("Play", {100, 100, 300, 80});
    auto& events = m.e.AddComponent<PointerEvents>(play.gameObject());
    events.onPointerDown.AddListener(nullptr,
                                     [&](const MethodArg&) { m.pointerEvents.push_back("down"); });
    events.onPointerUp.AddListener(nullptr,
                                   [&](const MethodArg&) { m.pointerEvents.push_back("up"); });
    m.AddButton("Quit", {100, 300, 300, 80});
    GameObject& sound = Widget(m.e, "Sound", {100, 500, 80, 80});
    auto& toggle = m.e.AddComponent<Toggle>(sound);
    m.e.Activate(sound);
    m.e.Step(kDt);

    m.Tap(input::Submit);
    EXPECT_EQ(m.Focused(), "Play") << "the first Submit shows the focus";
    EXPECT_TRUE(m.clicks.empty());
    EXPECT_EQ(m.Outlines(), 2) << "the focus ring";
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks["Play"], 1);
    EXPECT_EQ(m.pointerEvents, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(play.isPressed());

    m.Tap(input::UiDown);
    m.Tap(input::UiDown);
    m.Tap(input::Submit);
    EXPECT_FALSE(toggle.isOn()) << "a toggle flips on Submit";

    // Made unusable while focused: Submit must not click it.
    m.Tap(input::UiUp);
    ASSERT_EQ(m.Focused(), "Quit");
    m.nav().focused()->GetComponent<Button>()->interactable = false;
    m.Tap(input::Submit);
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks["Quit"], 0);
    EXPECT_EQ(m.clicks["Play"], 2) << "the focus went back to the top-left";

    // A mouse press hides the ring: pointer players never see it.
    m.e.input().PointerPress(0, {900, 600});
    m.e.Step(kDt);
    m.e.input().PointerRelease(0, {900, 600});
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "");
    EXPECT_EQ(m.Outlines(), 0);
}

TEST(UiFocus, LeftAndRightStepAFocusedSlider) {
    Menu m;
    GameObject& go = Widget(m.e, "Music", {100, 100, 400, 40});
    auto& slider = m.e.AddComponent<Slider>(go);
    slider.setMaxValue(100);
    slider.setWholeNumbers(true);
    m.AddButton("Back", {100, 300, 200, 80});
    m.e.Activate(go);
    m.e.Step(kDt);

    m.Tap(input::UiRight);
    ASSERT_EQ(m.Focused(), "Music");
    EXPECT_EQ(slider.value(), 0) << "the first input only shows the focus";
    m.Tap(input::UiRight);
    m.Tap(input::UiRight);
    m.Tap(input::UiLeft);
    EXPECT_EQ(slider.value(), 10);
    // Held: one step, then repeats after kRepeatDelay every kRepeatInterval (3 in 44 frames).
    m.e.input().PressButton(input::UiRight);
    m.e.Steps(44, kDt);
    m.e.input().ReleaseButton(input::UiRight);
    m.e.Step(kDt);
    EXPECT_EQ(slider.value(), 50);
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Back");
    EXPECT_EQ(slider.value(), 50);
}

TEST(UiFocus, InGameControlsNeverTakeFocusButThePauseMenuDoes) {
    Menu m;
    // The HUD: pause button top-right, action buttons bottom-right, nearest the top-left first.
    for (auto [name, r] : {std::pair{"Shoot", Rect{20, 20, 110, 110}},
                           std::pair{"PauseButton", Rect{1160, 10, 100, 100}},
                           std::pair{"Jump", Rect{1100, 560, 110, 110}}})
        m.AddButton(name, r).navigable = false;
    GameObject& pause = m.AddPanel("PauseMenu", {0, 0, 1280, 720});
    m.AddButton("ResumeButton", {480, 300, 320, 100}, &pause.transform());
    m.AddButton("HomeButton", {480, 430, 320, 100}, &pause.transform());
    m.e.Activate(pause);
    pause.SetActive(false);
    m.e.Step(kDt);

    for (const char* in : input::kUiInputs) m.Tap(in);
    EXPECT_EQ(m.nav().focused(), nullptr);
    EXPECT_TRUE(m.clicks.empty());

    pause.SetActive(true);
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "ResumeButton");
    m.Tap(input::UiDown);
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks, (std::map<std::string, int>{{"HomeButton", 1}}));
}

// The shipped HUD: arrows steer the hero, so its touch controls stay out of focus; the
// pause menu the pause button opens takes it.
TEST(UiFocus, ShippedHudControlsStayOutOfFocusButThePauseMenuTakesIt) {
    namespace fs = std::filesystem;
    fs::path data = jb::testing::UniqueTestDir("jb-focus");
    fs::create_directories(data);
    GameSetup setup;
    setup.assets = JB_SOURCE_ASSETS;
    setup.dataDir = data;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(30, kDt);
    auto names = [&] {
        std::vector<std::string> out;
        for (GameObject* g : NavigableWidgets(*engine)) out.push_back(g->name());
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{});

    GameObject* pause = engine->Find("PauseButton");
    ASSERT_NE(pause, nullptr);
    engine->QueuePointerOnObject(*pause, 0, true);
    engine->QueuePointerOnObject(*pause, 0, false);
    engine->Step(kDt);
    EXPECT_EQ(names(), (std::vector<std::string>{"ResumeButton", "HomeButton"}));
    engine->input().PressButton(input::UiDown);
    engine->Step(kDt);
    GameObject* focus = engine->service<FocusNavigator>()->shownFocus();
    EXPECT_EQ(focus ? focus->name() : "", "ResumeButton");
    engine.reset();
    fs::remove_all(data);
}

TEST(UiFocus, FocusMovesIntoAPanelShownAboveTheMenu) {
    Menu m;
    GameObject& menu = m.AddPanel("Menu", {0, 0, 1280, 720});
    m.AddButton("Play", {490, 200, 300, 80}, &menu.transform());
    m.AddButton("Settings", {490, 400, 300, 80}, &menu.transform());
    m.AddButton("Web", {20, 620, 80, 80}, &menu.transform());  // outside the dialog
    m.e.Activate(menu);
    GameObject& dialog = m.AddPanel("Dialog", {340, 160, 600, 400});
    m.AddButton("Yes", {40, 260, 240, 80}, &dialog.transform());  // rects within the dialog
    m.AddButton("No", {320, 260, 240, 80}, &dialog.transform()).cancel = true;
    m.e.Activate(dialog);
    dialog.SetActive(false);
    m.e.Step(kDt);

    m.Tap(input::Cancel);
    EXPECT_TRUE(m.clicks.empty()) << "no cancel button on screen";
    EXPECT_EQ(m.Focused(), "Play") << "on keys now: the top-left shows";
    m.Tap(input::UiDown);
    ASSERT_EQ(m.Focused(), "Settings");

    dialog.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Yes") << "the dialog covers the focus and, on keys, shows its own";
    m.Tap(input::UiUp);
    EXPECT_EQ(m.Focused(), "Yes");
    m.Tap(input::UiUp);
    EXPECT_EQ(m.Focused(), "Yes") << "Play lies under the dialog";
    m.Tap(input::UiRight);
    EXPECT_EQ(m.Focused(), "No");
    m.Tap(input::UiLeft);
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Web") << "a button beside the dialog stays in reach";
    m.Tap(input::Cancel);
    EXPECT_EQ(m.clicks, (std::map<std::string, int>{{"No", 1}}));
}

TEST(UiFocus, PanelsOpenWithTheFocusOnTheirMainButton) {
    Menu m;
    GameObject& menu = m.AddPanel("Menu", {0, 0, 1280, 720});
    m.AddButton("Settings", {490, 200, 300, 80}, &menu.transform());
    m.AddButton("Play", {490, 400, 300, 80}, &menu.transform()).defaultFocus = true;
    m.e.Activate(menu);
    GameObject& dialog = m.AddPanel("Dialog", {340, 160, 600, 400});
    m.AddButton("Quit", {40, 260, 240, 80}, &dialog.transform());
    m.AddButton("Stay", {320, 260, 240, 80}, &dialog.transform()).defaultFocus = true;
    m.e.Activate(dialog);
    dialog.SetActive(false);
    m.e.Step(kDt);

    // Before any key nothing shows; the first Submit shows the main button, the next presses it.
    EXPECT_EQ(m.Focused(), "");
    m.Tap(input::Submit);
    EXPECT_EQ(m.Focused(), "Play");
    EXPECT_TRUE(m.clicks.empty());
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks, (std::map<std::string, int>{{"Play", 1}}));

    // On keys, a panel that opens shows its main button at once: one Submit presses it.
    dialog.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Stay");
    m.Tap(input::Submit);
    EXPECT_EQ(m.clicks["Stay"], 1);
    EXPECT_EQ(m.clicks["Quit"], 0);
    dialog.SetActive(false);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Play") << "back on the menu, its main button";

    // A click hands the menus back to the pointer: no outline until the next key.
    m.e.input().PointerPress(0, {640, 240});
    m.e.Step(kDt);
    m.e.input().PointerRelease(0, {640, 240});
    m.e.Step(kDt);
    EXPECT_EQ(m.clicks["Settings"], 1);
    dialog.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "");
}

// A window opened from a menu button gives the focus back to that button when it closes,
// through a page opened from the window too; and Down from a small button reaches the wide
// one straight below it before a nearer one off to the side.
TEST(UiFocus, ClosingAScreenReturnsTheFocusToItsOpener) {
    Menu m;
    GameObject& menu = m.AddPanel("Menu", {0, 0, 1280, 720});
    m.AddButton("Play", {490, 100, 300, 80}, &menu.transform()).defaultFocus = true;
    m.AddButton("Profile", {490, 200, 300, 80}, &menu.transform());
    m.e.Activate(menu);
    GameObject& window = m.AddPanel("Window", {100, 50, 1080, 620});
    m.AddButton("Close", {1000, 20, 70, 70}, &window.transform());
    m.AddButton("Upgrade", {660, 340, 360, 60}, &window.transform()).defaultFocus = true;
    m.AddButton("Badge", {920, 440, 80, 80}, &window.transform());
    m.AddButton("Help", {840, 540, 200, 60}, &window.transform());
    m.e.Activate(window);
    window.SetActive(false);
    GameObject& page = m.AddPanel("Page", {0, 0, 1280, 720});
    m.AddButton("PageBack", {300, 400, 280, 80}, &page.transform()).defaultFocus = true;
    m.e.Activate(page);
    page.SetActive(false);
    m.e.Step(kDt);

    m.Tap(input::UiDown);  // shows Play
    m.Tap(input::UiDown);
    ASSERT_EQ(m.Focused(), "Profile");
    window.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Upgrade");
    m.Tap(input::UiUp);
    EXPECT_EQ(m.Focused(), "Close");
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Upgrade") << "the wide button below, not the badge beside it";
    m.Tap(input::UiDown);
    EXPECT_EQ(m.Focused(), "Badge");
    m.Tap(input::UiDown);
    ASSERT_EQ(m.Focused(), "Help");

    page.SetActive(true);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "PageBack");
    page.SetActive(false);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Help") << "back from the page, on the button that opened it";
    window.SetActive(false);
    m.e.Step(kDt);
    EXPECT_EQ(m.Focused(), "Profile") << "back on the menu, on the button that opened the window";
}

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

TEST(UiFocus, KeysPadAndStickBecomeNavigationInputs) {
    auto pad = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        return e;
    };
    auto stickY = [](int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = static_cast<Sint16>(value);
        return e;
    };
    auto press = [](const char* n) {
        return std::vector<InputAction>{{InputActionKind::Press, n, {}, 0, 0, {}, 0}};
    };
    auto release = [](const char* n) {
        return std::vector<InputAction>{{InputActionKind::Release, n, {}, 0, 0, {}, 0}};
    };
    const std::vector<InputAction> none;
    NavInputMapper m;
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputAction> want;
    };
    const Case cases[] = {
        {"down arrow", Key(SDL_SCANCODE_DOWN, true), press(input::UiDown)},
        {"down arrow up", Key(SDL_SCANCODE_DOWN, false), release(input::UiDown)},
        {"enter", Key(SDL_SCANCODE_RETURN, true), press(input::Submit)},
        {"space holds Submit too", Key(SDL_SCANCODE_SPACE, true), none},
        {"enter up, space still down", Key(SDL_SCANCODE_RETURN, false), none},
        {"escape", Key(SDL_SCANCODE_ESCAPE, true), press(input::Cancel)},
        {"W is not a menu key", Key(SDL_SCANCODE_W, true), none},
        {"d-pad left", pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), press(input::UiLeft)},
        {"pad B", pad(SDL_CONTROLLER_BUTTON_B, true), none},  // Escape holds Cancel already
        {"stick halfway down", stickY(12000), none},
        {"stick well down", stickY(24000), press(input::UiDown)},
        {"stick easing back stays", stickY(12000), none},
        {"stick back to rest", stickY(2000), release(input::UiDown)},
        {"stick up", stickY(-30000), press(input::UiUp)},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Map(c.event), c.want) << c.what;
}

TEST(UiFocus, MenuKeysAreTheMenusAloneWhileOneIsOnScreen) {
    const InputAction jump{InputActionKind::Press, input::Jump, {}, 0, 0, {}, 0};
    const InputAction jumpUp{InputActionKind::Release, input::Jump, {}, 0, 0, {}, 0};
    const InputAction steer{
        InputActionKind::Axis, input::Horizontal, AxisSource::Keyboard, 1, 0, {}, 0};
    struct Case {
        const char* what;
        SDL_Event event;
        bool menu;
        std::vector<InputAction> in, want;
    };
    const Case cases[] = {
        {"space on a menu is Submit only", Key(SDL_SCANCODE_SPACE, true), true, {jump}, {}},
        {"a release in play passes", Key(SDL_SCANCODE_SPACE, false), false, {jumpUp}, {jumpUp}},
        {"space in play jumps", Key(SDL_SCANCODE_SPACE, true), false, {jump}, {jump}},
        {"a release always passes", Key(SDL_SCANCODE_SPACE, false), true, {jumpUp}, {jumpUp}},
        {"an arrow's axis passes", Key(SDL_SCANCODE_RIGHT, true), true, {steer}, {steer}},
        {"W is no menu key", Key(SDL_SCANCODE_W, true), true, {jump}, {jump}},
    };
    for (const Case& c : cases) {
        std::vector<InputAction> game = c.in;
        KeepMenuKeysForTheMenu(c.event, c.menu, game);
        EXPECT_EQ(game, c.want) << c.what;
    }
}

}  // namespace
}  // namespace jb
