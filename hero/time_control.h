#pragma once
// Bounds how long the take-off, on-air, gliding and dashing states stay on.
// A timer restarts only when it expires, so time counted before something
// else switched a state off carries over to its next turn.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Animator;

class TimeControl : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Animator> animator;
    float time = 0;   // take-off
    float time2 = 0;  // on air
    float time3 = 0;  // gliding
    float time4 = 0;  // dashing
    float time_Takeoff = 0.15f;
    float time_onAir = 0.2f;
    float time_Gliding = 0.6f;
    float time_Dashing = 0.5f;

    void Update() override;
};

}  // namespace jb
