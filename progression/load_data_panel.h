#pragma once
// The title scene's cloud-restore panel: greets a new player (start fresh or
// restore after signing in) or a returning one (load the cloud copy at once
// when signed in, else ask), shows its progress in one status text and
// closes itself when done.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/saved_games.h"
#include "platform/ui/text.h"
#include "progression/cloud_save.h"

namespace jb {

class ComponentRegistry;
class CoinsManager;
class DataManager;
class TextCatalog;

// "MM/dd/yyyy HH:mm:ss" in local wall-clock time.
std::string FormatSaveTime(nrbf::DateTime when);
// "Loaded save! : at <time>\n Coins: <c>\n Points: <p>\n PlayerLevel: <l>".
std::string LoadedSaveSummary(const TextCatalog& words, const SaveState& state);

class LoadDataPanel : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> exitButton;
    Ref<CoinsManager> coinsManager;
    Ref<DataManager> dataManager;
    Ref<GameObject> firstTimeButtons;
    Ref<GameObject> loginButtons;
    Ref<Text> debugText;
    Ref<Text> titleText;
    Ref<MySaveManager> mySaveManager;

    LoadDataPanel();
    void Awake() override;
    void OnDestroy() override;

    void RestoreData();
    void LoginGPS();
    void NewUser();
    void AfterLoadDataPanel(SavedGameRequestStatus status);
    void OnPlayError(PlayServiceError error);
    void QuitDataPanel();

private:
    void ListenForLoads();
    void Status(const std::string& text);
    void RefreshCoins();
    // No cloud save to restore (or no sign-in): say why, then carry on as a new player.
    void GoOnAsNewUser(const char* why);
    bool leaving_ = false;
    bool returning_ = false;     // greeted with WELCOME BACK: has progress here already
    bool awaitingLoad_ = false;  // RESTORE or the login was pressed
};

}  // namespace jb
