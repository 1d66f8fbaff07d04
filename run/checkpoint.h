#pragma once
// A checkpoint of a platform level (1 to 4): stores the number, the hero's
// health and the level time; checkpoint 4 unlocks the exit door. In the
// training level each one also grants abilities.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Animator;
class Button;
class PlayerMovement;
class Timer;

class Checkpoint : public Component {
public:
    static void Register(ComponentRegistry& r);
    static constexpr int kTutorialEnergy = 115;

    int number = 0;
    Ref<Animator> animator;
    Ref<Animator> doorAnimator;
    int lastCheckpoint = 0;
    int currentHealth = 0;
    float currentTime = 0;
    Ref<PlayerMovement> playerMovement;
    Ref<Timer> timer;
    Ref<Button> myButtonJump, myButtonPush, myButtonDash;
    bool isTutorial = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void ActivateButtons(int i);
};

}  // namespace jb
