#pragma once
// The exit door: touching it opens it, and 1.5 s later the run leaves the
// level for the arcade run (levels 1 to 5), the boss level (level 6) or the
// title (training level). The first touch also puts up the banner that says
// the level is done, for the moment before the next scene.
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Animator;

class Door : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool done = false;
    Ref<Animator> doorAnimator;
    bool isTutorial = false;
    float time = 0;
    int time2text = 0;
    Template completeBanner;  // "LEVEL COMPLETE", shown until the scene changes

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void BossLevel();
};

}  // namespace jb
