/*
 * Decides when to ask the player for a rating, shows the question and remembers the answer. Its
 * counters, times and answer live in the engine's prefs, so they carry over between runs.
 * ShowRatePopup checks the conditions and hands over to ShowDialog, whose three buttons lead to
 * Rate, Later or Never. Each answer writes its pref and closes the dialog, and ConditionsMet reads
 * those prefs the next time.
 */
#include "platform/services/rating_popup.h"

#include <chrono>

#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_parts.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/text_keys.h"

namespace jb {

// Whole seconds of calendar time. The values are saved and compared in later runs, which a steady
// clock could not support because its starting point may change between them.
WallClock SystemWallClock() {
    return [] {
        using namespace std::chrono;
        return static_cast<long long>(
            duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
}

// Constructing the popup is what counts a session, so it should be built once per run. The install
// time is written only when absent; rewriting it would restart the wait each time.
RatingPopup::RatingPopup(Engine& engine, RatingConditions conditions, WallClock clock)
    : engine_(engine), conditions_(conditions), clock_(std::move(clock)) {
    PrefsStore& p = engine_.prefs();
    if (!p.HasKey(kInstallKey)) p.SetInt(kInstallKey, static_cast<int>(Now()));
    p.SetInt(kSessionsKey, p.GetInt(kSessionsKey, 0) + 1);
}

int RatingPopup::customEvents() const {
    return engine_.prefs().GetInt(kEventsKey, 0);
}

int RatingPopup::sessions() const {
    return engine_.prefs().GetInt(kSessionsKey, 0);
}

// Rate and Never store the enum's numeric value, so Rated must stay 1 and Never 2. A missing or
// unknown value reads as Pending.
RatingPopup::State RatingPopup::state() const {
    int s = engine_.prefs().GetInt(kStateKey, 0);
    return s == 1 ? State::Rated : s == 2 ? State::Never : State::Pending;
}

void RatingPopup::IncreaseCustomEvents() {
    Trace::Service("rating.event");
    engine_.prefs().SetInt(kEventsKey, customEvents() + 1);
}

// Both permanent answers end the check at once, and a postponement blocks it until its time has
// come. The three minimums must then all hold.
bool RatingPopup::ConditionsMet() const {
    const PrefsStore& p = engine_.prefs();
    if (state() != State::Pending) return false;
    long long now = Now();
    if (now < p.GetInt(kPostponedKey, 0)) return false;
    // A missing install time counts as now, giving 0 hours. The division is in floating point, so
    // 5400 seconds count as 1.5 hours and not 1.
    double hours = static_cast<double>(now - p.GetInt(kInstallKey, static_cast<int>(now))) / 3600;
    return sessions() >= conditions_.minSessions && customEvents() >= conditions_.minCustomEvents &&
           hours >= conditions_.minHoursSinceInstall;
}

namespace {

// A box taking the presses, with a centred label in the text's own colour if one is given.
GameObject& Box(Engine& e, const char* name, Transform* parent, Vector2 pos, Vector2 size,
                Color color, const char* label, int fontSize) {
    GameObject& g = dialog::Block(e, name, parent, pos, size, color);
    if (label) dialog::Words(e, g, label, fontSize);
    return g;
}

}  // namespace

// The checked way in. ShowDialog itself tests only for a dialog already open, so calling it
// directly skips the conditions.
bool RatingPopup::ShowRatePopup() {
    Trace::Service("rating.show");
    if (dialog_ || !ConditionsMet()) return false;
    return ShowDialog();
}

bool RatingPopup::ShowDialog() {
    if (dialog_) return false;
    Trace::Service("rating.dialog");
    Engine& e = engine_;
    // A dark backdrop over the screen, and one opaque card holding the question and its
    // answers, so nothing of the screen beneath shows between or under them.
    GameObject& root = Box(e, kDialogName, nullptr, {0, 0}, {0, 0}, dialog::kShade, nullptr, 0);
    GameObject& card =
        Box(e, "RateCard", &root.transform(), {0, -20}, {720, 300}, dialog::kCard, nullptr, 0);
    const TextCatalog& words = GameTexts(e);
    const std::string question = words.Show(texts::kRateQuestion);
    Box(e, "RateTitle", &card.transform(), {0, -75}, {660, 100}, {1, 1, 1, 1}, question.c_str(),
        32);
    struct Choice {
        const char* name;
        const char* label;  // its text's key
        float x;
        void (RatingPopup::*answer)();
    };
    // Centres 225 apart and buttons 200 wide leave a gap of 25 between neighbours.
    for (const Choice& c : {Choice{kRateName, texts::kRate, -225, &RatingPopup::Rate},
                            Choice{kLaterName, texts::kRateLater, 0, &RatingPopup::Later},
                            Choice{kNeverName, texts::kRateNever, 225, &RatingPopup::Never}}) {
        const std::string label = words.Show(c.label);
        GameObject& b = Box(e, c.name, &card.transform(), {c.x, 75}, {200, 96}, dialog::kButton,
                            label.c_str(), 32);
        auto& button = e.AddComponent<Button>(b);
        // Escape and pad B answer "later", and keys and pad start on it.
        button.cancel = button.defaultFocus = c.answer == &RatingPopup::Later;
        // Copied because `c` refers to a temporary list that is gone by the time of a click. The
        // listener also holds `this`, so the popup has to outlive its buttons.
        auto answer = c.answer;
        button.onClick.AddListener(&button.lifetime(),
                                   [this, answer](const MethodArg&) { (this->*answer)(); });
    }
    // Activated only after the whole tree and its listeners are in place. Setting `dialog_` is
    // what then turns away a second dialog.
    e.Activate(root);
    dialog_ = &root;
    return true;
}

// Clearing the reference lets a later ShowDialog through; with no dialog up this changes nothing.
void RatingPopup::CloseDialog() {
    if (dialog_) engine_.Destroy(dialog_.get());
    dialog_.reset();
}

void RatingPopup::Rate() {
    // The local version has no store page to open; the answer is what counts.
    Trace::Service("rating.rate");
    engine_.prefs().SetInt(kStateKey, static_cast<int>(State::Rated));
    CloseDialog();
}

void RatingPopup::Later() {
    Trace::Service("rating.later");
    // Stored as the moment the wait ends, not its length: 0.5 hours gives now + 1800. The state
    // stays Pending, so the question can return after that.
    auto wait = static_cast<long long>(conditions_.postponeHours * 3600);
    engine_.prefs().SetInt(kPostponedKey, static_cast<int>(Now() + wait));
    CloseDialog();
}

void RatingPopup::Never() {
    Trace::Service("rating.never");
    // The state is no longer Pending, so ConditionsMet fails from now on, in later runs too.
    engine_.prefs().SetInt(kStateKey, static_cast<int>(State::Never));
    CloseDialog();
}

}  // namespace jb
