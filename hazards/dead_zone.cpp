/*
 * Ignores trigger exits of objects without the indicator tag; a tagged one plays the cue and then
 * ends the run. No exit is remembered, so each tagged one does this again.
 */
#include "hazards/dead_zone.h"

#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

void DeadZone::OnTriggerExit2D(Collider2D& other) {
    if (!other.CompareTag(tags::DeadZoneIndicator)) return;
    Log::Info("DeadZone");
    PlayCue(engine(), cues::DeadZone);
    EndRun(engine());
}

void DeadZone::Register(ComponentRegistry& r) {
    r.Add<DeadZone>("DeadZone");
}

}  // namespace jb
