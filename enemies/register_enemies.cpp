/*
 * Passes one registry to the static Register function of each enemy component listed here, so that
 * callers need a single call for the whole group. The Register functions add their type under a
 * string name, together with the fields that can be reached by name.
 */
#include "enemies/register_enemies.h"

#include "enemies/bomb.h"
#include "enemies/bomb_deploy.h"
#include "enemies/bomb_throw.h"
#include "enemies/bomber_movement_ai.h"
#include "enemies/cannon.h"
#include "enemies/cannon_bullet.h"
#include "enemies/destroy_when_hit.h"
#include "enemies/evil_movement_ai.h"
#include "enemies/mortar.h"
#include "enemies/projectile.h"
#include "enemies/projectile_load.h"
#include "enemies/spider.h"
#include "enemies/spider_bite.h"
#include "enemies/spider_movement_ai.h"
#include "enemies/turret.h"
#include "enemies/turret_bullet.h"

namespace jb {

// A new enemy component needs its include above and its own call in this list.
void RegisterEnemyComponents(ComponentRegistry& r) {
    EvilMovementAI::Register(r);
    bomberMovementAI::Register(r);
    bomb::Register(r);
    BombThrow::Register(r);
    BombDeploy::Register(r);
    spider::Register(r);
    spiderMovementAI::Register(r);
    spiderBite::Register(r);
    Turret::Register(r);
    TurretBullet::Register(r);
    Cannon::Register(r);
    CannonBullet::Register(r);
    Mortar::Register(r);
    Projectile::Register(r);
    Projectile_load::Register(r);
    DestroyWhenHit::Register(r);
}

}  // namespace jb
