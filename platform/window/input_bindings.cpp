/*
 * Fills a table of keys and pad buttons per action from the defaults, lays the stored preferences
 * over it, and refuses edits that would give one code to two places. A successful edit goes
 * through Store, which raises the revision and saves that action's row. A capture starts with
 * BeginCapture and ends on a press that is bound, refused or cancels; the press runs through the
 * same setters, and its outcome is left with a raised count for callers to poll.
 */
#include "platform/window/input_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/prefs/prefs_store.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

constexpr int N = InputBindings::kNone;

// One row per action, in kBindActions order.
constexpr std::array<std::array<int, InputBindings::kKeySlots>, kBindActionCount> kDefaultKeys = {{
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, N},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, N},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_W},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_S, N},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_K},
    {SDL_SCANCODE_J, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
}};

// Left and Right have no button because the pad steers them through its axes. D-pad down appears
// here as Crouch and also pulls the vertical axis to -1 in the input mapper.
constexpr std::array<int, kBindActionCount> kDefaultPads = {N,
                                                            N,
                                                            SDL_CONTROLLER_BUTTON_A,
                                                            SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                            SDL_CONTROLLER_BUTTON_B,
                                                            SDL_CONTROLLER_BUTTON_X};

// Checked both when a key is set and when one is loaded, so a stored reserved key is ignored and
// the slot keeps its default.
bool ReservedKey(int code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_F3 || code == SDL_SCANCODE_F11 ||
           code == SDL_SCANCODE_F12;
}

// Start and Back stay the pad's way out of a capture; the d-pad steers.
bool ReservedPad(int button) {
    return button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK ||
           button == SDL_CONTROLLER_BUTTON_GUIDE || button == SDL_CONTROLLER_BUTTON_DPAD_UP ||
           button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// Load and Store must build the same name, for example the prefix followed by "LeftKey1" for
// Left's first slot. Changing an action's name would orphan its saved bindings.
std::string PrefKey(BindAction a, const std::string& slot) {
    return std::string(prefs::BindingPrefix) + BindActionName(a) + slot;
}

}  // namespace

// The name serves three lookups: the button the mapper holds, the preference key, and the input
// matched by PromptFor. Left and Right have literal names because they press no button.
const char* BindActionName(BindAction a) {
    switch (a) {
        case BindAction::Left:
            return "Left";
        case BindAction::Right:
            return "Right";
        case BindAction::Jump:
            return input::Jump;
        case BindAction::Crouch:
            return input::Crouch;
        case BindAction::Push:
            return input::Push;
        case BindAction::Shoot:
            return input::Shoot;
    }
    return "";
}

// Defaults go in before Load, which overwrites just the slots that have a usable stored value.
InputBindings::InputBindings(PrefsStore* prefs) : prefs_(prefs) {
    keys_ = kDefaultKeys;
    pads_ = kDefaultPads;
    Load();
}

void InputBindings::Load() {
    if (!prefs_) return;
    for (BindAction a : kBindActions) {
        for (int s = 0; s < kKeySlots; ++s) {
            std::string k = PrefKey(a, "Key" + std::to_string(s + 1));
            // A missing entry keeps the default, while a stored kNone means the slot was emptied
            // and must stay empty.
            if (!prefs_->HasKey(k)) continue;
            int code = prefs_->GetInt(k, kNone);
            // A stored value outside the keyboard is damage, not a key: the default holds.
            if (code == kNone || (code > 0 && code < SDL_NUM_SCANCODES && !ReservedKey(code)))
                keys_[Index(a)][s] = code;
        }
        std::string k = PrefKey(a, "Pad");
        if (!PadBindable(a) || !prefs_->HasKey(k)) continue;
        int b = prefs_->GetInt(k, kNone);
        if (b == kNone || (b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && !ReservedPad(b)))
            pads_[Index(a)] = b;
    }
    // Stored slots that now clash (hand-edited, or an older default) keep the first holder.
    for (int i = 0; i < kBindActionCount; ++i)
        for (int s = 0; s < kKeySlots; ++s)
            for (int j = 0; j <= i; ++j)
                for (int t = 0; t < kKeySlots; ++t)
                    if ((j < i || t < s) && keys_[i][s] != kNone && keys_[j][t] == keys_[i][s])
                        keys_[i][s] = kNone;
    // The earlier action wins here too: if Crouch was stored with button A while Jump still has
    // it, Crouch ends up with no button.
    for (int i = 0; i < kBindActionCount; ++i)
        for (int j = 0; j < i; ++j)
            if (pads_[i] != kNone && pads_[j] == pads_[i]) pads_[i] = kNone;
}

