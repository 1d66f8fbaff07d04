#pragma once
// The rate-the-game popup: counts custom events (finished runs) and app
// sessions, and shows a small dialog when asked, but only once its conditions
// are met. Its counters live in the preferences store under "RatePopup.*", so
// they last across runs. Reached as engine.service<RatingPopup>().
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace jb {

// Unix seconds; the default reads the system clock, tests pass their own.
using WallClock = std::function<long long()>;
WallClock SystemWallClock();

// The store keeps ints: times are seconds since 2020-01-01 (good until 2088).
inline constexpr long long kServiceEpoch = 1577836800;

struct RatingConditions {
    int minSessions = 2;
    int minCustomEvents = 3;
    double minHoursSinceInstall = 0;
    double postponeHours = 24;  // "LATER" waits this long, then asks again
};

class RatingPopup : public Service {
public:
    enum class State { Pending = 0, Rated = 1, Never = 2 };

    static constexpr const char* kEventsKey = "RatePopup.events";
    static constexpr const char* kSessionsKey = "RatePopup.sessions";
    static constexpr const char* kInstallKey = "RatePopup.install";
    static constexpr const char* kStateKey = "RatePopup.state";
    static constexpr const char* kPostponedKey = "RatePopup.postponedUntil";
    // The dialog and its buttons, by object name (scripts press them by name).
    static constexpr const char* kDialogName = "RatePopup";
    static constexpr const char* kRateName = "RateYes";
    static constexpr const char* kLaterName = "RateLater";
    static constexpr const char* kNeverName = "RateNever";

    // Counts this run as one session.
    RatingPopup(Engine& engine, RatingConditions conditions, WallClock clock = SystemWallClock());
    explicit RatingPopup(Engine& engine) : RatingPopup(engine, RatingConditions{}) {}

    void IncreaseCustomEvents();
    // Shows the dialog if the conditions are met; true when it did.
    bool ShowRatePopup();
    bool ConditionsMet() const;
    // Shows the dialog whatever the conditions (the player asked to rate); false when it
    // is up already.
    bool ShowDialog();

    // The dialog's answers (its buttons call these).
    void Rate();
    void Later();
    void Never();

    bool dialogShown() const { return static_cast<bool>(dialog_); }
    int customEvents() const;
    int sessions() const;
    State state() const;
    const RatingConditions& conditions() const { return conditions_; }

private:
    long long Now() const { return clock_() - kServiceEpoch; }
    void CloseDialog();

    Engine& engine_;
    RatingConditions conditions_;
    WallClock clock_;
    Ref<GameObject> dialog_;
};

}  // namespace jb
