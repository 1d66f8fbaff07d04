/*
 * Puts class-wide state back to its starting values: five classes do it in their own ResetStatics,
 * and the remaining instances, hook and flag are cleared here.
 */
#include "app/run_state.h"

#include "camera/camera_shake.h"
#include "gameover/game_over_manager.h"
#include "menus/main_menu.h"
#include "progression/cloud_save.h"
#include "progression/data_manager.h"
#include "run/brain.h"
#include "run/levels.h"
#include "run/manager.h"
#include "run/marcadores_arcade.h"
#include "sound/audio_manager.h"

namespace jb {

// Every class with state that outlives its scene is listed here.
void ResetRunState() {
    manager::ResetStatics();
    Levels::ResetStatics();
    MarcadoresArcade::ResetStatics();
    GameOverManager::ResetStatics();
    Brain::ResetStatics();
    // A null Instance is a state callers must expect; SandboxPanel::ShakeCamera tests for it
    // before the call.
    CameraShake::Instance = nullptr;
    AudioManager::instance = nullptr;
    DataManager::instance = nullptr;
    PlayService::instance = nullptr;
    MainMenu::onQuit = nullptr;
    MainMenu::launchLinks = false;
}

}  // namespace jb
