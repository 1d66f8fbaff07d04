/*
 * Carries out the menu's button actions, which the constructor registers by name. The chosen level
 * passes between them through the preferences: SetLevel stores it, and PlayGame or LoadCheckPoint
 * reads it back and turns it into a scene. PlayGame resets the run's stored state before loading,
 * while LoadCheckPoint keeps the checkpoint and may put an ad before the load. Background loads
 * are held in loading_.
 */
#include "menus/main_menu.h"

#include "platform/scene/registry.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "menus/note_box.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/ads.h"
#include "platform/services/cue_player.h"
#include "platform/services/rating_popup.h"
#include "progression/data_manager.h"
#include "vocabulary/links.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {

std::function<void()> MainMenu::onQuit;
bool MainMenu::launchLinks = false;

namespace {

// Takes a number in either form: a float is cut toward zero, so 2.9 gives 2, and any other
// argument type gives 0.
int IntArg(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}

}  // namespace

MainMenu::MainMenu() {
    RegisterMethod("SetLevel", [this](const MethodArg& a) { SetLevel(IntArg(a)); });
    RegisterMethod("PlayGame", [this] { PlayGame(); });
    RegisterMethod("LoadCheckPoint", [this] { LoadCheckPoint(); });
    RegisterMethod("CompleteMethod", [this](const MethodArg& a) {
        // An argument that is not a bool counts as not completed, so it cannot open the arcade
        // scene.
        auto* b = std::get_if<bool>(&a);
        CompleteMethod(b && *b);
    });
    RegisterMethod("QuitGame", [this] { QuitGame(); });
    RegisterMethod("AskQuit", [this] { AskQuit(); });
    RegisterMethod("Home", [this] { Home(); });
    RegisterMethod("AbrirEnlace", [this](const MethodArg& a) {
        auto* s = std::get_if<std::string>(&a);
        AbrirEnlace(s ? *s : std::string());
    });
}

void MainMenu::SetLevel(int value) {
    prefs().SetInt(prefs::LevelCharged, value);
}

int MainMenu::LevelCharged() const {
    return prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged);
}

void MainMenu::PlayCue() {
    // The jb:: prefix reaches the free function; without it the name would find this member, which
    // takes no arguments.
    jb::PlayCue(engine(), cues::PlayGame);
}

void MainMenu::PlayGame() {
    // If no tagged store is found, dataManager keeps what it already refers to; with none at all
    // the run counts as level 1.
    if (GameObject* store = engine().FindWithTag(tags::DataManager))
        dataManager = store->GetComponent<DataManager>();
    level = dataManager ? dataManager->playerLevel : 1;
    maxHealth = prefs::StartingEnergy(level);
    // Written before the load begins, so the new scene cannot pick up the checkpoint, health or
    // win of the previous run.
    prefs().SetInt(prefs::CheckPointNumber, 0);
    prefs().SetInt(prefs::LastHealth, maxHealth);
    prefs().SetInt(prefs::enemyCheckpoint, 1);
    prefs().SetInt(prefs::youWin, 0);
    StartRoutine(LoadAsynchronously());
}

// A coroutine, so the wait for the load is spread over frames. The level is the stored one; if
// SetLevel never wrote it, the default applies.
Routine MainMenu::LoadAsynchronously() {
    PlayCue();
    levelNumber = LevelCharged();
    loading_ = engine().LoadSceneAsync(scenes::ForLevelCharged(levelNumber));
    // The engine switches scenes itself once the load is done; a failed load ends too.
    while (loading_ && !loading_->isDone() && !loading_->failed()) co_await NextFrame();
}

void MainMenu::LoadCheckPoint() {
    PlayCue();
    levelNumber = LevelCharged();
    checkpointNumber = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    prefs().SetInt(prefs::youWin, 0);
    auto* ads = engine().service<Ads>();
    // Checkpoint 3 or lower reloads the chosen level, after an interstitial if there is an ad
    // service. From 4 on the arcade scene is the target, behind a rewarded video when one is
    // available and directly otherwise.
    if (checkpointNumber <= 3) {
        // Captures this, not the number, so levelNumber is read when the load runs, which may be
        // after the ad.
        auto load = [this] {
            loading_ = engine().LoadSceneAsync(scenes::ForLevelCharged(levelNumber));
        };
        if (ads)
            ads->ShowInterstitialThen(load, &lifetime());
        else
            load();
        return;
    }
    if (ads && ads->IsRewardedVideoAvailable()) {
        ads->ShowRewardedVideo([this](bool completed) { CompleteMethod(completed); }, &lifetime());
        return;
    }
    loading_ = engine().LoadSceneAsync(scenes::Arcade);
}

