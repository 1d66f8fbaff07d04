/*
 * Leans with the hero's horizontal offset and fires at intervals while he is within deadline
 * units. Update sets the tilt through Tilt, and Shoot then launches the shell along the
 * transform's up axis, so the lean decides the direction of the shot.
 */
#include "enemies/mortar.h"

#include "platform/scene/registry.h"

#include <cmath>

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "vocabulary/tags.h"

namespace jb {

void Mortar::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    rb = GetComponent<Rigidbody2D>();
    time = startTime;
}

void Mortar::Tilt(float degrees) {
    if (rb)
        rb->setRotation(degrees);
    else
        transform().setEulerAngles({0, 0, degrees});
}

void Mortar::Update() {
    if (!player) return;
    relativePos = player->position().x - transform().position().x;
    if (std::fabs(relativePos) < deadline) {
        // The lean grows linearly with the offset: with angle 40 and deadline 20, a hero 10 units
        // to the right gives -20 degrees. The range test keeps it short of the full angle.
        Tilt(-(angle * relativePos) / deadline);
        if (time < 0) {
            Shoot();
            time = startTime;
        } else {
            // The timer counts only while the hero is in range, so leaving and coming back resumes
            // the old countdown.
            time -= engine().time().deltaTime();
        }
    } else {
        Tilt(0);
    }
}

void Mortar::Shoot() {
    Vector3 at = firepoint ? firepoint->position() : transform().position();
    GameObject* shell = engine().Instantiate(bomb, at, transform().rotation());
    ShakeCamera(2, 0.15f);
    if (!shell) return;
    if (auto* body = shell->GetComponent<Rigidbody2D>())
        body->AddForce(Xy(transform().up()) * force, ForceMode2D::Force);
}

void Mortar::Register(ComponentRegistry& r) {
    r.Add<Mortar>("Mortar")
        .Field("deadline", &Mortar::deadline)
        .Field("force", &Mortar::force)
        .Field("player", &Mortar::player)
        .Field("relativePos", &Mortar::relativePos)
        .Field("angle", &Mortar::angle)
        .Field("rb", &Mortar::rb)
        .Field("startTime", &Mortar::startTime)
        .Field("time", &Mortar::time)
        .Field("firepoint", &Mortar::firepoint)
        .Field("bomb", &Mortar::bomb);
}

}  // namespace jb
