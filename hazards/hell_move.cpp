/*
 * Moves by Step towards the goal that shouldMove2Target picks, then tests the new x to choose the
 * goal for the next frame.
 */
#include "hazards/hell_move.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/scene/registry.h"

namespace jb {

void HellMove::Start() {
    origin = Xy(transform().position());
    target = {0, origin.y};
    Step();
    shouldMove2Target = true;
}

void HellMove::Step() {
    Vector2 goal = shouldMove2Target ? target : origin;
    Vector2 p = mathf::MoveTowards(Xy(transform().position()), goal, speed * time().deltaTime());
    transform().setPosition({p.x, p.y, 0});
}

void HellMove::Update() {
    Step();
    float x = transform().position().x;
    // left must match the starting side: from x = -6 with left true, the floor turns at x >= 0 and
    // again at x <= -6. With the wrong side the flag would flip every frame.
    if (left)
        shouldMove2Target = shouldMove2Target ? !(x >= target.x) : x <= origin.x;
    else
        shouldMove2Target = shouldMove2Target ? !(x <= target.x) : x >= origin.x;
}

void HellMove::Register(ComponentRegistry& r) {
    r.Add<HellMove>("HellMove")
        .Field("left", &HellMove::left)
        .Field("speed", &HellMove::speed)
        .Field("origin", &HellMove::origin)
        .Field("target", &HellMove::target)
        .Field("shouldMove2Target", &HellMove::shouldMove2Target);
}

}  // namespace jb
