#pragma once
// Layout of a UI object on the logical screen. Everything is in screen
// convention: pixels, (0, 0) the top-left corner, y growing downwards, and
// anchors and pivot in 0..1 of the parent's rect with (0, 0) its top-left.
// The parent is the nearest ancestor with a UiRect, else the whole screen.
#include "platform/core/component.h"

namespace jb {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: top-left corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Min edges in, max edges out, so neighbours never share a point.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

class UiRect final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};    // the point anchoredPosition places, in 0..1 of this rect
    Vector2 anchoredPosition;     // from the anchors' reference point to the pivot
    Vector2 sizeDelta{100, 100};  // the size when the anchors meet, else added to their span
    // Catches pointers even without a button, slider, toggle or joystick.
    bool raycastTarget = false;
    // Drawn at this opacity, and its children with it (a HUD element the play shows through).
    float alpha = 1;

    Rect ScreenRect() const;
    // Where it lies inside its parent's screen rect (ScreenRect without looking the parent up).
    Rect RectIn(const Rect& parent) const;
    bool Contains(Vector2 screen) const { return ScreenRect().Contains(screen); }
    UiRect* parentRect() const;
    // Its own alpha times its parents'.
    float shownAlpha() const;
};

}  // namespace jb
