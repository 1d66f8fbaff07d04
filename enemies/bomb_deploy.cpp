#include "enemies/bomb_deploy.h"

#include "platform/core/engine.h"

namespace jb {

void BombDeploy::Update() {
    if (timeBtwShots <= 0) {
        Vector3 p = transform().position();
        engine().Instantiate(projectile, {p.x, p.y - 1.57f, 0}, Quaternion{});
        timeBtwShots = startTimeBtwShots;
    } else {
        timeBtwShots -= time().deltaTime();
    }
}

}  // namespace jb
