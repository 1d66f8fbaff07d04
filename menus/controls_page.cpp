#include "menus/controls_page.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace jb {
namespace {

constexpr int kColumns = InputBindings::kKeySlots + 1;        // the keys, then the pad
constexpr Color kWaiting{0.45f, 0.94f, 0.97f, 1};             // the palette's cyan
constexpr Color kCellColour{1, 205 / 255.f, 117 / 255.f, 1};  // the menus' button yellow

struct Names {
    const char* title;    // the row's caption
    const char* english;  // in messages
    const char* spanish;
};

Names NamesOf(BindAction a) {
    switch (a) {
        case BindAction::Left:
            return {"LEFT / IZQUIERDA", "LEFT", "IZQUIERDA"};
        case BindAction::Right:
            return {"RIGHT / DERECHA", "RIGHT", "DERECHA"};
        case BindAction::Jump:
            return {"JUMP, FLY, GLIDE / SALTAR, VOLAR", "JUMP", "SALTAR"};
        case BindAction::Crouch:
            return {"CROUCH / AGACHARSE", "CROUCH", "AGACHARSE"};
        case BindAction::Push:
            return {"DASH / IMPULSO", "DASH", "IMPULSO"};
        case BindAction::Shoot:
            return {"SHOOT / DISPARAR", "SHOOT", "DISPARAR"};
    }
    return {"", "", ""};
}

std::string CellName(BindAction a, int column) {
    return std::string(BindActionName(a)) +
           (column < InputBindings::kKeySlots ? "Key" + std::to_string(column + 1) : "Pad");
}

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

std::string ControlsPage::ActionTitle(BindAction a) {
    return NamesOf(a).title;
}

std::string ControlsPage::MessageFor(const InputBindings::Result& r, const InputBindings& b,
                                     bool wasPad, int slot) {
    const Names mine = NamesOf(r.holder);
    const std::string what = wasPad ? InputBindings::PadLabel(b.lastCaptureCode())
                                    : InputBindings::KeyLabel(b.lastCaptureCode());
    switch (r.outcome) {
        case InputBindings::Outcome::Done: {
            std::string now = wasPad ? InputBindings::PadLabel(b.pad(r.holder))
                                     : InputBindings::KeyLabel(b.key(r.holder, slot));
            if (now.empty()) now = "-";
            return std::string(mine.english) + ": " + now + " / " + mine.spanish + ": " + now;
        }
        case InputBindings::Outcome::Same:
            return "NOTHING CHANGED / SIN CAMBIOS";
        case InputBindings::Outcome::InUse:
            return what + " IS IN USE FOR " + mine.english + " / " + what + " YA SE USA PARA " +
                   mine.spanish;
        case InputBindings::Outcome::Reserved:
            return what + " IS KEPT FOR THE GAME / " + what + " LA USA EL JUEGO";
        case InputBindings::Outcome::LastKey:
            return std::string(mine.english) + " NEEDS A KEY / " + mine.spanish +
                   " NECESITA UNA TECLA";
        case InputBindings::Outcome::Cancelled:
            return "NOTHING CHANGED / SIN CAMBIOS";
        case InputBindings::Outcome::NotBindable:
            return "THAT CANNOT BE USED / NO SE PUEDE USAR";
    }
    return "";
}

void ControlsPage::OnEnable() {
    MakeCells();
    if (InputBindings* b = bindings()) shownCaptures_ = b->captures();
    if (message) message->text = "";
    shownRevision_ = ~0ull;
    Refresh();
}

void ControlsPage::OnDisable() {
    // Leaving the page stops the wait, so the next key plays again.
    if (InputBindings* b = bindings(); b && b->capturing()) {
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
            message->text =
                MessageFor(b->lastCapture(), *b, b->lastCaptureWasPad(), b->captureSlot());
        shownRevision_ = ~0ull;
    }
    if (b->revision() != shownRevision_) Refresh();
}

void ControlsPage::MakeCells() {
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
            if (auto* rect = made->GetComponent<UiRect>())
                rect->anchoredPosition = {
                    (static_cast<float>(column) - (kColumns - 1) / 2.f) * columnWidth,
                    (static_cast<float>(row) - (rows - 1) / 2) * rowHeight};
            auto* button = made->GetComponent<Button>();
            if (!button) continue;
            const bool pad = column == InputBindings::kKeySlots;
            if (pad && !InputBindings::PadBindable(a)) {
                // Left and right live on the d-pad and the stick.
                button->interactable = false;
                button->navigable = false;
                continue;
            }
            if (row == 0 && column == 0) button->defaultFocus = true;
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
    if (pad && !InputBindings::PadBindable(a)) return;
    b->BeginCapture(a, slot, pad);
    if (message) {
        const Names n = NamesOf(a);
        message->text = pad ? std::string("PRESS A PAD BUTTON FOR ") + n.english +
                                  " / PULSA UN BOTÓN PARA " + n.spanish
                            : std::string("PRESS A KEY FOR ") + n.english +
                                  " / PULSA UNA TECLA PARA " + n.spanish;
    }
    shownRevision_ = ~0ull;
    Refresh();
}

void ControlsPage::ResetToDefaults() {
    InputBindings* b = bindings();
    if (!b) return;
    b->CancelCapture();
    b->ResetToDefaults();
    shownCaptures_ = b->captures();
    if (message) message->text = "DEFAULT CONTROLS / CONTROLES INICIALES";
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
