/*
 * Registers the hero's smaller components, from shots and weapon to checkpoint placement, in one
 * call, so a caller needs none of their headers.
 */
#include "hero/register_player_parts.h"

#include "hero/bullet.h"
#include "hero/death_effect.h"
#include "hero/detect_fly.h"
#include "hero/hit_flash.h"
#include "hero/player_pos.h"
#include "hero/time_control.h"
#include "hero/weapon.h"

namespace jb {

void RegisterPlayerPartsComponents(ComponentRegistry& r) {
    Deatheffect::Register(r);
    bullet::Register(r);
    Weapon::Register(r);
    DetectFly::Register(r);
    HitFlash::Register(r);
    TimeControl::Register(r);
    PlayerPos::Register(r);
}

}  // namespace jb
