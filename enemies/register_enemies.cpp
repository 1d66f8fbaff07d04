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
#include "platform/looks/animator.h"
#include "platform/looks/particle_system.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {

namespace {

void RegisterShooters(ComponentRegistry& r) {
    r.Add<EvilMovementAI>("EvilMovementAI")
        .Field("speedFollow", &EvilMovementAI::speedFollow)
        .Field("speedRetreat", &EvilMovementAI::speedRetreat)
        .Field("stoppingDistance", &EvilMovementAI::stoppingDistance)
        .Field("retreatDistance", &EvilMovementAI::retreatDistance)
        .Field("player", &EvilMovementAI::player)
        .Field("rb", &EvilMovementAI::rb)
        .Field("sprite", &EvilMovementAI::sprite)
        .Field("high", &EvilMovementAI::high)
        .Field("margen_inf", &EvilMovementAI::margen_inf)
        .Field("velLEv", &EvilMovementAI::velLEv)
        .Field("timeBtwShots", &EvilMovementAI::timeBtwShots)
        .Field("startTimeBtwShots", &EvilMovementAI::startTimeBtwShots)
        .Field("projectile", &EvilMovementAI::projectile)
        .Field("anim", &EvilMovementAI::anim)
        .Field("maxHealth", &EvilMovementAI::maxHealth)
        .Field("currentHealth", &EvilMovementAI::currentHealth)
        .Field("healthBar", &EvilMovementAI::healthBar)
        .Field("levelUpEffect", &EvilMovementAI::levelUpEffect)
        .Field("checkPoint", &EvilMovementAI::checkPoint)
        .Field("isKnockedOut", &EvilMovementAI::isKnockedOut);

    r.Add<bomberMovementAI>("bomberMovementAI")
        .Field("deadline", &bomberMovementAI::deadline)
        .Field("player", &bomberMovementAI::player)
        .Field("rb", &bomberMovementAI::rb)
        .Field("high", &bomberMovementAI::high)
        .Field("margen_inf", &bomberMovementAI::margen_inf)
        .Field("velLEv", &bomberMovementAI::velLEv)
        .Field("timeBtwShots", &bomberMovementAI::timeBtwShots)
        .Field("startTimeBtwShots", &bomberMovementAI::startTimeBtwShots)
        .Field("shouldShot", &bomberMovementAI::shouldShot)
        .Field("shotRight", &bomberMovementAI::shotRight)
        .Field("projectileR", &bomberMovementAI::projectileR)
        .Field("projectileL", &bomberMovementAI::projectileL)
        .Field("anim", &bomberMovementAI::anim)
        .Field("material", &bomberMovementAI::material)
        .Field("isDissolving", &bomberMovementAI::isDissolving)
        .Field("fade", &bomberMovementAI::fade);

    r.Add<bomb>("bomb")
        .Field("bossLevel", &bomb::bossLevel)
        .Field("mortar", &bomb::mortar)
        .Field("damage", &bomb::damage)
        .Field("startTime", &bomb::startTime)
        .Field("time", &bomb::time)
        .Field("done", &bomb::done)
        .Field("rb", &bomb::rb)
        .Field("torque", &bomb::torque)
        .Field("isR", &bomb::isR)
        .Field("boom", &bomb::boom);

    r.Add<BombThrow>("BombThrow")
        .Field("velocity", &BombThrow::velocity)
        .Field("rb", &BombThrow::rb);

    r.Add<BombDeploy>("BombDeploy")
        .Field("timeBtwShots", &BombDeploy::timeBtwShots)
        .Field("startTimeBtwShots", &BombDeploy::startTimeBtwShots)
        .Field("projectile", &BombDeploy::projectile);
}

void RegisterSpiders(ComponentRegistry& r) {
    r.Add<spider>("spider")
        .Field("speedPatrol", &spider::speedPatrol)
        .Field("speedAngry", &spider::speedAngry)
        .Field("distancePatrol", &spider::distancePatrol)
        .Field("distanceAngry", &spider::distanceAngry)
        .Field("movingRight", &spider::movingRight)
        .Field("groundDetection", &spider::groundDetection)
        .Field("frontDetection", &spider::frontDetection)
        .Field("anim", &spider::anim)
        .Field("bite", &spider::bite)
        .Field("spiderBiteAI", &spider::spiderBiteAI)
        .Field("spiderObject", &spider::spiderObject)
        .Field("material", &spider::material)
        .Field("isDissolving", &spider::isDissolving)
        .Field("fade", &spider::fade)
        .Field("dead", &spider::dead);

    r.Add<spiderMovementAI>("spiderMovementAI")
        .Field("speedFollow", &spiderMovementAI::speedFollow)
        .Field("angryDistance", &spiderMovementAI::angryDistance)
        .Field("retreatDistance", &spiderMovementAI::retreatDistance)
        .Field("angry", &spiderMovementAI::angry)
        .Field("isBack2Origin", &spiderMovementAI::isBack2Origin)
        .Field("wasAngry", &spiderMovementAI::wasAngry)
        .Field("player", &spiderMovementAI::player)
        .Field("spider", &spiderMovementAI::spider)
        .Field("rb", &spiderMovementAI::rb)
        .Field("originX", &spiderMovementAI::originX)
        .Field("margen_inf", &spiderMovementAI::margen_inf)
        .Field("velIdle", &spiderMovementAI::velIdle)
        .Field("m_FacingRight", &spiderMovementAI::m_FacingRight)
        .Field("anim", &spiderMovementAI::anim)
        .Field("bite", &spiderMovementAI::bite)
        .Field("spiderBiteAI", &spiderMovementAI::spiderBiteAI)
        .Field("material", &spiderMovementAI::material)
        .Field("isDissolving", &spiderMovementAI::isDissolving)
        .Field("fade", &spiderMovementAI::fade);

    r.Add<spiderBite>("spiderBite")
        .Field("startTime", &spiderBite::startTime)
        .Field("time", &spiderBite::time)
        .Field("damageIsDone", &spiderBite::damageIsDone)
        .Field("damage", &spiderBite::damage)
        .Field("biteEffect", &spiderBite::biteEffect)
        .Field("spiderIsDead", &spiderBite::spiderIsDead)
        .Field("spider", &spiderBite::spider);
}

void RegisterEmplacements(ComponentRegistry& r) {
    r.Add<Turret>("Turret")
        .Field("deadline", &Turret::deadline)
        .Field("timeBtwShots", &Turret::timeBtwShots)
        .Field("bulletCount", &Turret::bulletCount)
        .Field("startTimeBtwShots", &Turret::startTimeBtwShots)
        .Field("startTimeLoad", &Turret::startTimeLoad)
        .Field("projectile", &Turret::projectile)
        .Field("turretBase", &Turret::turretBase)
        .Field("turretOn", &Turret::turretOn)
        .Field("turretOff", &Turret::turretOff)
        .Field("pointerDetection", &Turret::pointerDetection)
        .Field("isRight", &Turret::isRight)
        .Field("speedBullet", &Turret::speedBullet)
        .Field("pointDirection", &Turret::pointDirection);

    r.Add<TurretBullet>("TurretBullet").Field("damage", &TurretBullet::damage);

    r.Add<Cannon>("Cannon")
        .Field("deadline", &Cannon::deadline)
        .Field("pointingRight", &Cannon::pointingRight)
        .Field("timeBtwShots", &Cannon::timeBtwShots)
        .Field("startTimeBtwShots", &Cannon::startTimeBtwShots)
        .Field("projectile", &Cannon::projectile)
        .Field("iluminate", &Cannon::iluminate)
        .Field("playerLocation", &Cannon::playerLocation);

    r.Add<CannonBullet>("CannonBullet")
        .Field("speed", &CannonBullet::speed)
        .Field("playerLocation", &CannonBullet::playerLocation)
        .Field("target", &CannonBullet::target)
        .Field("direction", &CannonBullet::direction)
        .Field("damage", &CannonBullet::damage);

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

    r.Add<Projectile>("Projectile")
        .Field("speed", &Projectile::speed)
        .Field("playerLocation", &Projectile::playerLocation)
        .Field("target", &Projectile::target)
        .Field("direction", &Projectile::direction);

    r.Add<Projectile_load>("Projectile_load")
        .Field("rb", &Projectile_load::rb)
        .Field("timeLoad", &Projectile_load::timeLoad)
        .Field("startTimeLoad", &Projectile_load::startTimeLoad)
        .Field("speed", &Projectile_load::speed)
        .Field("playerLocation", &Projectile_load::playerLocation)
        .Field("target", &Projectile_load::target)
        .Field("direction", &Projectile_load::direction)
        .Field("point2", &Projectile_load::point2)
        .Field("go", &Projectile_load::go)
        .Field("gone", &Projectile_load::gone);
    r.Add<DestroyWhenHit>("DestroyWhenHit")
        .Field("objectToDestroy", &DestroyWhenHit::objectToDestroy)
        .Field("explosion", &DestroyWhenHit::explosion)
        .Field("done", &DestroyWhenHit::done)
        .Field("isTurret", &DestroyWhenHit::isTurret)
        .Field("isCannon", &DestroyWhenHit::isCannon)
        .Field("turretOff", &DestroyWhenHit::turretOff);
}

}  // namespace

void RegisterEnemyComponents(ComponentRegistry& registry) {
    RegisterShooters(registry);
    RegisterSpiders(registry);
    RegisterEmplacements(registry);
}

}  // namespace jb
