#include "props/my_switch.h"

#include "platform/physics/rigidbody2d.h"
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

}  // namespace jb
