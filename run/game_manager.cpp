#include "run/game_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/scenes.h"

namespace jb {

GameManager::GameManager() {
    RegisterMethod(calls::Restart, [this] { Restart(); });
    RegisterMethod("EndGame", [this] { EndGame(); });
}

void GameManager::EndGame() {
    if (gameHasEnded) return;
    gameHasEnded = true;
    Log::Info("GAME OVER");
    Invoke(calls::Restart, restartDelay);
}

void GameManager::Restart() {
    engine().LoadScene(scenes::Arcade);
}

}  // namespace jb
