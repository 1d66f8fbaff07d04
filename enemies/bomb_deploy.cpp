/*
 * Spawns the projectile 1.57 units below this object whenever the countdown runs out, then
 * restarts it.
 */
#include "enemies/bomb_deploy.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/registry.h"

namespace jb {

void BombDeploy::Update() {
    if (RunOut(timeBtwShots)) {
        Vector3 p = transform().position();
        engine().Instantiate(projectile, {p.x, p.y - 1.57f, 0}, Quaternion{});
        // The timer is set, not added to, so any overshoot is dropped and drops can drift slightly
        // later than the interval.
        timeBtwShots = startTimeBtwShots;
    } else {
        timeBtwShots -= time().deltaTime();
    }
}

void BombDeploy::Register(ComponentRegistry& r) {
    r.Add<BombDeploy>("BombDeploy")
        .Field("timeBtwShots", &BombDeploy::timeBtwShots)
        .Field("startTimeBtwShots", &BombDeploy::startTimeBtwShots)
        .Field("projectile", &BombDeploy::projectile);
}

}  // namespace jb
