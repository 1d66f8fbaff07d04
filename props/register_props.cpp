/*
 * Gathers the props' Register functions behind one call, which gives the registry their names and
 * fields.
 */
#include "props/register_props.h"

#include "props/car_behaviour.h"
#include "props/chain.h"
#include "props/cut_mouse.h"
#include "props/door.h"
#include "props/door_switch.h"
#include "props/interruptor.h"
#include "props/link.h"
#include "props/my_switch.h"
#include "props/parallax.h"
#include "props/platform_movement.h"
#include "props/rope_hint.h"
#include "props/self_destroy.h"
#include "props/switch_on_off.h"
#include "props/touch_trigger.h"

namespace jb {

// A component is entered here by its own line, even when it shares a header: carRelaunch is listed
// beside carBehaviour, though DestroyCar adds it in code.
void RegisterPropComponents(ComponentRegistry& r) {
    Door::Register(r);
    Interruptor::Register(r);
    mySwitch::Register(r);
    TouchTrigger::Register(r);
    doorSwitch::Register(r);
    SwitchOnOff::Register(r);
    PlatformMovement::Register(r);
    Parallax::Register(r);
    carBehaviour::Register(r);
    carRelaunch::Register(r);
    selfDestroy::Register(r);
    CutMouse::Register(r);
    Chain::Register(r);
    Link::Register(r);
    RopeHint::Register(r);
}

}  // namespace jb
