#pragma once
// Keeps a run's result across the switch to the game-over scene, and starts
// the platform services once when the game comes up.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Brain : public Component {
public:
    static void Register(ComponentRegistry& r);
    static Brain* instance;

    int score = 0;
    int enemyLevel = 0;
    bool newHighScore = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stores "Score" and "EL" for the game-over scene.
    void SetGameOverInfo(int s, bool nHS, int eL);

    static void ResetStatics() { instance = nullptr; }
};

}  // namespace jb
