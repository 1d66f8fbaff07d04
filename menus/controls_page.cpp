/*
 * Shows the key and pad bindings as a table of buttons and lets the player change them. MakeCells
 * builds the table once, and a click on a cell goes to Choose, which starts a capture in
 * InputBindings. The result comes later: Update sees that the capture counter has moved and turns
 * the outcome into a message. Labels are redrawn when the bindings' revision differs from the one
 * last shown, and an all-ones shownRevision_ asks for a redraw. Cells are found again by name, so
 * making and refreshing them both depend on CellName.
 */
#include "menus/controls_page.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

constexpr int kColumns = InputBindings::kKeySlots + 1;  // the keys, then the pad
// The palette's blue: it stands out on the cell's gold face, where cyan fades into it.
constexpr Color kWaiting{59 / 255.f, 93 / 255.f, 201 / 255.f, 1};

// The action's name in messages (the Jump row's caption also names flying and gliding).
const char* MessageName(BindAction a) {
    switch (a) {
        case BindAction::Left:
            return texts::kControlsLeft;
        case BindAction::Right:
            return texts::kControlsRight;
        case BindAction::Jump:
            return texts::kControlsJumpShort;
        case BindAction::Crouch:
            return texts::kControlsCrouch;
        case BindAction::Push:
            return texts::kControlsDash;
        case BindAction::Shoot:
            return texts::kControlsShoot;
    }
    return "";
}

// Columns count from 0 but key names from 1: column 0 ends in "Key1", and the column after the
// last key slot ends in "Pad".
std::string CellName(BindAction a, int column) {
    return std::string(BindActionName(a)) +
           (column < InputBindings::kKeySlots ? "Key" + std::to_string(column + 1) : "Pad");
}

// Takes the object's own Text first, then the first one among its direct children; deeper ones are
// not searched. Null is accepted, so the result of Cell can be passed straight in.
Text* TextOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<Text>()) return t;
    for (Transform* c : go->transform().children())
        if (auto* t = c->gameObject().GetComponent<Text>()) return t;
    return nullptr;
}

}  // namespace

ControlsPage::ControlsPage() {
    RegisterMethod("ResetToDefaults", [this] { ResetToDefaults(); });
}

InputBindings* ControlsPage::bindings() const {
    return engine().service<InputBindings>();
}

// The action named is the result's holder, which for an input already in use is the action that
// has it. `wasPad` decides whether codes are read as pad buttons or as keys, and `slot` matters
// only for keys.
std::string ControlsPage::MessageFor(const TextCatalog& words, const InputBindings::Result& r,
                                     const InputBindings& b, bool wasPad, int slot) {
    const TextArg action("action", words.Words(MessageName(r.holder)));
    const TextArg what("input", wasPad ? InputBindings::PadLabel(b.lastCaptureCode())
                                       : InputBindings::KeyLabel(b.lastCaptureCode()));
    auto show = [&](const char* key) {
        return words.Show(key, TextLanguages::Both, {action, what});
    };
    switch (r.outcome) {
        case InputBindings::Outcome::Done: {
            // Names the binding as it now stands, not the captured code, so a slot left without a
            // label reads "-".
            std::string now = wasPad ? InputBindings::PadLabel(b.pad(r.holder))
                                     : InputBindings::KeyLabel(b.key(r.holder, slot));
            if (now.empty()) now = "-";
            return words.Show(texts::kControlsBound, TextLanguages::Both,
                              {action, TextArg("input", now)});
        }
        case InputBindings::Outcome::Same:
        case InputBindings::Outcome::Cancelled:
            return show(texts::kControlsNothingChanged);
        case InputBindings::Outcome::InUse:
            return show(texts::kControlsInUse);
        case InputBindings::Outcome::Reserved:
            return show(texts::kControlsKept);
        case InputBindings::Outcome::LastKey:
            return show(texts::kControlsNeedsKey);
        case InputBindings::Outcome::NotBindable:
            return show(texts::kControlsNotBindable);
    }
    return "";
}

void ControlsPage::OnEnable() {
    MakeCells();
    // Captures that ended before the page opened count as seen; otherwise Update would announce an
    // old result.
    if (InputBindings* b = bindings()) shownCaptures_ = b->captures();
    if (message) message->text = "";
    // If there are no bindings yet, Refresh returns early and this value stays, so Update draws
    // the labels once they appear.
    shownRevision_ = ~0ull;
    Refresh();
}

void ControlsPage::OnDisable() {
    // Leaving the page stops the wait, so the next key plays again.
    if (InputBindings* b = bindings(); b && b->capturing()) {
        // The counter is read after the cancel, so a cancel that counts as a capture is not
        // reported later.
        b->CancelCapture();
        shownCaptures_ = b->captures();
    }
}

void ControlsPage::Update() {
    InputBindings* b = bindings();
    if (!b) return;
    if (b->captures() != shownCaptures_) {
        shownCaptures_ = b->captures();
        if (message)
            message->text = MessageFor(GameTexts(engine()), b->lastCapture(), *b,
                                       b->lastCaptureWasPad(), b->captureSlot());
        // A capture can end without changing a binding, yet the cell's "..." still has to go, so
        // the redraw does not rely on the revision alone.
        shownRevision_ = ~0ull;
    }
    if (b->revision() != shownRevision_) Refresh();
}

