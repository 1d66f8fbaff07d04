/*
 * Runs a two-phase timer: Update counts `time` down, and once it has run out flips `isActive`,
 * applies it to `go` and loads the next phase's length.
 */
#include "props/switch_on_off.h"

#include "platform/core/time.h"
#include "platform/scene/registry.h"

namespace jb {

void SwitchOnOff::Start() {
    isActive = false;
    time = startTime;
}

void SwitchOnOff::Update() {
    if (!RunOut(time)) {
        // Qualified because the field `time` hides the inherited function.
        time -= Component::time().deltaTime();
        return;
    }
    isActive = !isActive;
    if (go) go->SetActive(isActive);
    time = isActive ? activeTime : startTime;
}

void SwitchOnOff::Register(ComponentRegistry& r) {
    r.Add<SwitchOnOff>("SwitchOnOff")
        .Field("startTime", &SwitchOnOff::startTime)
        .Field("activeTime", &SwitchOnOff::activeTime)
        .Field("go", &SwitchOnOff::go)
        .Field("time", &SwitchOnOff::time)
        .Field("isActive", &SwitchOnOff::isActive);
}

}  // namespace jb
