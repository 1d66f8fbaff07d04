/*
 * Counts one clock down and, when it has run out, flips both spike groups together and reloads the
 * clock with the new phase's length. With the defaults the spikes stay down for about 10 s and up
 * for about 3.5 s.
 */
#include "hazards/spike_trap.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/registry.h"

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

void SpikeTrap::Register(ComponentRegistry& r) {
    r.Add<SpikeTrap>("SpikeTrap")
        .Field("startTime", &SpikeTrap::startTime)
        .Field("activeTime", &SpikeTrap::activeTime)
        .Field("time", &SpikeTrap::time)
        .Field("spikeIsActive", &SpikeTrap::spikeIsActive)
        .Field("spikes234", &SpikeTrap::spikes234)
        .Field("spikes1", &SpikeTrap::spikes1);
}

}  // namespace jb
