// The title scene on keys alone: the Controls page (Settings, CONTROLS, a cell
// chosen with Submit, the new key handed over as the window would, a taken key
// refused on screen, Escape cancelling, RESET, Cancel back), the question
// Escape asks before quitting, and the profile's level-up box and reset question.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "menus/controls_page.h"
#include "menus/main_menu.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"
#include "platform/window/input_bindings.h"
#include "progression/data_manager.h"
#include "progression/profile_manager.h"
#include "tests/support/title_scene.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

struct TitleKeys : jb::testing::TitleScene {
    TitleKeys() : TitleScene("jb-controls-page") {}
    InputBindings* bindings = nullptr;

    void SetUp() override {
        TitleScene::SetUp();
        if (HasFatalFailure()) return;
        bindings = engine->service<InputBindings>();
        ASSERT_NE(bindings, nullptr);
        engine->Steps(10, 1.0 / 60);
        // Until a pointer is pressed the player is on keys: the first Enter already answers
        // the first-start question.
        Press(input::Submit);  // NEW USER
        engine->Steps(30, 1.0 / 60);
        ASSERT_EQ(engine->Find("RestorePanel"), nullptr) << "one Enter chose NEW USER";
    }
    void Press(const char* button) {
        engine->input().PressButton(button);
        engine->Step(1.0 / 60);
        engine->input().ReleaseButton(button);
        engine->Steps(2, 1.0 / 60);
    }
    std::string Focused() {
        GameObject* f = engine->service<FocusNavigator>()->shownFocus();
        return f ? f->name() : "";
    }
    // Moves the focus with one direction until it reaches the named widget.
    void NavigateTo(const char* direction, const std::string& name) {
        for (int i = 0; i < 12 && Focused() != name; ++i) Press(direction);
        ASSERT_EQ(Focused(), name);
    }
    GameObject& Page() { return engine->FindObjectsOfType<ControlsPage>(true).at(0)->gameObject(); }
    std::string Message() {
        auto pages = engine->FindObjectsOfType<ControlsPage>();
        return pages.empty() || !pages[0]->message ? "?" : pages[0]->message->text;
    }
    std::string TextOf(const char* path) {
        GameObject* go = engine->Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "?";
    }
};

TEST_F(TitleKeys, EveryKeyActsFromTheFirst) {
    EXPECT_EQ(Focused(), "PlayButton") << "the title shows its focus before any key";
    for (int i = 0; i < 3; ++i) Press(input::UiDown);
    EXPECT_EQ(Focused(), "SettingsButton") << "PROFILE, ACHIEVEMENTS, SETTINGS";
}

TEST_F(TitleKeys, RemapsWithKeysAloneAndRefusesAKeyInUse) {
    ASSERT_EQ(Focused(), "PlayButton");
    NavigateTo(input::UiDown, "SettingsButton");
    Press(input::Submit);
    EXPECT_EQ(Focused(), "On") << "Settings opens on its first setting";
    NavigateTo(input::UiDown, "ControlsButton");
    Press(input::Submit);
    EXPECT_EQ(Focused(), "LeftKey1") << "the page opens on its first cell";
    EXPECT_EQ(TextOf("JumpKey1"), "SPACE");
    EXPECT_EQ(TextOf("PushPad"), "B");

    NavigateTo(input::UiDown, "ShootKey1");
    Press(input::Submit);
    ASSERT_TRUE(bindings->capturing());
    EXPECT_EQ(TextOf("ShootKey1"), "...");
    ASSERT_TRUE(bindings->CaptureKey(SDL_SCANCODE_L));
    engine->Step(1.0 / 60);
    EXPECT_EQ(TextOf("ShootKey1"), "L");
    EXPECT_EQ(Message(), "SHOOT: L / DISPARAR: L");
    EXPECT_EQ(engine->prefs().GetInt("BindShootKey1", 0), SDL_SCANCODE_L);

    // A key another action plays is refused, named, and nothing changes.
    Press(input::Submit);
    ASSERT_TRUE(bindings->CaptureKey(SDL_SCANCODE_D));
    engine->Step(1.0 / 60);
    EXPECT_EQ(Message(), "D IS IN USE FOR RIGHT / D YA SE USA PARA DERECHA");
    EXPECT_EQ(TextOf("ShootKey1"), "L");

    // Escape while waiting cancels the wait, not the page.
    Press(input::Submit);
    ASSERT_TRUE(bindings->CaptureKey(SDL_SCANCODE_ESCAPE));
    engine->Step(1.0 / 60);
    EXPECT_EQ(TextOf("ShootKey1"), "L");
    EXPECT_TRUE(Page().activeSelf());

    // A pad button for Jump, asked for from the pad column.
    NavigateTo(input::UiUp, "JumpKey1");
    NavigateTo(input::UiRight, "JumpPad");
    Press(input::Submit);
    ASSERT_TRUE(bindings->capturingPad());
    ASSERT_TRUE(bindings->CapturePad(SDL_CONTROLLER_BUTTON_Y));
    engine->Step(1.0 / 60);
    EXPECT_EQ(TextOf("JumpPad"), "Y");

    NavigateTo(input::UiDown, "ControlsBack");
    NavigateTo(input::UiLeft, "ControlsReset");
    Press(input::Submit);
    EXPECT_TRUE(bindings->IsDefault());
    EXPECT_EQ(TextOf("ShootKey1"), "J");
    EXPECT_EQ(engine->prefs().GetInt("BindShootKey1", 0), SDL_SCANCODE_J);

    Press(input::Cancel);
    EXPECT_FALSE(Page().activeSelf());
    ASSERT_NE(engine->Find("Settings"), nullptr) << "back on Settings";
}

