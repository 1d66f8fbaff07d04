#include "props/switch_on_off.h"

#include "platform/core/time.h"

namespace jb {

void SwitchOnOff::Start() {
    isActive = false;
    time = startTime;
}

void SwitchOnOff::Update() {
    if (!RunOut(time)) {
        time -= Component::time().deltaTime();
        return;
    }
    isActive = !isActive;
    if (go) go->SetActive(isActive);
    time = isActive ? activeTime : startTime;
}

}  // namespace jb
