/*
 * Builds the note as a tree under one root: the shade holds a card, and the card holds the text
 * and the OK button. Pressing OK destroys the root.
 */
#include "menus/note_box.h"

#include "platform/core/engine.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_parts.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/text_keys.h"

namespace jb {

GameObject& ShowNoteBox(Engine& e, const std::string& text) {
    // The earlier box is found by name and removed first, so notes do not pile up.
    if (GameObject* old = e.Find(kNoteBoxName)) e.Destroy(old);
    GameObject& root = dialog::Block(e, kNoteBoxName, nullptr, {0, 0}, {0, 0}, dialog::kShade);
    GameObject& card =
        dialog::Block(e, "NoteCard", &root.transform(), {0, -20}, {720, 300}, dialog::kCard);
    GameObject& line = e.CreateObject("NoteText", &card.transform());
    auto& lr = e.AddComponent<UiRect>(line);
    lr.anchoredPosition = {0, -60};
    lr.sizeDelta = {660, 120};
    dialog::Words(e, line, text, 32).color = {1, 1, 1, 1};
    GameObject& ok =
        dialog::Block(e, kNoteOkName, &card.transform(), {0, 80}, {240, 96}, dialog::kButton);
    dialog::Words(e, ok, GameTexts(e).Show(texts::kOk, TextLanguages::Lines), 32).color =
        dialog::kButtonText;
    auto& button = e.AddComponent<Button>(ok);
    button.cancel = button.defaultFocus = true;
    // The listener holds references to the engine and the root; it is tied to the button, which
    // sits under that root.
    button.onClick.AddListener(&button.lifetime(),
                               [&e, &root](const MethodArg&) { e.Destroy(&root); });
    // Comes last, once the tree and its listener are complete.
    e.Activate(root);
    return root;
}

}  // namespace jb