void InputBindings::Store(BindAction a) const {
    ++const_cast<InputBindings*>(this)->revision_;
    if (!prefs_) return;
    // Empty slots are written as kNone as well; skipping them would bring the default key back on
    // the next load.
    for (int s = 0; s < kKeySlots; ++s)
        prefs_->SetInt(PrefKey(a, "Key" + std::to_string(s + 1)), keys_[Index(a)][s]);
    if (PadBindable(a)) prefs_->SetInt(PrefKey(a, "Pad"), pads_[Index(a)]);
}

// The kNone test matters because empty slots hold that value and would otherwise match it.
bool InputBindings::KeyBound(BindAction a, int scancode) const {
    const auto& row = keys_[Index(a)];
    return scancode != kNone && std::find(row.begin(), row.end(), scancode) != row.end();
}

bool InputBindings::PadBound(BindAction a, int button) const {
    return button != kNone && pads_[Index(a)] == button;
}

InputBindings::Result InputBindings::SetKey(BindAction a, int slot, int scancode) {
    if (slot < 0 || slot >= kKeySlots || scancode <= 0 || scancode >= SDL_NUM_SCANCODES)
        return {Outcome::NotBindable, a};
    if (ReservedKey(scancode)) return {Outcome::Reserved, a};
    // Tested before the search below, which would find the key in this very slot and report InUse.
    // The same key in another slot of this action does reach the search and is refused with this
    // action as the holder.
    if (keys_[Index(a)][slot] == scancode) return {Outcome::Same, a};
    for (BindAction other : kBindActions)
        if (KeyBound(other, scancode)) return {Outcome::InUse, other};
    keys_[Index(a)][slot] = scancode;
    Store(a);
    return {Outcome::Done, a};
}

