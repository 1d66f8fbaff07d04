#include "hazards/spike_trap.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace jb {

void SpikeTrap::Start() {
    spikeIsActive = false;
    time = startTime;
}

void SpikeTrap::Update() {
    if (!RunOut(time)) {
        time -= engine().time().deltaTime();
        return;
    }
    spikeIsActive = !spikeIsActive;
    if (spikes234) spikes234->SetActive(spikeIsActive);
    if (spikes1) spikes1->SetActive(spikeIsActive);
    time = spikeIsActive ? activeTime : startTime;
}

}  // namespace jb
