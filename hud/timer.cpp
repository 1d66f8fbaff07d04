/*
 * Counts scaled game time up from a start value that depends on the stored checkpoint, and shows
 * it as whole seconds.
 */
#include "hud/timer.h"

#include "platform/scene/registry.h"

#include <string>

#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void Timer::Start() {
    number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    // At checkpoint 4 the level is over; whatever runs after it times itself from 0.
    time = number >= 1 && number <= 3
               ? prefs().GetFloat(prefs::LastCheckPointTime,
                                  prefs::defaults::LastCheckPointTimeForTimer)
               : 0.f;
}

void Timer::Update() {
    // The field `time` hides the inherited accessor of the same name, so the call has to name
    // Component.
    time += Component::time().deltaTime();
    // The cast drops the fraction: 59.9 still shows as 59.
    time2text = static_cast<int>(time);
    if (timerText) timerText->text = std::to_string(time2text);
}

void Timer::Register(ComponentRegistry& r) {
    r.Add<Timer>("Timer")
        .Field("number", &Timer::number)
        .Field("time", &Timer::time)
        .Field("time2text", &Timer::time2text)
        .Field("timerText", &Timer::timerText);
}

}  // namespace jb
