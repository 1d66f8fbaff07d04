#include "menus/note_box.h"

#include "platform/core/engine.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/text_keys.h"

namespace jb {

namespace {

GameObject& Box(Engine& e, const char* name, Transform* parent, Vector2 pos, Vector2 size,
                Color color) {
    GameObject& g = e.CreateObject(name, parent);
    auto& r = e.AddComponent<UiRect>(g);
    if (!parent) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
    }
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    r.raycastTarget = true;  // nothing beneath takes the presses
    e.AddComponent<Image>(g).color = color;
    return g;
}

Text& Words(Engine& e, GameObject& g, std::string text, Color color) {
    auto& t = e.AddComponent<Text>(g);
    t.text = std::move(text);
    t.fontSize = 32;
    t.color = color;
    t.alignment = TextAlignment::MiddleCenter;
    return t;
}

}  // namespace

GameObject& ShowNoteBox(Engine& e, const std::string& text) {
    if (GameObject* old = e.Find(kNoteBoxName)) e.Destroy(old);
    GameObject& root = Box(e, kNoteBoxName, nullptr, {0, 0}, {0, 0}, {0, 0, 0, 0.8f});
    GameObject& card =
        Box(e, "NoteCard", &root.transform(), {0, -20}, {720, 300}, {0.2f, 0.24f, 0.33f, 1});
    GameObject& line = e.CreateObject("NoteText", &card.transform());
    auto& lr = e.AddComponent<UiRect>(line);
    lr.anchoredPosition = {0, -60};
    lr.sizeDelta = {660, 120};
    Words(e, line, text, {1, 1, 1, 1});
    GameObject& ok =
        Box(e, kNoteOkName, &card.transform(), {0, 80}, {240, 96}, {0.95f, 0.75f, 0.2f, 1});
    Words(e, ok, GameTexts(e).Show(texts::kOk, TextLanguages::Lines), {0.1f, 0.11f, 0.17f, 1});
    auto& button = e.AddComponent<Button>(ok);
    button.cancel = button.defaultFocus = true;
    button.onClick.AddListener(&button.lifetime(),
                               [&e, &root](const MethodArg&) { e.Destroy(&root); });
    e.Activate(root);
    return root;
}

}  // namespace jb