TEST_F(TitleKeys, EverySettingsPageOpensOnItsMainButtonAndReturnsToItsOpener) {
    NavigateTo(input::UiDown, "SettingsButton");
    Press(input::Submit);
    EXPECT_EQ(Focused(), "On");
    for (const char* page : {"DisplayButton", "ControlsButton"}) {
        SCOPED_TRACE(page);
        for (int i = 0;
             i < 8 && Focused().find("Button") == std::string::npos && Focused() != "SettingsBack";
             ++i)
            Press(input::UiDown);  // down to the bottom row
        NavigateTo(std::string(page) == "DisplayButton" ? input::UiLeft : input::UiRight, page);
        Press(input::Submit);
        EXPECT_EQ(Focused(), std::string(page) == "DisplayButton" ? "FullscreenOn" : "LeftKey1");
        Press(input::Cancel);
        EXPECT_EQ(Focused(), page) << "back on Settings, on the button that opened the page";
    }
    Press(input::Cancel);
    EXPECT_EQ(Focused(), "SettingsButton") << "back on the title, on the button that opened it";
}

// Each toggle's two faces take turns in one place: pressing one leaves the focus on the
// toggle, so a second Submit turns the same setting back.
TEST_F(TitleKeys, TogglesKeepTheFocusWhenPressed) {
    NavigateTo(input::UiDown, "SettingsButton");
    Press(input::Submit);
    struct Case {
        const char* toggle;
        const char* key;
    };
    for (Case c : {Case{"HelpToggle", prefs::Help}, Case{"JoystickToggle", prefs::Joystick}}) {
        SCOPED_TRACE(c.toggle);
        GameObject* toggle = engine->Find(c.toggle);
        ASSERT_NE(toggle, nullptr);
        auto inToggle = [&] {
            GameObject* f = engine->service<FocusNavigator>()->shownFocus();
            return f && f->transform().parent() == &toggle->transform();
        };
        for (int i = 0; i < 8 && !inToggle(); ++i) Press(input::UiDown);
        for (int i = 0; i < 8 && !inToggle(); ++i) Press(input::UiUp);
        ASSERT_TRUE(inToggle());
        const int before = engine->prefs().GetInt(c.key, 2);
        Press(input::Submit);
        EXPECT_NE(engine->prefs().GetInt(c.key, 2), before);
        EXPECT_TRUE(inToggle()) << "the focus stays on the pressed toggle, shown";
        Press(input::Submit);
        EXPECT_EQ(engine->prefs().GetInt(c.key, 2), before) << "a second Submit turns it back";
        EXPECT_TRUE(inToggle());
    }
}

