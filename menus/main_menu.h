#pragma once
// The menu buttons: pick a level, launch it, restart it from its checkpoint
// (with an ad in between), go home, open a link, quit. The game-over screen
// asks for LoadCheckPoint as a CheckpointRestart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "progression/checkpoint_restart.h"

namespace jb {

class ComponentRegistry;
class DataManager;
class AsyncOperation;
class Engine;

class MainMenu : public Component, public CheckpointRestart {
public:
    static void Register(ComponentRegistry& r);
    Ref<DataManager> dataManager;
    int32_t checkpointNumber = 0;
    int32_t levelNumber = 0;
    int32_t level = 0;
    int32_t maxHealth = 0;
    Ref<GameObject> buttons;       // shown again when the player declines the video
    Ref<GameObject> quitQuestion;  // "quit?", its safe answer first

    // Set by the windowed app: closes the game. Without it a quit only logs.
    static std::function<void()> onQuit;
    // Off in headless runs and tests, so AbrirEnlace only traces the link.
    static bool launchLinks;

    MainMenu();

    void SetLevel(int level);
    void PlayGame();
    void LoadCheckPoint() override;
    void CompleteMethod(bool completed);
    void QuitGame();
    // Shows the quit question instead of quitting at once.
    void AskQuit();
    // Escape on a screen with a menu that has a quit question asks it; false without one.
    static bool AskToQuit(Engine& engine);
    void Home();
    // A link name of vocabulary/links.h, or a whole http(s) address.
    void AbrirEnlace(const std::string& name);

    // The background load in flight, for tests and dumps.
    const std::shared_ptr<AsyncOperation>& loading() const { return loading_; }

private:
    Routine LoadAsynchronously();
    void PlayCue();
    int LevelCharged() const;

    std::shared_ptr<AsyncOperation> loading_;
};

// A menu panel that buttons open and close ("Show", "Hide"): the settings,
// the level select, the loading screen.
class MenuPanel : public Component {
public:
    static void Register(ComponentRegistry& r);
    MenuPanel() {
        RegisterMethod("Show", [this] { gameObject().SetActive(true); });
        RegisterMethod("Hide", [this] { gameObject().SetActive(false); });
    }
};

// Only http and https links with no spaces or control characters.
bool IsOpenableLink(const std::string& link);
// Starts the desktop's opener for the link, without a shell; false when it could not.
bool LaunchLinkOpener(const std::string& link);

}  // namespace jb
