#pragma once
// The timer-button package: reward buttons that can be claimed once per
// waiting time. When one is pressed, every click listener hears the button's
// id and whether its waiting time had run out; a press after the wait starts
// the next one. The moment a button is ready again is kept in the preferences
// store ("TimerButton.<id>"), so the wait goes on while the game is closed.
#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/signal.h"
#include "platform/services/rating_popup.h"

namespace jb {

class Text;
class Button;

class TimerButtons : public Service {
public:
    using ClickListener = std::function<void(const std::string& buttonId, bool timeExpired)>;
    static constexpr const char* kKeyPrefix = "TimerButton.";

    explicit TimerButtons(Engine& engine, WallClock clock = SystemWallClock())
        : engine_(engine), clock_(std::move(clock)) {}

    // Listeners die with their owner (the component that added them).
    void AddClickListener(const Lifetime* owner, ClickListener fn) {
        listeners_.Connect(owner, std::move(fn));
    }
    void RemoveClickListeners(const Lifetime& owner) { listeners_.DisconnectAll(owner); }

    // A press: listeners hear whether the wait had run out; if it had, the next wait
    // of `waitSeconds` starts, unless a listener holds it (HoldWait) until its gift is
    // paid (StartHeldWait), so a gift lost on the way never costs a wait.
    void Click(const std::string& buttonId, double waitSeconds);
    void HoldWait(const std::string& buttonId);
    void StartHeldWait(const std::string& buttonId);
    // Drops a held wait unstarted (the gift was not paid): the button stays ready.
    void DropHeldWait(const std::string& buttonId) { held_.erase(buttonId); }
    bool waitHeld(const std::string& buttonId) const { return held_.count(buttonId) > 0; }
    bool TimeExpired(const std::string& buttonId) const { return SecondsLeft(buttonId) <= 0; }
    // Whole seconds until the button is ready again; 0 when ready. A fresh button is ready.
    long long SecondsLeft(const std::string& buttonId) const;
    void Restart(const std::string& buttonId, double waitSeconds);

    // "HH:MM:SS" while waiting.
    static std::string FormatCountdown(long long seconds);

private:
    long long Now() const { return clock_() - kServiceEpoch; }

    Engine& engine_;
    WallClock clock_;
    Signal<const std::string&, bool> listeners_;
    std::map<std::string, double> held_;  // button -> the wait it starts once paid
    const std::string* clicking_ = nullptr;
    double clickingWait_ = 0;
    bool holdAsked_ = false;
};

// The button in the scene: forwards its Button's clicks to TimerButtons and
// shows the countdown, or `readyText` once the wait has run out.
class TimerButton : public Component {
public:
    std::string buttonID = "RewardButton";
    float waitMinutes = 30;
    Ref<Button> button;
    Ref<Text> timerText;
    std::string readyText;  // empty: the catalog's "FREE GIFT!"

    void Start() override;
    void Update() override;
    void Press();
};

}  // namespace jb