// Left and right walk a row of the table and stop at its ends: the d-pad's rows have no pad
// cell, and Right past their last key stays put instead of leaping into another row.
TEST_F(TitleKeys, ControlsRowsEndWhereTheirCellsEnd) {
    NavigateTo(input::UiDown, "SettingsButton");
    Press(input::Submit);
    NavigateTo(input::UiDown, "ControlsButton");
    Press(input::Submit);
    ASSERT_EQ(Focused(), "LeftKey1");
    NavigateTo(input::UiRight, "LeftKey3");
    Press(input::UiRight);
    EXPECT_EQ(Focused(), "LeftKey3") << "no pad cell on this row: the focus stays";
    NavigateTo(input::UiLeft, "LeftKey1");
    Press(input::UiLeft);
    EXPECT_EQ(Focused(), "LeftKey1");
    NavigateTo(input::UiDown, "JumpKey1");
    NavigateTo(input::UiRight, "JumpKey3");
    Press(input::UiRight);
    EXPECT_EQ(Focused(), "JumpPad") << "a row with a pad cell goes on into it";
}

TEST_F(TitleKeys, LeavingThePageStopsTheWait) {
    GameObject* page = &Page();
    page->SetActive(true);
    engine->Steps(2, 1.0 / 60);
    Press(input::Submit);  // LeftKey1
    ASSERT_TRUE(bindings->capturing());
    page->SetActive(false);
    engine->Step(1.0 / 60);
    EXPECT_FALSE(bindings->capturing()) << "the next key plays the game again";
}

TEST_F(TitleKeys, EscapeAsksBeforeQuittingWithTheFocusOnStaying) {
    int quits = 0;
    MainMenu::onQuit = [&quits] { ++quits; };
    ASSERT_TRUE(MainMenu::AskToQuit(*engine));
    engine->Steps(2, 1.0 / 60);
    EXPECT_EQ(Focused(), "StayButton");
    Press(input::Cancel);  // the window turns the next Escape into Cancel
    EXPECT_EQ(engine->Find("QuitQuestion"), nullptr);
    EXPECT_EQ(Focused(), "PlayButton");
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(MainMenu::AskToQuit(*engine));
    engine->Steps(2, 1.0 / 60);
    NavigateTo(input::UiRight, "LeaveButton");
    Press(input::Submit);
    EXPECT_EQ(quits, 1);
    MainMenu::onQuit = nullptr;

    // A play scene has no such question: there Escape pauses.
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(2, 1.0 / 60);
    EXPECT_FALSE(MainMenu::AskToQuit(*engine));
}

struct ProfileKeys : TitleKeys {
    DataManager* store = nullptr;
    GameObject* box = nullptr;

    void SetUp() override {
        TitleKeys::SetUp();
        if (HasFatalFailure()) return;
        store = engine->FindObjectOfType<DataManager>();
        ASSERT_NE(store, nullptr);
        for (ProfileManager* p : engine->FindObjectsOfType<ProfileManager>(true))
            if (p->profile) box = p->levelUpBox.get();  // not the timed gift's
        ASSERT_NE(box, nullptr);
    }
    void OpenProfile(int level, int exp, int coins) {
        store->playerLevel = level;
        store->exp = exp;
        store->coins = coins;
        NavigateTo(input::UiDown, "ProfileButton");
        Press(input::Submit);
        ASSERT_NE(engine->Find("ProfileWindow"), nullptr);
    }
    bool ProfileOpen() { return engine->Find("ProfileWindow") != nullptr; }
};

// The level-up box takes the focus from UPGRADE, closes with Enter, with Escape (the box alone),
// or by itself, and is gone when the window opens again.
TEST_F(ProfileKeys, LevelUpBoxClosesAndStaysClosed) {
    OpenProfile(1, 200, 5000);
    ASSERT_EQ(Focused(), "UpgradeButton");
    Press(input::Submit);
    ASSERT_TRUE(box->activeSelf());
    EXPECT_EQ(Focused(), "LevelUpOk") << "no focus ring over the box";
    Press(input::Submit);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Focused(), "UpgradeButton");

    Press(input::Submit);
    ASSERT_TRUE(box->activeSelf());
    Press(input::Cancel);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(ProfileOpen()) << "one Escape closes one level";

    Press(input::Submit);
    ASSERT_TRUE(box->activeSelf());
    engine->Steps(static_cast<int>(ProfileManager::kLevelUpShown * 60) - 10, 1.0 / 60);
    EXPECT_TRUE(box->activeSelf()) << "long enough to read";
    engine->Steps(20, 1.0 / 60);
    EXPECT_FALSE(box->activeSelf()) << "then it goes by itself";

    Press(input::Submit);
    ASSERT_TRUE(box->activeSelf());
    engine->Find("Profile")->SetActive(false);  // the window closed under it
    engine->Steps(2, 1.0 / 60);
    Press(input::Submit);  // PROFILE again
    ASSERT_TRUE(ProfileOpen());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(store->playerLevel, 5);
}