void ControlsPage::MakeCells() {
    // With the template or the table missing, made_ stays false and the next OnEnable tries again.
    // Once it is set, cells that failed to spawn are not retried.
    if (made_ || !cell || !table) return;
    made_ = true;
    const float rows = static_cast<float>(kBindActionCount);
    for (int row = 0; row < kBindActionCount; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const BindAction a = kBindActions[row];
            GameObject* made =
                engine().Instantiate(cell, {}, Quaternion::identity(), &table->transform());
            if (!made) continue;
            made->setName(CellName(a, column));
            // Centres the grid on the table's origin. With four columns 190 wide, column 0 lies at
            // (0 - 1.5) * 190 = -285 and column 3 at 285.
            if (auto* rect = made->GetComponent<UiRect>())
                rect->anchoredPosition = {
                    (static_cast<float>(column) - (kColumns - 1) / 2.f) * columnWidth,
                    (static_cast<float>(row) - (rows - 1) / 2) * rowHeight};
            auto* button = made->GetComponent<Button>();
            if (!button) continue;
            button->stayInRow = true;  // past a row's end is no step into the next row
            const bool pad = column == InputBindings::kKeySlots;
            if (pad && !InputBindings::PadBindable(a)) {
                // Left and right live on the d-pad and the stick.
                button->interactable = false;
                button->navigable = false;
                continue;
            }
            if (row == 0 && column == 0) button->defaultFocus = true;
            // The listener captures `this`, so it is tied to this component's lifetime. A pad cell
            // passes slot 0, since an action has a single pad binding.
            button->onClick.AddListener(&lifetime(), [this, a, column, pad](const MethodArg&) {
                Choose(a, pad ? 0 : column, pad);
            });
        }
}

GameObject* ControlsPage::Cell(BindAction a, int column) const {
    if (!table) return nullptr;
    Transform* t = table->transform().Find(CellName(a, column));
    return t ? &t->gameObject() : nullptr;
}

void ControlsPage::Refresh() {
    InputBindings* b = bindings();
    if (!b) return;
    shownRevision_ = b->revision();
    for (BindAction a : kBindActions)
        for (int column = 0; column < kColumns; ++column) {
            Text* text = TextOf(Cell(a, column));
            if (!text) continue;
            const bool pad = column == InputBindings::kKeySlots;
            // The slot is compared only for keys: a pad capture has one cell per action, and its
            // slot of 0 would never match the pad's column.
            const bool waiting = b->capturing() && b->captureAction() == a &&
                                 b->capturingPad() == pad && (pad || b->captureSlot() == column);
            std::string label;
            if (waiting)
                label = "...";
            else if (pad)
                label =
                    InputBindings::PadBindable(a) ? InputBindings::PadLabel(b->pad(a)) : "D-PAD";
            else
                label = InputBindings::KeyLabel(b->key(a, column));
            text->text = label.empty() ? "-" : label;
            // The pixel font's big size fits eight letters in a cell; longer names go small.
            text->fontSize = label.size() > 9 ? 18 : 24;
            if (waiting)
                text->color = kWaiting;
            else
                text->color = Color{0.1f, 0.11f, 0.17f, 1};
        }
}

void ControlsPage::Choose(BindAction a, int slot, bool pad) {
    InputBindings* b = bindings();
    if (!b) {
        Log::Warning("ControlsPage: no key bindings to change");
        return;
    }
    // MakeCells gives such cells no listener, but Choose is public and can be called without a
    // cell.
    if (pad && !InputBindings::PadBindable(a)) return;
    b->BeginCapture(a, slot, pad);
    if (message) {
        const TextCatalog& words = GameTexts(engine());
        message->text =
            words.Show(pad ? texts::kControlsPressPad : texts::kControlsPressKey,
                       TextLanguages::Both, {TextArg("action", words.Words(MessageName(a)))});
    }
    shownRevision_ = ~0ull;
    Refresh();
}

void ControlsPage::ResetToDefaults() {
    InputBindings* b = bindings();
    if (!b) return;
    // The wait ends before the defaults come back, so no pending capture can change them
    // afterwards. The counter is read after both calls, which keeps Update from replacing the
    // message set below.
    b->CancelCapture();
    b->ResetToDefaults();
    shownCaptures_ = b->captures();
    if (message)
        message->text = GameTexts(engine()).Show(texts::kControlsDefaults, TextLanguages::Both);
    Refresh();
}

void ControlsPage::Register(ComponentRegistry& r) {
    r.Add<ControlsPage>("ControlsPage")
        .Field("cell", &ControlsPage::cell)
        .Field("table", &ControlsPage::table)
        .Field("message", &ControlsPage::message)
        .Field("rowHeight", &ControlsPage::rowHeight)
        .Field("columnWidth", &ControlsPage::columnWidth);
}

}  // namespace jb
