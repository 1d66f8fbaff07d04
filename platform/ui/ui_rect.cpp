/*
 * Lays a UI rect out in screen pixels by recursing up to the nearest UiRect ancestor, or the whole
 * screen at the root, and coming back down through RectIn. Nothing is cached, so a changed field
 * shows at the next call.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/engine.h"
#include "platform/looks/screen.h"

namespace jb {

UiRect* UiRect::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponentInParent<UiRect>() : nullptr;
}

float UiRect::shownAlpha() const {
    float a = alpha;
    for (UiRect* p = parentRect(); p; p = p->parentRect()) a *= p->alpha;
    return a;
}

Rect UiRect::ScreenRect() const {
    Rect parent;
    if (UiRect* p = parentRect()) {
        parent = p->ScreenRect();
    } else {
        Vector2 s = ScreenSize(engine());
        parent = {0, 0, s.x, s.y};
    }
    return RectIn(parent);
}

Rect UiRect::RectIn(const Rect& parent) const {
    Vector2 lo = parent.min() + Vector2{anchorMin.x * parent.width, anchorMin.y * parent.height};
    Vector2 hi = parent.min() + Vector2{anchorMax.x * parent.width, anchorMax.y * parent.height};
    // A 1280 wide parent with anchors 0 and 1 and sizeDelta.x -40 gives 1240.
    Vector2 size = hi - lo + sizeDelta;
    Vector2 ref = lo + Vector2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y};
    Vector2 pivotAt = ref + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace jb
