/*
 * Makes the run components known to the registry by calling each class's own Register. A new
 * component needs a line here too. Checkpoint and checkPoint are two separate classes.
 */
#include "run/register_run.h"

#include "run/barrido.h"
#include "run/brain.h"
#include "run/check_point.h"
#include "run/checkpoint.h"
#include "run/game_manager.h"
#include "run/levels.h"
#include "run/manager.h"
#include "run/marcadores_arcade.h"
#include "run/start_banner.h"

namespace jb {

void RegisterRunComponents(ComponentRegistry& r) {
    manager::Register(r);
    Barrido::Register(r);
    Brain::Register(r);
    Checkpoint::Register(r);
    checkPoint::Register(r);
    MarcadoresArcade::Register(r);
    Levels::Register(r);
    GameManager::Register(r);
    StartBanner::Register(r);
}

}  // namespace jb
