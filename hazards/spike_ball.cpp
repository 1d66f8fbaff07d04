/*
 * Watches two downward rays and frees one door for each when the hero is on it. Update first asks
 * HeroMayMeetRay, a box test that can rule a cast out, then casts with TripRay and frees the door
 * with Unfreeze. These three helpers keep no state and serve FallingSpike too; closed and fallen
 * make each door drop once.
 */
#include "hazards/spike_ball.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/object_names.h"

namespace jb {

bool TripRay(Engine& engine, const Transform* origin, float length, bool& hero) {
    // Cleared first, so a missing origin or a miss never leaves an old answer in the caller's
    // variable.
    hero = false;
    if (!origin) return false;
    RaycastHit2D hit = engine.physics().Raycast(Xy(origin->position()), {0, -1}, length);
    if (!hit) return false;
    hero = hit.gameObject()->name() == names::Player;
    return true;
}

bool HeroMayMeetRay(Engine& engine, const Transform* origin, float length) {
    if (!origin) return false;  // nothing is cast either
    // With no positive length, NaN included, the box test does not apply and the cast itself
    // decides.
    if (!(length > 0)) return true;
    // The box starts inside out so that the first shape sets it, and every body with the hero's
    // name widens the same box.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool found = false;
    engine.ForEachObjectOfType<Rigidbody2D>(
        [&](Rigidbody2D* body) {
            if (body->gameObject().name() == names::Player) {
                found = true;
                body->GrowShapeBounds(lo, hi);
            }
            return true;
        },
        true);
    if (!found) return true;
    // Slack for the cast's own rounding against the shapes' boxes.
    constexpr float kSlack = 0.05f;
    const Vector2 from = Xy(origin->position());
    // For a ray from (0, 5) with length 4, a box whose left edge is at x = 0.5 is apart, since
    // 0.45 > 0; one whose left edge is at 0.03 is not apart on that side.
    const bool apart = lo.x - kSlack > from.x || hi.x + kSlack < from.x || lo.y - kSlack > from.y ||
                       hi.y + kSlack < from.y - length;
    return !apart;
}

void Unfreeze(GameObject* door) {
    if (!door) return;
    // Lifting every constraint lets the physics step move and turn the body; an object without a
    // body is left as it is.
    if (auto* body = door->GetComponent<Rigidbody2D>()) body->setConstraints(kConstraintNone);
}

void SpikeBall::Start() {
    fallen = false;
    closed = false;
}

void SpikeBall::Update() {
    // Only the hero on a ray that still matters acts; away from both, nothing can.
    if ((closed || !HeroMayMeetRay(engine(), groundDetection.get(), distancePatrol)) &&
        (fallen || !HeroMayMeetRay(engine(), groundDetection2.get(), distancePatrol)))
        return;
    bool hero = false;
    if (!closed) {
        // A miss ends this frame's checks, the ball ray included.
        if (!TripRay(engine(), groundDetection.get(), distancePatrol, hero)) return;
        if (hero) {
            Unfreeze(boxDoor.get());
            closed = true;
        }
    }
    // Reached in the same frame if the first ray met something, hero or not, and in any case once
    // the box door is free.
    if (!fallen) {
        if (!TripRay(engine(), groundDetection2.get(), distancePatrol, hero)) return;
        if (hero) {
            Log::Info("Should fall");
            Unfreeze(ballDoor.get());
            fallen = true;
        }
    }
}

void SpikeBall::Register(ComponentRegistry& r) {
    r.Add<SpikeBall>("SpikeBall")
        .Field("groundDetection", &SpikeBall::groundDetection)
        .Field("groundDetection2", &SpikeBall::groundDetection2)
        .Field("distancePatrol", &SpikeBall::distancePatrol)
        .Field("fallen", &SpikeBall::fallen)
        .Field("closed", &SpikeBall::closed)
        .Field("ballDoor", &SpikeBall::ballDoor)
        .Field("boxDoor", &SpikeBall::boxDoor);
}

}  // namespace jb