InputBindings::Result InputBindings::SetPad(BindAction a, int button) {
    if (!PadBindable(a) || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return {Outcome::NotBindable, a};
    if (ReservedPad(button)) return {Outcome::Reserved, a};
    if (pads_[Index(a)] == button) return {Outcome::Same, a};
    for (BindAction other : kBindActions)
        if (PadBound(other, button)) return {Outcome::InUse, other};
    pads_[Index(a)] = button;
    Store(a);
    return {Outcome::Done, a};
}

InputBindings::Result InputBindings::ClearKey(BindAction a, int slot) {
    if (slot < 0 || slot >= kKeySlots) return {Outcome::NotBindable, a};
    auto& row = keys_[Index(a)];
    if (row[slot] == kNone) return {Outcome::Same, a};
    // Every action keeps a key, or the keyboard could not play it.
    if (std::count(row.begin(), row.end(), kNone) == kKeySlots - 1) return {Outcome::LastKey, a};
    row[slot] = kNone;
    Store(a);
    return {Outcome::Done, a};
}

// Writes the defaults out as stored values rather than removing the entries, and raises the
// revision once per action.
void InputBindings::ResetToDefaults() {
    keys_ = kDefaultKeys;
    pads_ = kDefaultPads;
    for (BindAction a : kBindActions) Store(a);
}

// Compares slot by slot, so the same keys in a different order do not count as the defaults.
bool InputBindings::IsDefault() const {
    return keys_ == kDefaultKeys && pads_ == kDefaultPads;
}

// Arming again replaces a waiting capture without counting it as finished. The slot is clamped, so
// 5 becomes 2; a pad capture never reads it.
void InputBindings::BeginCapture(BindAction a, int slot, bool pad) {
    capture_ = {true, pad, a, std::clamp(slot, 0, kKeySlots - 1)};
}

void InputBindings::CancelCapture() {
    if (!capture_.armed) return;
    // Only the armed flag is dropped, so the action and the pad flag can still be read after the
    // capture ends.
    capture_.armed = false;
    lastCapture_ = {Outcome::Cancelled, capture_.action};
    ++captures_;
}

// Returns true for a swallowed press, even one that binds nothing, so the caller can keep it from
// the game. Escape cancels a pad capture too.
bool InputBindings::CaptureKey(int scancode) {
    if (!capture_.armed) return false;
    if (scancode == SDL_SCANCODE_ESCAPE) {
        CancelCapture();
        return true;
    }
    if (capture_.pad) return true;  // keys wait while a pad button is asked for
    // The capture ends even if the setter refuses the key, so trying another one needs a new
    // BeginCapture. The count still rises, which is how a refusal becomes visible.
    capture_.armed = false;
    lastCode_ = scancode;
    // Backspace and Delete empty the slot: a way to drop a second key.
    if (scancode == SDL_SCANCODE_BACKSPACE || scancode == SDL_SCANCODE_DELETE) {
        lastCapture_ = ClearKey(capture_.action, capture_.slot);
    } else {
        lastCapture_ = SetKey(capture_.action, capture_.slot, scancode);
    }
    ++captures_;
    return true;
}

bool InputBindings::CapturePad(int button) {
    if (!capture_.armed) return false;
    // B backs out only while a key is awaited; in a pad capture it must stay bindable, being
    // Push's default.
    if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK ||
        (!capture_.pad && button == SDL_CONTROLLER_BUTTON_B)) {
        CancelCapture();
        return true;
    }
    if (!capture_.pad) return true;
    capture_.armed = false;
    lastCode_ = button;
    lastCapture_ = SetPad(capture_.action, button);
    ++captures_;
    return true;
}

std::string InputBindings::KeyLabel(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
            return "L-SHIFT";
        case SDL_SCANCODE_RSHIFT:
            return "R-SHIFT";
        case SDL_SCANCODE_LCTRL:
            return "L-CTRL";
        case SDL_SCANCODE_RCTRL:
            return "R-CTRL";
        case SDL_SCANCODE_LALT:
            return "L-ALT";
        case SDL_SCANCODE_RALT:
            return "R-ALT";
        case SDL_SCANCODE_UP:
            return "UP";
        case SDL_SCANCODE_DOWN:
            return "DOWN";
        case SDL_SCANCODE_LEFT:
            return "LEFT";
        case SDL_SCANCODE_RIGHT:
            return "RIGHT";
        case SDL_SCANCODE_RETURN:
            return "ENTER";
        default:
            break;
    }
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return "";
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // SDL gives an empty name for scancodes it has no word for, and those show their number
    // instead, such as "KEY 200".
    std::string s = name && *name ? name : "KEY " + std::to_string(scancode);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string InputBindings::PadLabel(int button) {
    // The order follows SDL's controller button enum, since the code is used directly as the
    // index: 9, the left shoulder, gives "LB".
    static constexpr const char* kNames[] = {
        "A",       "B",     "X",  "Y",  "BACK", "GUIDE",  "START",
        "L3",      "R3",    "LB", "RB", "D-UP", "D-DOWN", "D-LEFT",
        "D-RIGHT", "SHARE", "P1", "P2", "P3",   "P4",     "TOUCHPAD"};
    if (button < 0 || button >= static_cast<int>(std::size(kNames))) return "";
    return kNames[button];
}

std::string InputBindings::PromptFor(const std::string& input, bool pad) const {
    for (BindAction a : kBindActions) {
        if (input != BindActionName(a)) continue;
        // An action without a button passes kNone, which PadLabel turns into an empty label.
        if (pad) return PadLabel(pads_[Index(a)]);
        for (int code : keys_[Index(a)])
            if (code != kNone) return KeyLabel(code);
    }
    return "";
}

}  // namespace jb
