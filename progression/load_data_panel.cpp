/*
 * Decides how a run starts for the player and then takes the panel away. Awake sorts out
 * first-time players, returning players and later scenes; the buttons then lead to RestoreData,
 * LoginGPS or NewUser. Results come back through the save manager's OnLoad and OnNoData or an
 * error callback. Endings that settle the question clear the first-time flag, refresh the coin
 * counter and schedule QuitDataPanel, while errors keep the panel open and show the exit button.
 */
#include "progression/load_data_panel.h"

#include <string_view>

#include "platform/scene/registry.h"

#include <cstdio>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/game_services.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/local_date.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {

std::string FormatSaveTime(nrbf::DateTime when) {
    return FormatLocalDateTime(nrbf::ToLocalCivil(when));
}

std::string LoadedSaveSummary(const TextCatalog& words, const SaveState& s) {
    // The player reads exp as "points"; the names on the left are the placeholders the text is
    // filled by.
    return words.Show(texts::kLoadedSave, TextLanguages::English,
                      {{"time", FormatSaveTime(s.LastSaveTime)},
                       {"coins", std::to_string(s.coins)},
                       {"points", std::to_string(s.exp)},
                       {"level", std::to_string(s.playerLevel)}});
}

LoadDataPanel::LoadDataPanel() {
    RegisterMethod("RestoreData", [this] { RestoreData(); });
    RegisterMethod("LoginGPS", [this] { LoginGPS(); });
    RegisterMethod("NewUser", [this] { NewUser(); });
    RegisterMethod(calls::QuitDataPanel, [this] { QuitDataPanel(); });
}

void LoadDataPanel::Awake() {
    if (GameObject* go = engine().FindWithTag(tags::DataManager))
        dataManager = go->GetComponent<DataManager>();
    // A first-time player gets the buttons as the scene has them set; nothing is loaded until one
    // is pressed.
    if (prefs().GetInt(prefs::isFirstTime, prefs::defaults::isFirstTime) == 1) {
        ListenForLoads();
        return;
    }
    // Returning players are greeted only in the first scene of a run.
    if (dataManager && dataManager->scenesLoaded > 0) {
        engine().Destroy(&gameObject());
        Log::Info("works");
        return;
    }
    returning_ = true;
    if (Text* t = titleText.get())
        t->text = GameTexts(engine()).Show(texts::kWelcomeBack, TextLanguages::English);
    // Has to come before RestoreData below, which sends its request through the manager found here
    // and gets its answer through these handlers.
    ListenForLoads();
    if (GameObject* b = firstTimeButtons.get()) b->SetActive(false);
    auto* services = engine().service<GameServices>();
    if (services && services->IsSignedIn()) {
        Status(GameTexts(engine()).Show(texts::kAlreadySignedIn, TextLanguages::English));
        RestoreData();
    } else {
        Status(GameTexts(engine()).Show(texts::kCloudQuestion, TextLanguages::Lines));
        if (GameObject* b = loginButtons.get()) b->SetActive(true);
    }
}

void LoadDataPanel::OnDestroy() {
    if (MySaveManager* m = mySaveManager.get()) {
        m->OnLoad.DisconnectAll(lifetime());
        m->OnNoData.DisconnectAll(lifetime());
    }
}

void LoadDataPanel::ListenForLoads() {
    mySaveManager = engine().FindObjectOfType<MySaveManager>(true);
    if (MySaveManager* m = mySaveManager.get())
        m->OnLoad.Connect(&lifetime(), [this](SavedGameRequestStatus s) { AfterLoadDataPanel(s); });
    if (MySaveManager* m = mySaveManager.get())
        m->OnNoData.Connect(&lifetime(), [this] {
            // Only a load this panel asked for: the start's own sign-in finds nothing too.
            if (awaitingLoad_) GoOnAsNewUser(texts::kNoCloudSave);
        });
}

void LoadDataPanel::Status(const std::string& text) {
    if (Text* t = debugText.get()) t->text = text;
}

// Falls back to a search when the field is unset. The counter then copies the DataManager's coins,
// so those must be up to date first.
void LoadDataPanel::RefreshCoins() {
    CoinsManager* c = coinsManager.get();
    if (!c) c = engine().FindObjectOfType<CoinsManager>();
    if (c) c->UpdateInfo();
}

void LoadDataPanel::RestoreData() {
    // Set before the request, so a "no data" answer raised during the call is already accepted by
    // the OnNoData handler.
    awaitingLoad_ = true;
    if (MySaveManager* m = mySaveManager.get()) {
        Ref<LoadDataPanel> self(this);
        m->LoadFromCloud([self](PlayServiceError e) {
            if (LoadDataPanel* p = self.get()) p->OnPlayError(e);
        });
    }
    // Flags reported during the call are overwritten here; the exit button they showed stays.
    Status(GameTexts(engine()).Show(texts::kLoadingCloud, TextLanguages::English));
}

