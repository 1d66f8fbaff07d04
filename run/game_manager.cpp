/*
 * Ends a run once and loads the arcade scene after restartDelay. EndGame queues Restart by name
 * through Invoke, so the name has to be registered first, which the constructor does.
 */
#include "run/game_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/scenes.h"

namespace jb {

GameManager::GameManager() {
    RegisterMethod(calls::Restart, [this] { Restart(); });
    RegisterMethod("EndGame", [this] { EndGame(); });
}

void GameManager::EndGame() {
    // Further calls during the delay return here and queue no second reload.
    if (gameHasEnded) return;
    gameHasEnded = true;
    Log::Info("GAME OVER");
    Invoke(calls::Restart, restartDelay);
}

void GameManager::Restart() {
    engine().LoadScene(scenes::Arcade);
}

void GameManager::Register(ComponentRegistry& r) {
    r.Add<GameManager>("GameManager")
        .Field("gameHasEnded", &GameManager::gameHasEnded)
        .Field("restartDelay", &GameManager::restartDelay);
}

}  // namespace jb
