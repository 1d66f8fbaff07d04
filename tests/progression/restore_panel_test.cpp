// The cloud-restore panel: a new player's choice, a returning player's
// greeting only in the first scene of a run, restores from the cloud, and
// the delayed close after 0.5 s or 2 s; plus the hand-driven test panel.
#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "progression/cloud_save_test_panel.h"
#include "progression/coins_manager.h"
#include "progression/load_data_panel.h"
#include "progression/save_format/nrbf_writer.h"
#include "tests/progression/progression_fixture.h"
#include "vocabulary/pref_keys.h"

namespace jb::testing {
namespace {

constexpr const char* kQuestion =
    "DO YOU WANT TO RESTORE DATA FROM CLOUD?\n¿QUIERES CARGAR LOS DATOS DE LA NUBE?";

SaveState CloudRecord() {
    SaveState s{};
    s.LastSaveTime = nrbf::DateTime::FromTicks(*nrbf::TicksFromCivil({2024, 3, 5, 7, 8, 9, 0}),
                                               nrbf::DateTimeKind::kLocal);
    s.coins = 70;
    s.exp = 8;
    s.playerLevel = 4;
    return s;
}

class RestorePanelTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeScene();
        GameObject& c = engine_->CreateObject("Coins");
        coinsText_ = &engine_->AddComponent<Text>(c);
        coins_ = &engine_->AddComponent<CoinsManager>(c);
        coins_->coinsText = coinsText_;
        engine_->Activate(c);
        Frames(1);
    }
    void SetFirstTime(int v) { engine_->prefs().SetInt(prefs::isFirstTime, v); }
    int FirstTime() { return engine_->prefs().GetInt(prefs::isFirstTime, 1); }
    void PutCloudSave(const SaveState& s) {
        fs::create_directories(cloudDir_);
        std::ofstream out(cloud().DataFile("jetbolt"), std::ios::binary);
        auto bytes = nrbf::WriteSaveStateBuffer(s);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    GameObject& Child(GameObject& parent, const char* name, bool active) {
        GameObject& g = engine_->CreateObject(name, &parent.transform());
        g.SetActive(active);
        return g;
    }
    LoadDataPanel& OpenPanel() {
        GameObject& go = engine_->CreateObject("RestorePanel");
        panelObject_ = &go;
        panel_ = &engine_->AddComponent<LoadDataPanel>(go);
        exit_ = &Child(go, "Exit", false);
        first_ = &Child(go, "FirstTime", true);
        login_ = &Child(go, "Login", false);
        debug_ = &engine_->AddComponent<Text>(Child(go, "Debug", true));
        title_ = &engine_->AddComponent<Text>(Child(go, "Title", true));
        title_->text = "WELCOME";
        panel_->exitButton = exit_;
        panel_->firstTimeButtons = first_;
        panel_->loginButtons = login_;
        panel_->debugText = debug_;
        panel_->titleText = title_;
        panel_->coinsManager = coins_;
        engine_->Activate(go);
        return *panel_;
    }
    bool PanelAlive() const { return panelObject_.get() != nullptr; }
    // Frames until the status text starts with `prefix`. Service answers come after a frame,
    // so the engine's time is then the base of any delayed call that answer scheduled.
    bool RunUntilStatus(const std::string& prefix, int maxFrames = 300) {
        auto seen = [&] { return debug_->text.rfind(prefix, 0) == 0; };
        for (int i = 0; i < maxFrames && !seen(); ++i) Frames(1);
        return seen();
    }
    // Frames until `seconds` of scaled time have passed since now.
    void Run(double seconds) {
        double end = engine_->time().time() + seconds - 1e-9;
        while (engine_->time().time() < end) Frames(1);
    }

    CoinsManager* coins_ = nullptr;
    Text* coinsText_ = nullptr;
    Ref<GameObject> panelObject_;
    LoadDataPanel* panel_ = nullptr;
    GameObject *exit_ = nullptr, *first_ = nullptr, *login_ = nullptr;
    Text *debug_ = nullptr, *title_ = nullptr;
};

TEST(RestorePanelTexts, SummaryOfTheLoadedRecord) {
    setenv("LC_ALL", "C", 1);  // the device's form; en-US for C
    TextCatalog words;
    std::string error;
    ASSERT_TRUE(words.Load((FindAssetsRoot() / "texts.json").string(), &error)) << error;
    EXPECT_EQ(LoadedSaveSummary(words, CloudRecord()),
              "Loaded save! : at 3/5/2024 7:08:09 AM\n Coins: 70\n Points: 8\n PlayerLevel: 4");
}

TEST_F(RestorePanelTest, NewUserCreatesTheSaveAndClosesAfterHalfASecond) {
    store_->coins = 3;  // the counter shows something stale until told
    OpenPanel();
    EXPECT_EQ(title_->text, "WELCOME") << "a first start keeps the scene's panel";
    EXPECT_TRUE(first_->activeSelf());
    ASSERT_FALSE(SaveSystem::LoadPlayer());
    panel_->NewUser();
    EXPECT_EQ(FirstTime(), 0);
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerLevel, 1);
    EXPECT_EQ(saved->exp, 0);
    EXPECT_EQ(coinsText_->text, "3");
    Run(0.45);
    EXPECT_TRUE(PanelAlive());
    Run(0.05);
    EXPECT_FALSE(PanelAlive());

