#include "hero/register_player_parts.h"

#include "hero/bullet.h"
#include "hero/death_effect.h"
#include "hero/detect_fly.h"
#include "hero/hit_flash.h"
#include "hero/player_pos.h"
#include "hero/time_control.h"
#include "hero/weapon.h"
#include "platform/looks/animator.h"
#include "platform/looks/virtual_camera.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace jb {

void RegisterPlayerPartsComponents(ComponentRegistry& r) {
    r.Add<Deatheffect>("Deatheffect")
        .Field("playerLocation", &Deatheffect::playerLocation)
        .Field("player", &Deatheffect::player);

    r.Add<bullet>("bullet")
        .Field("speed", &bullet::speed)
        .Field("rb", &bullet::rb)
        .Field("impactEffectEvil", &bullet::impactEffectEvil)
        .Field("impactEffect", &bullet::impactEffect)
        .Field("evilMovementAI", &bullet::evilMovementAI);

    r.Add<Weapon>("Weapon")
        .Field("firePoint", &Weapon::firePoint)
        .Field("bulletTemplate", &Weapon::bulletTemplate);

    r.Add<DetectFly>("DetectFly")
        .Field("physicsBody", &DetectFly::physicsBody)
        .Field("animator", &DetectFly::animator)
        .Field("playerAnimator", &DetectFly::playerAnimator)
        .Field("fly", &DetectFly::fly)
        .Field("velocity", &DetectFly::velocity)
        .Field("smoothTime", &DetectFly::smoothTime);

    r.Add<HitFlash>("HitFlash")
        .Field("flashColor", &HitFlash::flashColor)
        .Field("duration", &HitFlash::duration)
        .Field("blinks", &HitFlash::blinks);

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

    r.Add<PlayerPos>("PlayerPos")
        .Field("checkpoint1", &PlayerPos::checkpoint1)
        .Field("checkpoint2", &PlayerPos::checkpoint2)
        .Field("checkpoint3", &PlayerPos::checkpoint3)
        .Field("number", &PlayerPos::number);
}

}  // namespace jb
