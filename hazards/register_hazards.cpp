#include "hazards/register_hazards.h"

#include "hazards/dead_zone.h"
#include "hazards/explosive_barrel.h"
#include "hazards/falling_spike.h"
#include "hazards/flames.h"
#include "hazards/hammer.h"
#include "hazards/hammer_mover.h"
#include "hazards/hell_floor.h"
#include "hazards/hell_move.h"
#include "hazards/spike_ball.h"
#include "hazards/spike_trap.h"
#include "hazards/spikes_behaviour.h"
#include "platform/looks/animator.h"
#include "platform/looks/particle_system.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {

void RegisterHazardComponents(ComponentRegistry& r) {
    r.Add<SpikeTrap>("SpikeTrap")
        .Field("startTime", &SpikeTrap::startTime)
        .Field("activeTime", &SpikeTrap::activeTime)
        .Field("time", &SpikeTrap::time)
        .Field("spikeIsActive", &SpikeTrap::spikeIsActive)
        .Field("spikes234", &SpikeTrap::spikes234)
        .Field("spikes1", &SpikeTrap::spikes1);

    r.Add<SpikesBehaviour>("SpikesBehaviour")
        .Field("startTime", &SpikesBehaviour::startTime)
        .Field("time", &SpikesBehaviour::time)
        .Field("damageIsDone", &SpikesBehaviour::damageIsDone)
        .Field("damage", &SpikesBehaviour::damage);

    r.Add<Flames>("Flames")
        .Field("startTime", &Flames::startTime)
        .Field("activeTime", &Flames::activeTime)
        .Field("flame", &Flames::flame)
        .Field("time", &Flames::time)
        .Field("isActive", &Flames::isActive)
        .Field("damageIsDone", &Flames::damageIsDone)
        .Field("damage", &Flames::damage)
        .Field("getReady", &Flames::getReady)
        .Field("readyTime", &Flames::readyTime)
        .Field("timeBtwDamage", &Flames::timeBtwDamage);

    r.Add<HellFloor>("HellFloor")
        .Field("startTime", &HellFloor::startTime)
        .Field("time", &HellFloor::time)
        .Field("damageIsDone", &HellFloor::damageIsDone);

    r.Add<HellMove>("HellMove")
        .Field("left", &HellMove::left)
        .Field("speed", &HellMove::speed)
        .Field("origin", &HellMove::origin)
        .Field("target", &HellMove::target)
        .Field("shouldMove2Target", &HellMove::shouldMove2Target);

    r.Add<ExplosiveBarrel>("ExplosiveBarrel").Field("explosion", &ExplosiveBarrel::explosion);

    r.Add<SpikeBall>("SpikeBall")
        .Field("groundDetection", &SpikeBall::groundDetection)
        .Field("groundDetection2", &SpikeBall::groundDetection2)
        .Field("distancePatrol", &SpikeBall::distancePatrol)
        .Field("fallen", &SpikeBall::fallen)
        .Field("closed", &SpikeBall::closed)
        .Field("ballDoor", &SpikeBall::ballDoor)
        .Field("boxDoor", &SpikeBall::boxDoor);

    r.Add<FallingSpike>("FallingSpike")
        .Field("damage", &FallingSpike::damage)
        .Field("fallen", &FallingSpike::fallen)
        .Field("done", &FallingSpike::done)
        .Field("distancePatrol", &FallingSpike::distancePatrol)
        .Field("restartTime", &FallingSpike::restartTime)
        .Field("groundDetection", &FallingSpike::groundDetection)
        .Field("position", &FallingSpike::position)
        .Field("time", &FallingSpike::time)
        .Field("startTime", &FallingSpike::startTime);

    r.Add<Hammer>("Hammer")
        .Field("groundTarget", &Hammer::groundTarget)
        .Field("originTarget", &Hammer::originTarget)
        .Field("deadline", &Hammer::deadline)
        .Field("originLimit", &Hammer::originLimit)
        .Field("player", &Hammer::player)
        .Field("originPosition", &Hammer::originPosition)
        .Field("restartTime", &Hammer::restartTime)
        .Field("damage", &Hammer::damage)
        .Field("damageDone", &Hammer::damageDone)
        .Field("done", &Hammer::done)
        .Field("backTime", &Hammer::backTime)
        .Field("time", &Hammer::time)
        .Field("falling", &Hammer::falling)
        .Field("explosion", &Hammer::explosion)
        .Field("explosionTransform", &Hammer::explosionTransform)
        .Field("iluminate", &Hammer::iluminate);

    r.Add<HammerMover>("HammerMover")
        .Field("hammer", &HammerMover::hammer)
        .Field("downSpeed", &HammerMover::downSpeed)
        .Field("upSpeed", &HammerMover::upSpeed);

    r.Add<DeadZone>("DeadZone");
}

}  // namespace jb