    OpenPanel();  // the next start
    EXPECT_EQ(title_->text, "WELCOME BACK");
    EXPECT_FALSE(first_->activeSelf());
    EXPECT_TRUE(login_->activeSelf());
    EXPECT_EQ(debug_->text, kQuestion);
}

TEST_F(RestorePanelTest, GreetsAReturningPlayerOnlyInTheFirstSceneOfARun) {
    struct Case {
        int firstTime, scenesLoaded;
        bool stays;
    };
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {0, 3, false}, {1, 2, true}};
    for (const Case& c : cases) {
        Log::Clear();
        SetFirstTime(c.firstTime);
        store_->scenesLoaded = c.scenesLoaded;
        OpenPanel();
        Frames(1);
        EXPECT_EQ(PanelAlive(), c.stays) << c.firstTime << " " << c.scenesLoaded;
        EXPECT_EQ(Log::Contains("works"), !c.stays);
    }
}

TEST_F(RestorePanelTest, SignedInReturningPlayerWhoseLoadTimesOut) {
    SignIn();
    Frames(10);
    SetFirstTime(0);
    cloud().InjectFailure(LocalSavedGames::Step::Open, SavedGameRequestStatus::TimeoutError);
    OpenPanel();
    EXPECT_EQ(debug_->text, "Loading from cloud...");
    Run(3);
    EXPECT_EQ(debug_->text, "TimeoutError");
    EXPECT_TRUE(PanelAlive());
    EXPECT_EQ(FirstTime(), 0);
    // Its other buttons are hidden, so the close button is its way out.
    EXPECT_TRUE(exit_->activeSelf());
}

TEST_F(RestorePanelTest, FirstStartRestoresThroughSignIn) {
    PutCloudSave(CloudRecord());
    OpenPanel();
    panel_->LoginGPS();
    EXPECT_EQ(debug_->text, "Login...");
    ASSERT_TRUE(RunUntilStatus("Loaded save! : at ")) << debug_->text;
    EXPECT_EQ(debug_->text, LoadedSaveSummary(GameTexts(*engine_), saveManager_->State()));
    // The store reconciled first (its empty save is older), then the panel heard.
    EXPECT_EQ(store_->coins, 70);
    EXPECT_EQ(store_->playerLevel, 4);
    EXPECT_NE(debug_->text.find("\n Coins: 70\n Points: 8\n PlayerLevel: 4"), std::string::npos);
    EXPECT_EQ(FirstTime(), 0);
    EXPECT_EQ(coinsText_->text, "70");
    Run(1.95);
    EXPECT_TRUE(PanelAlive());
    Run(0.05);
    EXPECT_FALSE(PanelAlive());
    EXPECT_EQ(saveManager_->OnLoad.size(), 1u) << "only the store still listens";
}

