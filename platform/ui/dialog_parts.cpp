/*
 * Builds the two pieces of a code-made dialog, a coloured rect and a centred text, as components
 * on engine objects.
 */
#include "platform/ui/dialog_parts.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace jb::dialog {

GameObject& Block(Engine& e, const char* name, Transform* parent, Vector2 pos, Vector2 size,
                  Color color) {
    GameObject& g = e.CreateObject(name, parent);
    auto& r = e.AddComponent<UiRect>(g);
    if (!parent) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
    }
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    // Besides taking presses, this makes the block a panel for focus navigation: once it holds
    // navigable widgets, it hides earlier-drawn ones whose centres it covers.
    r.raycastTarget = true;
    e.AddComponent<Image>(g).color = color;
    return g;
}

Text& Words(Engine& e, GameObject& g, std::string text, int size) {
    auto& t = e.AddComponent<Text>(g);
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = TextAlignment::MiddleCenter;
    return t;
}

}  // namespace jb::dialog
