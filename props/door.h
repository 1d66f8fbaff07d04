#pragma once
// The exit door: touching it opens it, and 1.5 s later the run leaves the
// level for the arcade run (levels 1 to 5), the boss level (level 6) or the
// title (training level).
#include "platform/core/component.h"

namespace jb {

class Animator;

class Door : public Component {
public:
    bool done = false;
    Ref<Animator> doorAnimator;
    bool isTutorial = false;
    float time = 0;
    int time2text = 0;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void BossLevel();
};

}  // namespace jb