void MainMenu::CompleteMethod(bool completed) {
    if (completed) {
        loading_ = engine().LoadSceneAsync(scenes::Arcade);
    } else if (buttons) {
        buttons->SetActive(true);
    }
}

void MainMenu::QuitGame() {
    Log::Info("QUIT GAME");
    Trace::Service("app.quit");
    // Calling an empty std::function would throw, hence the test.
    if (onQuit) onQuit();
}

void MainMenu::AskQuit() {
    if (quitQuestion) quitQuestion->SetActive(true);
}

// Stops at the first menu that has a question, so one key press cannot open several.
bool MainMenu::AskToQuit(Engine& engine) {
    for (MainMenu* menu : engine.FindObjectsOfType<MainMenu>())
        if (menu->quitQuestion) {
            menu->AskQuit();
            return true;
        }
    return false;
}

void MainMenu::Home() {
    auto* ads = engine().service<Ads>();
    // Both ways home use LoadScene, so loading_ does not track this change of scene.
    if (!ads) {
        engine().LoadScene(scenes::Title);
        return;
    }
    ads->ShowInterstitialThen([this] { engine().LoadScene(scenes::Title); }, &lifetime());
}

void MainMenu::AbrirEnlace(const std::string& name) {
    // Scenes name their links; a page given in full still works if it is http or https.
    const char* page = links::Named(name);
    // A null page means the name is not a known link, so the text itself is tried as an address;
    // either one must pass the same check.
    std::string enlace = page ? page : name;
    if (!IsOpenableLink(enlace)) {
        Log::Warning("Link refused: " + enlace);
        Trace::Service("app.openlink refused");
        return;
    }
    Trace::Service("app.openlink " + enlace);
    // There is no store page here: the rating dialog stands in for it.
    if (auto* popup = engine().service<RatingPopup>(); popup && name == "Rate") {
        // Returning here skips both the opener and the offline note. Without a popup service
        // "Rate" goes on as an ordinary link.
        popup->ShowDialog();
        return;
    }
    // The opener gives no sign of a page that never loads (no browser, no connection), so
    // the player always hears that the page needs one.
    if (launchLinks) LaunchLinkOpener(enlace);
    ShowNoteBox(engine(), GameTexts(engine()).Show(texts::kWebOffline, TextLanguages::Lines));
}

bool IsOpenableLink(const std::string& link) {
    // Eight characters cover the longer prefix; substr simply returns less for a shorter link.
    std::string lower(link.substr(0, 8));
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // rfind from position 0 can match only at the very start, so a scheme further along in the
    // text does not count.
    size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || link.size() <= scheme || link.size() > 2048) return false;
    return std::none_of(link.begin(), link.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// SDL_OpenURL returns 0 once the request is handed over, so true does not mean that a page has
// opened.
bool LaunchLinkOpener(const std::string& link) {
    // SDL hands the link to the desktop's opener; only http and https get this far.
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    Log::Warning(std::string("Could not open ") + link + ": " + SDL_GetError());
    return false;
}

void MainMenu::Register(ComponentRegistry& r) {
    r.Add<MainMenu>("MainMenu")
        .Field("dataManager", &MainMenu::dataManager)
        .Field("checkpointNumber", &MainMenu::checkpointNumber)
        .Field("levelNumber", &MainMenu::levelNumber)
        .Field("level", &MainMenu::level)
        .Field("maxHealth", &MainMenu::maxHealth)
        .Field("buttons", &MainMenu::buttons)
        .Field("quitQuestion", &MainMenu::quitQuestion);
}

void MenuPanel::Register(ComponentRegistry& r) {
    r.Add<MenuPanel>("MenuPanel");
}

}  // namespace jb
