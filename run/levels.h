#pragma once
// The five stages of the boss level. A stage-up swaps the scenery, plays a
// jingle over the lowered music and revives the chaser 3 s later; stage-up
// past 5 wins the run.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class EvilMovementAI;
class Text;
class manager;

class Levels : public Component {
public:
    static void Register(ComponentRegistry& r);
    // The stage of the run, 1 to 6; reloaded from "enemyCheckpoint" at start.
    static int level;
    static void ResetStatics() { level = 1; }

    Ref<Text> scoreText;
    int randomNum = 0;
    Ref<EvilMovementAI> evilMovementAI;
    Ref<GameObject> escenario1, escenario2, escenario3, escenario4, escenario5;
    Ref<GameObject> stuff1, stuff2, stuff3, stuff4, stuff5;
    Ref<manager> access2manager;
    float originalVolume = 0;

    void Awake() override;
    void Start() override;

    void LevelUp();
    void EnemyLevelUp();
    Routine LevelChange(int level);
    Routine MusicEffect();

private:
    void ShowLevel(int shown);
    void SwitchScenery(int shown);
};

}  // namespace jb
