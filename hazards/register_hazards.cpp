/*
 * Calls Register on each hazard class, which adds the class under its name together with the
 * fields, if it has any, that the registry can reach by name. A new hazard needs its header and a
 * call here.
 */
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

namespace jb {

void RegisterHazardComponents(ComponentRegistry& r) {
    SpikeTrap::Register(r);
    SpikesBehaviour::Register(r);
    Flames::Register(r);
    HellFloor::Register(r);
    HellMove::Register(r);
    ExplosiveBarrel::Register(r);
    SpikeBall::Register(r);
    FallingSpike::Register(r);
    Hammer::Register(r);
    HammerMover::Register(r);
    DeadZone::Register(r);
}

}  // namespace jb