// Nothing to restore never leaves the panel waiting: no cloud save (a returning player's
// restore, or a new player's RESTORE) or a failed sign-in says so in both languages, and
// the player goes on (a returning one keeping the progress here) once there was time to
// read it. The answered question's buttons are gone meanwhile.
TEST_F(RestorePanelTest, NothingToRestoreSaysSoAndGoesOnAsANewPlayer) {
    struct Case {
        const char* what;
        bool returning, failSignIn;
        const char* status;
    } cases[] = {
        {"returning, no cloud save", true, false,
         "No cloud save: your progress here is kept\n"
         "Sin partida en la nube: tu progreso aquí sigue"},
        {"returning, asked, sign-in fails", true, true,
         "Could not log in: your progress here is kept\n"
         "No se pudo iniciar sesión: tu progreso aquí sigue"},
        {"new player, no cloud save", false, false,
         "No cloud save found: you start as a new player\n"
         "No hay partida en la nube: empiezas como jugador nuevo"},
        {"new player, sign-in fails", false, true,
         "Could not log in: you go on as a new player\n"
         "No se pudo iniciar sesión: sigues como jugador nuevo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.returning && c.failSignIn) {
            // Signed out, so asked whether to restore; YES signs in and that fails.
            SetFirstTime(0);
            OpenPanel();
            services_->failSignIn = true;
            panel_->CallMethod("LoginGPS");
        } else if (c.returning) {
            SignIn();
            Frames(10);
            SetFirstTime(0);
            OpenPanel();
        } else {
            SetFirstTime(1);
            OpenPanel();
            // The start's own sign-in finding no cloud save leaves the question up.
            SignIn();
            Frames(10);
            EXPECT_TRUE(PanelAlive());
            EXPECT_EQ(FirstTime(), 1);
            services_->failSignIn = c.failSignIn;
            panel_->CallMethod("LoginGPS");
        }
        ASSERT_TRUE(RunUntilStatus(c.status));
        EXPECT_EQ(FirstTime(), 0);
        EXPECT_FALSE(first_->activeSelf());
        EXPECT_FALSE(login_->activeSelf());
        Run(1.9);
        EXPECT_TRUE(PanelAlive()) << "time to read why";
        Run(0.2);
        EXPECT_FALSE(PanelAlive());
    }
}

TEST_F(RestorePanelTest, RestoreWhileSignedOutShowsFlagsThenTheStatus) {
    SetFirstTime(0);
    OpenPanel();
    play_->cloudSaveName = "";
    panel_->RestoreData();
    EXPECT_EQ(debug_->text, "Loading from cloud...") << "the flags' text is replaced at once";
    EXPECT_TRUE(exit_->activeSelf());
    Run(1);
    EXPECT_EQ(debug_->text, "AuthenticationError");
    EXPECT_EQ(FirstTime(), 0);
    engine_->prefs().SetInt(prefs::isFirstTime, 0);
    panel_->OnPlayError(static_cast<PlayServiceError>(10));
    EXPECT_EQ(debug_->text, "NotAuthenticated, CloudSaveNameNoSet");
}

TEST_F(RestorePanelTest, PrefabBuildsAndItsNewUserButtonWorks) {
    AssetContent content(JB_SOURCE_ASSETS, CreateGameRegistry());
    std::string error;
    Template t = content.PrefabTemplate("ui/restore_panel", &error);
    ASSERT_TRUE(error.empty()) << error;
    GameObject* go = content.BuildObject(*engine_, t.desc(), nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    engine_->Activate(*go);
    Ref<GameObject> panel(go);
    GameObject* newUser = engine_->Find("NewUserButton");
    ASSERT_NE(newUser, nullptr);
    newUser->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(FirstTime(), 0);
    Run(0.6);
    EXPECT_FALSE(panel);
}

TEST_F(RestorePanelTest, TestPanelCountsSavesAfterTheCommit) {
    SignIn();
    store_->SavePlayer();  // the cloud then holds what the store holds: a load changes nothing
    Frames(10);
    GameObject& go = engine_->CreateObject("CloudTest");
    Text& text = engine_->AddComponent<Text>(go);
    CloudSaveTest& t = engine_->AddComponent<CloudSaveTest>(go);
    t.debugText = &text;
    engine_->Activate(go);
    Frames(1);
    t.Save();
    EXPECT_EQ(text.text, "Saving to cloud...");
    Run(1);
    EXPECT_EQ(text.text.rfind("Saving.. : 1 at ", 0), 0u) << text.text;
    EXPECT_EQ(saveManager_->State().SaveCount, 1);
    t.Load();
    EXPECT_EQ(text.text, "Loading from cloud...");
    Run(1);
    EXPECT_EQ(saveManager_->State().SaveCount, 0) << "the commit carried the count from before";
    EXPECT_EQ(text.text.rfind("Loaded save! : at ", 0), 0u) << text.text;
}

}  // namespace
}  // namespace jb::testing
