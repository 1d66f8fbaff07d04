#pragma once
// Builds UI objects placed by absolute screen rects for the UI tests.
#include "platform/core/engine.h"
#include "platform/ui/ui_rect.h"

namespace jb::uitest {

constexpr double kDt = 1.0 / 60.0;

// Anchored and pivoted at the parent's top-left, so r is the screen rect
// when the parent (or the screen) starts at the origin.
inline GameObject& Widget(Engine& e, const char* name, Rect r, Transform* parent = nullptr) {
    GameObject& g = e.CreateObject(name, parent);
    auto& u = e.AddComponent<UiRect>(g);
    u.anchorMin = u.anchorMax = u.pivot = {0, 0};
    u.anchoredPosition = {r.x, r.y};
    u.sizeDelta = {r.width, r.height};
    return g;
}

}  // namespace jb::uitest