// Asks for no load itself. Sign-in makes DataManager run LoadPlayer, which requests the cloud
// copy, and this panel hears the result through its own OnLoad and OnNoData handlers.
void LoadDataPanel::LoginGPS() {
    awaitingLoad_ = true;
    Status(GameTexts(engine()).Show(texts::kSigningIn, TextLanguages::English));
    auto* services = engine().service<GameServices>();
    // Without a service no callback would come, so this counts as a failed sign-in at once.
    if (!services) {
        GoOnAsNewUser(texts::kSignInFailed);
        return;
    }
    // A failed sign-in brings no load: the panel says so instead of waiting for one.
    Ref<LoadDataPanel> self(this);
    services->SignIn([self](bool ok) {
        if (LoadDataPanel* p = self.get(); p && !ok) p->GoOnAsNewUser(texts::kSignInFailed);
    });
}

// For a returning player the reason is swapped for its "kept" wording. The reasons are compared as
// string_views, by their characters, because comparing two char pointers would compare addresses.
void LoadDataPanel::GoOnAsNewUser(const char* why) {
    // The first reason wins: a second report must not save again, replace the notice or schedule
    // another exit. The flag is not cleared again, as the panel is on its way out.
    if (leaving_) return;
    leaving_ = true;
    // A returning player keeps the progress already on this computer: say so, not "new".
    if (returning_)
        why = std::string_view(why) == texts::kNoCloudSave ? texts::kNoCloudSaveKept
                                                           : texts::kSignInFailedKept;
    Status(GameTexts(engine()).Show(why, TextLanguages::Lines));
    // The question is answered; its buttons go while the notice is read.
    for (GameObject* b : {firstTimeButtons.get(), loginButtons.get()})
        if (b) b->SetActive(false);
    // From the next start on, Awake takes the returning player's path.
    prefs().SetInt(prefs::isFirstTime, 0);
    // Writes whatever the DataManager holds: its defaults for a new player, the loaded progress
    // for a returning one.
    if (DataManager* d = dataManager.get()) d->SavePlayer();
    RefreshCoins();
    // Long enough to read why.
    Invoke(calls::QuitDataPanel, calls::kQuitDataPanelDelayRestored);
}

// Same steps as GoOnAsNewUser but with no notice to read, so it uses its own exit delay.
void LoadDataPanel::NewUser() {
    prefs().SetInt(prefs::isFirstTime, 0);
    if (DataManager* d = dataManager.get()) d->SavePlayer();
    RefreshCoins();
    Invoke(calls::QuitDataPanel, calls::kQuitDataPanelDelayNewUser);
}

// Reacts to each load the manager reports, whether or not this panel asked for it; awaitingLoad_
// is not checked here.
void LoadDataPanel::AfterLoadDataPanel(SavedGameRequestStatus status) {
    try {
        if (status != SavedGameRequestStatus::Success) {
            Status(NameOf(status));
            // Without it a signed-in returning player, whose other buttons are hidden,
            // would be left with no way out of the panel.
            if (GameObject* b = exitButton.get()) b->SetActive(true);
            return;
        }
        // The manager itself raises this call, so its reference is used without a null check.
        Status(LoadedSaveSummary(GameTexts(engine()), mySaveManager->State()));
        prefs().SetInt(prefs::isFirstTime, 0);
        // The counter reads the DataManager's coins, not the cloud state, so it shows the restored
        // count once that component's own OnLoad handler has taken it over.
        RefreshCoins();
        Invoke(calls::QuitDataPanel, calls::kQuitDataPanelDelayRestored);
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

// No timed exit and no change to the first-time flag: the player leaves by the button, and a new
// player is greeted as new again next time.
void LoadDataPanel::OnPlayError(PlayServiceError error) {
    Status(ToString(error));
    if (GameObject* b = exitButton.get()) b->SetActive(true);
}

void LoadDataPanel::QuitDataPanel() {
    // Disconnected before the object is destroyed, so a load reported during the exit delay's end
    // no longer reaches the panel. OnDestroy does the same for a panel removed in another way.
    if (MySaveManager* m = mySaveManager.get()) {
        m->OnLoad.DisconnectAll(lifetime());
        m->OnNoData.DisconnectAll(lifetime());
    }
    engine().Destroy(&gameObject());
}

void LoadDataPanel::Register(ComponentRegistry& r) {
    r.Add<LoadDataPanel>("LoadDataPanel")
        .Field("exitButton", &LoadDataPanel::exitButton)
        .Field("coinsManager", &LoadDataPanel::coinsManager)
        .Field("dataManager", &LoadDataPanel::dataManager)
        .Field("firstTimeButtons", &LoadDataPanel::firstTimeButtons)
        .Field("loginButtons", &LoadDataPanel::loginButtons)
        .Field("debugText", &LoadDataPanel::debugText)
        .Field("titleText", &LoadDataPanel::titleText)
        .Field("mySaveManager", &LoadDataPanel::mySaveManager);
}

}  // namespace jb
