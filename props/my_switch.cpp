/*
 * Offers openDoor by name, so that a caller holding only the string, such as TouchTrigger, can run
 * it. It plays a sound, shows `switchDone`, lifts the door's constraints and switches this object
 * off.
 */
#include "props/my_switch.h"

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "platform/services/service_calls.h"
#include "vocabulary/sound_cues.h"

namespace jb {

void mySwitch::Awake() {
    RegisterMethod("openDoor", [this] { openDoor(); });
}

void mySwitch::openDoor() {
    services::PlayCue(engine(), cues::Checkpoint);
    if (switchDone) switchDone->SetActive(true);
    if (door) door->setConstraints(kConstraintNone);
    gameObject().SetActive(false);
}

void mySwitch::Register(ComponentRegistry& r) {
    r.Add<mySwitch>("mySwitch")
        .Field("switchDone", &mySwitch::switchDone)
        .Field("door", &mySwitch::door);
}

}  // namespace jb
