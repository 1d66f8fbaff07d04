/*
 * Stores one ready-again time per button id in the preferences; the countdown is that time minus
 * now, and a press counts as expired once nothing is left. A click tells the listeners first and
 * restarts the wait afterwards, which gives a listener the chance to hold it. The scene component
 * passes its presses on and redraws the remaining time on each update.
 */
#include "platform/services/timer_button.h"

#include <cmath>
#include <cstdio>

#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "vocabulary/text_keys.h"

namespace jb {

long long TimerButtons::SecondsLeft(const std::string& buttonId) const {
    long long readyAt = engine_.prefs().GetInt(kKeyPrefix + buttonId, 0);
    long long left = readyAt - Now();
    return left > 0 ? left : 0;
}

void TimerButtons::Restart(const std::string& buttonId, double waitSeconds) {
    // Rounded up so a fraction never shortens the wait: 90.2 seconds becomes 91, and zero or less
    // leaves the button ready at once.
    long long wait = waitSeconds > 0 ? static_cast<long long>(std::ceil(waitSeconds)) : 0;
    engine_.prefs().SetInt(kKeyPrefix + buttonId, static_cast<int>(Now() + wait));
}

void TimerButtons::Click(const std::string& buttonId, double waitSeconds) {
    bool expired = TimeExpired(buttonId);
    Trace::Service("timerbutton.click " + buttonId + (expired ? " expired" : " waiting"));
    // A gift already on its way (a video playing) is not asked for twice.
    if (expired && waitHeld(buttonId)) return;
    holdAsked_ = false;
    // Set only while the listeners run, so HoldWait takes effect just from inside this click and
    // for this id.
    clicking_ = &buttonId;
    clickingWait_ = waitSeconds;
    listeners_.Emit(buttonId, expired);
    clicking_ = nullptr;
    if (expired && !holdAsked_) Restart(buttonId, waitSeconds);
}

void TimerButtons::HoldWait(const std::string& buttonId) {
    if (!clicking_ || *clicking_ != buttonId) return;
    holdAsked_ = true;
    held_[buttonId] = clickingWait_;
}

void TimerButtons::StartHeldWait(const std::string& buttonId) {
    auto it = held_.find(buttonId);
    if (it == held_.end()) return;
    double wait = it->second;
    // Erased before restarting, so a repeated call finds no held wait and cannot push the ready
    // time back.
    held_.erase(it);
    Restart(buttonId, wait);
}

std::string TimerButtons::FormatCountdown(long long seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // Hours do not wrap at a day: 90061 seconds gives 25:01:01.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buf;
}

void TimerButton::Start() {
    if (readyText.empty()) readyText = GameTexts(engine()).Show(texts::kFreeGiftReady);
    if (button) button->onClick.AddListener(&lifetime(), [this](const MethodArg&) { Press(); });
    Update();
}

void TimerButton::Update() {
    auto* timers = engine().service<TimerButtons>();
    if (!timers || !timerText) return;
    long long left = timers->SecondsLeft(buttonID);
    timerText->text = left > 0 ? TimerButtons::FormatCountdown(left) : readyText;
}

void TimerButton::Press() {
    if (auto* timers = engine().service<TimerButtons>()) {
        timers->Click(buttonID, static_cast<double>(waitMinutes) * 60);
        Update();
    }
}

}  // namespace jb
