#include "enemies/bomb_deploy.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace jb {

void BombDeploy::Update() {
    if (RunOut(timeBtwShots)) {
        Vector3 p = transform().position();
        engine().Instantiate(projectile, {p.x, p.y - 1.57f, 0}, Quaternion{});
        timeBtwShots = startTimeBtwShots;
    } else {
        timeBtwShots -= time().deltaTime();
    }
}

}  // namespace jb
