#include "hero/time_control.h"

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/scene/registry.h"
#include "vocabulary/anim_params.h"

namespace jb {

namespace {

// Counts while the state is on; switches it off once it has lasted longer than limit.
bool Expired(float& timer, float limit, float dt) {
    timer += dt;
    if (timer <= limit) return false;
    timer = 0;
    return true;
}

}  // namespace

void TimeControl::Update() {
    if (!animator) return;
    Animator& a = *animator;
    // `time` is a field here, so the clock comes through the engine.
    const float dt = engine().time().deltaTime();
    if (a.GetBool(anim::IsJumping) && a.GetBool(anim::Takeoff) && Expired(time, time_Takeoff, dt)) {
        a.SetBool(anim::Takeoff, false);
        a.SetBool(anim::OnAir, true);
    }
    if (a.GetBool(anim::OnAir) && Expired(time2, time_onAir, dt)) a.SetBool(anim::OnAir, false);
    if (a.GetBool(anim::IsGliding) && Expired(time3, time_Gliding, dt))
        a.SetBool(anim::IsGliding, false);
    if (a.GetBool(anim::IsDashing) && Expired(time4, time_Dashing, dt))
        a.SetBool(anim::IsDashing, false);
}

void TimeControl::Register(ComponentRegistry& r) {
    r.Add<TimeControl>("TimeControl")
        .Field("animator", &TimeControl::animator)
        .Field("time", &TimeControl::time)
        .Field("time2", &TimeControl::time2)
        .Field("time3", &TimeControl::time3)
        .Field("time4", &TimeControl::time4)
        .Field("time_Takeoff", &TimeControl::time_Takeoff)
        .Field("time_onAir", &TimeControl::time_onAir)
        .Field("time_Gliding", &TimeControl::time_Gliding)
        .Field("time_Dashing", &TimeControl::time_Dashing);
}

}  // namespace jb
