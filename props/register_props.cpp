#include "props/register_props.h"

#include "platform/looks/animator.h"
#include "platform/looks/line_renderer.h"
#include "platform/physics/rigidbody2d.h"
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
#include "props/self_destroy.h"
#include "props/switch_on_off.h"
#include "run/manager.h"

namespace jb {

void RegisterPropComponents(ComponentRegistry& r) {
    r.Add<Door>("Door")
        .Field("done", &Door::done)
        .Field("doorAnimator", &Door::doorAnimator)
        .Field("isTutorial", &Door::isTutorial)
        .Field("time", &Door::time)
        .Field("time2text", &Door::time2text)
        .Field("completeBanner", &Door::completeBanner);
    r.Add<Interruptor>("Interruptor")
        .Field("activado", &Interruptor::activado)
        .Field("plataforma", &Interruptor::plataforma);
    r.Add<mySwitch>("mySwitch")
        .Field("switchDone", &mySwitch::switchDone)
        .Field("door", &mySwitch::door);
    r.Add<doorSwitch>("doorSwitch");
    r.Add<SwitchOnOff>("SwitchOnOff")
        .Field("startTime", &SwitchOnOff::startTime)
        .Field("activeTime", &SwitchOnOff::activeTime)
        .Field("go", &SwitchOnOff::go)
        .Field("time", &SwitchOnOff::time)
        .Field("isActive", &SwitchOnOff::isActive);
    r.Add<PlatformMovement>("PlatformMovement")
        .Field("isHorizontal", &PlatformMovement::isHorizontal)
        .Field("amplitud", &PlatformMovement::amplitud)
        .Field("velocidad", &PlatformMovement::velocidad)
        .Field("rb", &PlatformMovement::rb)
        .Field("originX", &PlatformMovement::originX)
        .Field("originY", &PlatformMovement::originY);
    r.Add<Parallax>("Parallax")
        .Field("lenght", &Parallax::lenght)
        .Field("startpos", &Parallax::startpos)
        .Field("cam", &Parallax::cam)
        .Field("parallaxEffect", &Parallax::parallaxEffect);
    r.Add<carBehaviour>("carBehaviour")
        .Field("carBody", &carBehaviour::carBody)
        .Field("done", &carBehaviour::done)
        .Field("man", &carBehaviour::man);
    r.Add<carRelaunch>("carRelaunch").Field("car", &carRelaunch::car);
    r.Add<selfDestroy>("selfDestroy").Field("countdown", &selfDestroy::countdown);
    r.Add<CutMouse>("CutMouse")
        .Field("cutOn", &CutMouse::cutOn)
        .Field("oldMouse", &CutMouse::oldMouse)
        .Field("currentMouse", &CutMouse::currentMouse)
        .Field("line", &CutMouse::line);
    r.Add<Chain>("Chain")
        .Field("linkCount", &Chain::linkCount)
        .Field("linkLength", &Chain::linkLength)
        .Field("linkWidth", &Chain::linkWidth)
        .Field("linkMass", &Chain::linkMass)
        .Field("weight", &Chain::weight)
        .Field("links", &Chain::links);
    r.Add<Link>("Link");
}

}  // namespace jb
