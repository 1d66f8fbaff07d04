#pragma once
// A level-select button offered from a player level on: below it the button
// is dimmed and cannot be chosen, and `note` (the reason) is shown by it.
// Checked each time the button comes on screen, so a level gained since counts.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;

class LevelLock : public Component {
public:
    static void Register(ComponentRegistry& r);
    int fromPlayerLevel = 1;
    Ref<GameObject> note;

    void OnEnable() override;
    bool locked() const { return locked_; }

private:
    bool locked_ = false;
};

}  // namespace jb
