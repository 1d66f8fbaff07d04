// Key and pad bindings: refusals, the preferences store, reset, the capture
// the controls page arms, and the mapper playing what is bound.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/window/input_bindings.h"
#include "platform/window/input_map.h"
#include "vocabulary/input_names.h"

namespace jb {
namespace {

using Outcome = InputBindings::Outcome;

// Only the scancode is filled in, since bindings go by a key's physical position and not by the
// character it types.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Pad(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

TEST(InputBindings, RebindingRefusesWhatIsTakenOrReserved) {
    struct Case {
        const char* what;
        BindAction action;
        int slot;
        int code;
        Outcome outcome;
        // Compared only when the outcome is InUse; the other rows just repeat their action here.
        BindAction holder;
    };
    // An action has key slots 0 to 2, so slot 3 is refused even for a free key. W already sits in
    // another of Jump's slots, so asking for it in slot 0 is InUse with Jump itself as holder,
    // while asking for the key that is already in that slot is Same.
    const Case cases[] = {
        {"a free key", BindAction::Shoot, 0, SDL_SCANCODE_L, Outcome::Done, BindAction::Shoot},
        {"a key another action has", BindAction::Shoot, 0, SDL_SCANCODE_SPACE, Outcome::InUse,
         BindAction::Jump},
        {"the action's own key in another slot", BindAction::Jump, 0, SDL_SCANCODE_W,
         Outcome::InUse, BindAction::Jump},
        {"the key already there", BindAction::Jump, 0, SDL_SCANCODE_SPACE, Outcome::Same,
         BindAction::Jump},
        {"Escape is the window's", BindAction::Jump, 1, SDL_SCANCODE_ESCAPE, Outcome::Reserved,
         BindAction::Jump},
        {"F11 is the window's", BindAction::Left, 2, SDL_SCANCODE_F11, Outcome::Reserved,
         BindAction::Left},
        {"no such key", BindAction::Left, 2, 0, Outcome::NotBindable, BindAction::Left},
        {"no such slot", BindAction::Left, 3, SDL_SCANCODE_L, Outcome::NotBindable,
         BindAction::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the defaults. With a shared object the first row would take L, and
        // the last row would then ask for a key in use as well as for a bad slot.
        InputBindings b;
        InputBindings::Result r = b.SetKey(c.action, c.slot, c.code);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == Outcome::InUse) {
            EXPECT_EQ(r.holder, c.holder);
        }
        // A refusal must change nothing, so the bindings stay at their defaults unless the outcome
        // is Done.
        EXPECT_EQ(b.IsDefault(), c.outcome != Outcome::Done);
    }
    InputBindings b;
    // Pad buttons have no slots. A is Jump's by default, Start is reserved, and Left takes no pad
    // button even when the button is free. The calls share one object, so the refusals also have
    // to leave Y free for Shoot.
    EXPECT_EQ(b.SetPad(BindAction::Shoot, SDL_CONTROLLER_BUTTON_A).outcome, Outcome::InUse);
    EXPECT_EQ(b.SetPad(BindAction::Shoot, SDL_CONTROLLER_BUTTON_START).outcome, Outcome::Reserved);
    EXPECT_EQ(b.SetPad(BindAction::Left, SDL_CONTROLLER_BUTTON_Y).outcome, Outcome::NotBindable);
    EXPECT_EQ(b.SetPad(BindAction::Shoot, SDL_CONTROLLER_BUTTON_Y).outcome, Outcome::Done);
    EXPECT_EQ(b.PromptFor(input::Shoot, true), "Y");
    // An action keeps one key at least.
    EXPECT_EQ(b.ClearKey(BindAction::Left, 1).outcome, Outcome::Done);
    // The order matters: slot 1 could be cleared while slot 0 still held a key, but now slot 0 is
    // the last one and has to stay, as the prompt then shows.
    EXPECT_EQ(b.ClearKey(BindAction::Left, 0).outcome, Outcome::LastKey);
    EXPECT_EQ(b.PromptFor("Left", false), "LEFT");
}

TEST(InputBindings, KeptInThePreferencesAndResetToDefaults) {
    PrefsStore prefs = PrefsStore::InMemory();
    {
        // The block ends this object before the next is built, so whatever the next one knows must
        // have come through the store.
        InputBindings b(&prefs);
        ASSERT_EQ(b.SetKey(BindAction::Jump, 0, SDL_SCANCODE_L).outcome, Outcome::Done);
        ASSERT_EQ(b.ClearKey(BindAction::Jump, 2).outcome, Outcome::Done);
        ASSERT_EQ(b.SetPad(BindAction::Push, SDL_CONTROLLER_BUTTON_Y).outcome, Outcome::Done);
    }
    InputBindings again(&prefs);
    // The slots cover three cases: changed, left at its default, and cleared. The cleared one must
    // come back as kNone, not be taken for a missing value and filled with the default.
    EXPECT_EQ(again.key(BindAction::Jump, 0), SDL_SCANCODE_L);
    EXPECT_EQ(again.key(BindAction::Jump, 1), SDL_SCANCODE_UP);
    EXPECT_EQ(again.key(BindAction::Jump, 2), InputBindings::kNone);
    EXPECT_EQ(again.pad(BindAction::Push), SDL_CONTROLLER_BUTTON_Y);
    again.ResetToDefaults();
    EXPECT_TRUE(again.IsDefault());
    // A new object read from the same store proves that the reset was saved and not just applied
    // in memory.
    EXPECT_TRUE(InputBindings(&prefs).IsDefault());

    // Damaged or clashing stored values fall back instead of breaking the keyboard.
    prefs.SetInt("BindShootKey1", 99999);
    prefs.SetInt("BindShootKey2", SDL_SCANCODE_SPACE);  // Jump's
    prefs.SetInt("BindShootPad", SDL_CONTROLLER_BUTTON_START);
    // The stored names count slots from 1, so BindShootKey1 is slot 0. 99999 is no scancode, so
    // that slot returns to J; Space belongs to Jump, so the clashing slot is left empty; Start is
    // reserved, so the pad binding returns to X.
    InputBindings damaged(&prefs);
    EXPECT_EQ(damaged.key(BindAction::Shoot, 0), SDL_SCANCODE_J);
    EXPECT_EQ(damaged.key(BindAction::Shoot, 1), InputBindings::kNone);
    EXPECT_TRUE(damaged.KeyBound(BindAction::Jump, SDL_SCANCODE_SPACE));
    EXPECT_EQ(damaged.pad(BindAction::Shoot), SDL_CONTROLLER_BUTTON_X);
}

TEST(InputBindings, CaptureTakesTheNextPressAndEscapeCancels) {
    InputBindings b;
    // The return value says whether the press was taken. With no capture armed it is false and
    // nothing is bound.
    EXPECT_FALSE(b.CaptureKey(SDL_SCANCODE_L)) << "nothing asked for";
    b.BeginCapture(BindAction::Shoot, 1, false);
    EXPECT_TRUE(b.CaptureKey(SDL_SCANCODE_L));
    EXPECT_FALSE(b.capturing());
    EXPECT_EQ(b.lastCapture().outcome, Outcome::Done);
    EXPECT_EQ(b.key(BindAction::Shoot, 1), SDL_SCANCODE_L);

    b.BeginCapture(BindAction::Shoot, 0, false);
    // D belongs to Right. The press is still taken, but the slot keeps J, and lastCapture names
    // the holder.
    EXPECT_TRUE(b.CaptureKey(SDL_SCANCODE_D));
    EXPECT_EQ(b.lastCapture().outcome, Outcome::InUse);
    EXPECT_EQ(b.lastCapture().holder, BindAction::Right);
    EXPECT_EQ(b.key(BindAction::Shoot, 0), SDL_SCANCODE_J);

    b.BeginCapture(BindAction::Shoot, 0, false);
    // SetKey answers Escape with Reserved, but during a capture it means the player backed out,
    // hence Cancelled.
    EXPECT_TRUE(b.CaptureKey(SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(b.lastCapture().outcome, Outcome::Cancelled);
    EXPECT_EQ(b.key(BindAction::Shoot, 0), SDL_SCANCODE_J);

    // Asking for a pad button: keys other than Escape wait, Start cancels.
    b.BeginCapture(BindAction::Jump, 0, true);
    // Q is taken but does not end the wait, because a key cannot answer a request for a pad
    // button.
    EXPECT_TRUE(b.CaptureKey(SDL_SCANCODE_Q));
    EXPECT_TRUE(b.capturing());
    EXPECT_TRUE(b.CapturePad(SDL_CONTROLLER_BUTTON_Y));
    EXPECT_EQ(b.pad(BindAction::Jump), SDL_CONTROLLER_BUTTON_Y);
    b.BeginCapture(BindAction::Jump, 0, true);
    EXPECT_TRUE(b.CapturePad(SDL_CONTROLLER_BUTTON_START));
    EXPECT_EQ(b.lastCapture().outcome, Outcome::Cancelled);
    // Counts finished captures, whatever their outcome: L, D, Escape, Y and Start make five. Q
    // ended nothing and the very first L was never asked for, so neither counts.
    EXPECT_EQ(b.captures(), 5u);
}

TEST(InputBindings, TheMapperPlaysWhatIsBound) {
    InputBindings b;
    ASSERT_EQ(b.SetKey(BindAction::Jump, 0, SDL_SCANCODE_L).outcome, Outcome::Done);
    ASSERT_EQ(b.SetKey(BindAction::Right, 1, SDL_SCANCODE_SEMICOLON).outcome, Outcome::Done);
    ASSERT_EQ(b.SetPad(BindAction::Shoot, SDL_CONTROLLER_BUTTON_Y).outcome, Outcome::Done);
    InputMapper m;
    // The mapper is given an address, so b is declared before m and outlives it.
    m.setBindings(&b);
    InputMapContext ctx;
    // Keeps just the names of Press actions, since a single key can also send an axis action.
    auto pressed = [](const std::vector<InputAction>& out) {
        std::vector<std::string> names;
        for (const InputAction& a : out)
            if (a.kind == InputActionKind::Press) names.push_back(a.name);
        return names;
    };
    EXPECT_TRUE(pressed(m.Map(Key(SDL_SCANCODE_SPACE, true), ctx)).empty()) << "moved away";
    EXPECT_EQ(pressed(m.Map(Key(SDL_SCANCODE_L, true), ctx)), std::vector<std::string>{"Jump"});
    // Right is played as an axis and not as a button, so the whole list is checked: one Horizontal
    // action with value 1.
    std::vector<InputAction> right = m.Map(Key(SDL_SCANCODE_SEMICOLON, true), ctx);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].name, input::Horizontal);
    EXPECT_FLOAT_EQ(right[0].value, 1);
    // An action has one pad button, so moving Shoot to Y must leave X without a use.
    EXPECT_EQ(pressed(m.Map(Pad(SDL_CONTROLLER_BUTTON_X, true), ctx)).size(), 0u);
    EXPECT_EQ(pressed(m.Map(Pad(SDL_CONTROLLER_BUTTON_Y, true), ctx)),
              std::vector<std::string>{"Shoot"});
    // A key rebound while held still lets go.
    ASSERT_EQ(b.SetKey(BindAction::Jump, 0, SDL_SCANCODE_M).outcome, Outcome::Done);
    // By now L is bound to nothing. The mapper has to release what the key pressed when it went
    // down; looking up the current binding would find no action and leave Jump held.
    std::vector<InputAction> up = m.Map(Key(SDL_SCANCODE_L, false), ctx);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up[0].kind, InputActionKind::Release);
    EXPECT_EQ(up[0].name, input::Jump);
}

}  // namespace
}  // namespace jb