// RESET would lose the player's progress: it asks first, with NO focused; NO and Escape keep
// everything, only YES resets.
TEST_F(ProfileKeys, ResetAsksWithTheSafeAnswerFocused) {
    OpenProfile(3, 25, 50);
    NavigateTo(input::UiDown, "ResetButton");
    for (const char* answer : {input::Submit, input::Cancel}) {
        Press(input::Submit);
        ASSERT_NE(engine->Find("ResetQuestion"), nullptr);
        EXPECT_EQ(Focused(), "ResetNo");
        Press(answer);
        EXPECT_EQ(engine->Find("ResetQuestion"), nullptr);
        EXPECT_TRUE(ProfileOpen());
        EXPECT_EQ(store->playerLevel, 3);
        EXPECT_EQ(store->exp, 25);
        EXPECT_EQ(store->coins, 50);
    }
    Press(input::Submit);
    NavigateTo(input::UiRight, "ResetYes");
    Press(input::Submit);
    EXPECT_EQ(engine->Find("ResetQuestion"), nullptr);
    EXPECT_EQ(store->playerLevel, 1);
    EXPECT_EQ(store->exp, 0);
    EXPECT_EQ(store->coins, 0);
}

// Each outcome of a choice, as the page words it: the action by its short name in both
// languages, the key or pad button as labelled. One set of bindings, choices in order.
TEST(ControlsPageMessages, EveryOutcomeIsWordedInBothLanguages) {
    TextCatalog words;
    std::string error;
    ASSERT_TRUE(words.Load((FindAssetsRoot() / "texts.json").string(), &error)) << error;
    InputBindings b;
    struct Case {
        BindAction action;
        int slot;
        bool pad;
        int code;  // a scancode, or a pad button
        const char* shown;
    } cases[] = {
        {BindAction::Shoot, 0, false, SDL_SCANCODE_L, "SHOOT: L / DISPARAR: L"},
        {BindAction::Shoot, 0, false, SDL_SCANCODE_L, "NOTHING CHANGED / SIN CAMBIOS"},
        {BindAction::Shoot, 1, false, SDL_SCANCODE_D,
         "D IS IN USE FOR RIGHT / D YA SE USA PARA DERECHA"},
        {BindAction::Crouch, 2, false, SDL_SCANCODE_SPACE,
         "SPACE IS IN USE FOR JUMP / SPACE YA SE USA PARA SALTAR"},
        {BindAction::Push, 0, false, SDL_SCANCODE_F11,
         "F11 IS KEPT FOR THE GAME / F11 LA USA EL JUEGO"},
        {BindAction::Left, 1, false, SDL_SCANCODE_BACKSPACE, "LEFT: - / IZQUIERDA: -"},
        {BindAction::Left, 0, false, SDL_SCANCODE_BACKSPACE,
         "LEFT NEEDS A KEY / IZQUIERDA NECESITA UNA TECLA"},
        {BindAction::Push, 0, true, SDL_CONTROLLER_BUTTON_Y, "DASH: Y / IMPULSO: Y"},
        {BindAction::Shoot, 0, true, SDL_CONTROLLER_BUTTON_A,
         "A IS IN USE FOR JUMP / A YA SE USA PARA SALTAR"},
    };
    for (const Case& c : cases) {
        b.BeginCapture(c.action, c.slot, c.pad);
        ASSERT_TRUE(c.pad ? b.CapturePad(c.code) : b.CaptureKey(c.code));
        EXPECT_EQ(ControlsPage::MessageFor(words, b.lastCapture(), b, c.pad, c.slot), c.shown);
    }
    EXPECT_EQ(ControlsPage::MessageFor(words, {InputBindings::Outcome::NotBindable}, b, false, 0),
              "THAT CANNOT BE USED / NO SE PUEDE USAR");
    EXPECT_EQ(ControlsPage::MessageFor(words, {InputBindings::Outcome::Cancelled}, b, false, 0),
              "NOTHING CHANGED / SIN CAMBIOS");
}

}  // namespace
}  // namespace jb
