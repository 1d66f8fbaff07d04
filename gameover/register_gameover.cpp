/*
 * Passes the registry to each end-of-game component in turn; a component added to this group needs
 * its own call here.
 */
#include "gameover/register_gameover.h"

#include "gameover/assist_note.h"
#include "gameover/game_over_manager.h"
#include "gameover/game_over_reward.h"
#include "gameover/run_summary.h"

namespace jb {

void RegisterGameOverComponents(ComponentRegistry& r) {
    GameOverManager::Register(r);
    GameOverReward::Register(r);
    AssistNote::Register(r);
    RunSummary::Register(r);
}

}  // namespace jb
