#pragma once
// A plain end-and-restart: ends the game once and reloads the arcade run
// after a delay.
#include "platform/core/component.h"
#include "vocabulary/delayed_calls.h"

namespace jb {

class ComponentRegistry;
class GameManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool gameHasEnded = false;
    float restartDelay = calls::kRestartDelay;

    GameManager();

    void EndGame();
    void Restart();
};

}  // namespace jb
