#pragma once
// Which keys and pad buttons play the hero's actions. Defaults, the player's
// changes kept in the preferences store, a key or button taken by one action
// only, and the short labels the controls page and the button prompts show.
// Codes are SDL scancodes and SDL game controller buttons.
//
// While a capture is armed (the controls page waits for "the new key"), the
// window hands the next key or pad press here instead of to the game.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/engine.h"

namespace jb {

class PrefsStore;

enum class BindAction { Left, Right, Jump, Crouch, Push, Shoot };
inline constexpr int kBindActionCount = 6;
inline constexpr std::array<BindAction, kBindActionCount> kBindActions = {
    BindAction::Left,   BindAction::Right, BindAction::Jump,
    BindAction::Crouch, BindAction::Push,  BindAction::Shoot};

// The action's own name: the input button it presses, or the axis half it steers.
const char* BindActionName(BindAction a);

class InputBindings : public Service {
public:
    static constexpr int kKeySlots = 3;
    static constexpr int kNone = -1;

    enum class Outcome { Done, Same, InUse, Reserved, Cancelled, NotBindable, LastKey };
    struct Result {
        Outcome outcome = Outcome::Done;
        BindAction holder = BindAction::Left;  // for InUse: the action that has it
    };

    // Loads the stored bindings; null prefs keeps them for this run only.
    explicit InputBindings(PrefsStore* prefs = nullptr);

    int key(BindAction a, int slot) const { return keys_[Index(a)][slot]; }
    int pad(BindAction a) const { return pads_[Index(a)]; }
    // Left and right stay on the d-pad and the stick.
    static bool PadBindable(BindAction a) {
        return a != BindAction::Left && a != BindAction::Right;
    }

    bool KeyBound(BindAction a, int scancode) const;
    bool PadBound(BindAction a, int button) const;

    // A key already on another action (or another slot) is refused; the window's
    // own keys (Escape, F3, F11, F12) are never given away.
    Result SetKey(BindAction a, int slot, int scancode);
    Result SetPad(BindAction a, int button);
    // Empties a key slot; an action's last key stays (LastKey).
    Result ClearKey(BindAction a, int slot);
    void ResetToDefaults();
    bool IsDefault() const;

    // Bumped on every change, so screens showing the bindings know to redraw.
    std::uint64_t revision() const { return revision_; }

    // --- capture: the next press becomes the binding ---
    void BeginCapture(BindAction a, int slot, bool pad);
    void CancelCapture();
    bool capturing() const { return capture_.armed; }
    bool capturingPad() const { return capture_.armed && capture_.pad; }
    BindAction captureAction() const { return capture_.action; }
    int captureSlot() const { return capture_.slot; }
    // The window's calls while capturing; true when the press was taken.
    bool CaptureKey(int scancode);
    bool CapturePad(int button);
    // The outcome of the last capture, and a count that grows with each one.
    Result lastCapture() const { return lastCapture_; }
    int lastCaptureCode() const { return lastCode_; }  // the key or pad button pressed
    bool lastCaptureWasPad() const { return capture_.pad; }
    std::uint64_t captures() const { return captures_; }

    // Short labels: "SPACE", "L-SHIFT", "J"; pad buttons as on an Xbox-style pad.
    static std::string KeyLabel(int scancode);
    static std::string PadLabel(int button);
    // The label of the first key (or pad button) that plays this input, "" for none.
    std::string PromptFor(const std::string& input, bool pad) const;

private:
    static int Index(BindAction a) { return static_cast<int>(a); }
    void Store(BindAction a) const;
    void Load();

    PrefsStore* prefs_;
    std::array<std::array<int, kKeySlots>, kBindActionCount> keys_{};
    std::array<int, kBindActionCount> pads_{};
    std::uint64_t revision_ = 0;
    struct Capture {
        bool armed = false;
        bool pad = false;
        BindAction action = BindAction::Left;
        int slot = 0;
    } capture_;
    Result lastCapture_;
    int lastCode_ = kNone;
    std::uint64_t captures_ = 0;
};

}  // namespace jb
