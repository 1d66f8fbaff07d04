#include "app/run_state.h"

#include "frontend/audio_manager.h"
#include "frontend/main_menu.h"
#include "player/camera_shake.h"
#include "progression/cloud_save.h"
#include "progression/data_manager.h"
#include "runflow/brain.h"
#include "runflow/game_over_manager.h"
#include "runflow/levels.h"
#include "runflow/manager.h"
#include "runflow/marcadores_arcade.h"

namespace jb {

// Every class with state that outlives its scene is listed here.
void ResetRunState() {
    manager::ResetStatics();
    Levels::ResetStatics();
    MarcadoresArcade::ResetStatics();
    GameOverManager::ResetStatics();
    Brain::ResetStatics();
    CameraShake::Instance = nullptr;
    AudioManager::instance = nullptr;
    DataManager::instance = nullptr;
    PlayService::instance = nullptr;
    MainMenu::onQuit = nullptr;
    MainMenu::launchLinks = false;
}

}  // namespace jb
