/*
 * Aims at the hero found in Start and fires while he is within deadline and on the side the cannon
 * points to. Update goes through range, side and timer in that order, and the timer advances only
 * when the first two hold, so it pauses otherwise.
 */
#include "enemies/cannon.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void Cannon::Start() {
    // Starts full, so the hero must be covered for a whole interval before the first shot.
    timeBtwShots = startTimeBtwShots;
    if (GameObject* hero = engine().FindWithTag(tags::Player)) playerLocation = &hero->transform();
}

void Cannon::Update() {
    if (!playerLocation) return;
    Vector3 me = transform().position();
    Vector3 hero = playerLocation->position();
    // Out of range the light keeps whatever state it had.
    if (!(Vector2::Distance(Xy(me), Xy(hero)) < deadline)) return;
    float side = me.x - hero.x;
    // Pointing right from x 5 with the hero at 9, side is -4 and he is covered. At equal x neither
    // direction covers him.
    bool covered = (pointingRight && side < 0) || (!pointingRight && side > 0);
    if (!covered) {
        if (iluminate) iluminate->SetActive(false);
        return;
    }
    if (iluminate) iluminate->SetActive(true);
    if (RunOut(timeBtwShots)) {
        ShakeCamera(2, 0.25f);
        engine().Instantiate(projectile, {me.x, me.y, 0}, Quaternion{});
        timeBtwShots = startTimeBtwShots;
    } else {
        timeBtwShots -= time().deltaTime();
    }
}

void Cannon::Register(ComponentRegistry& r) {
    r.Add<Cannon>("Cannon")
        .Field("deadline", &Cannon::deadline)
        .Field("pointingRight", &Cannon::pointingRight)
        .Field("timeBtwShots", &Cannon::timeBtwShots)
        .Field("startTimeBtwShots", &Cannon::startTimeBtwShots)
        .Field("projectile", &Cannon::projectile)
        .Field("iluminate", &Cannon::iluminate)
        .Field("playerLocation", &Cannon::playerLocation);
}

}  // namespace jb
