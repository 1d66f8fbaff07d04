#include "hud/timer.h"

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
    time += Component::time().deltaTime();
    time2text = static_cast<int>(time);
    if (timerText) timerText->text = std::to_string(time2text);
}

}  // namespace jb
