#include "hud/see_through.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/looks/camera.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui_rect.h"

namespace jb {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// An element and its children: a label may stand outside its parent's rect. `frame` is the
// screen rect of the nearest UI rect at or above `go`, which its children lie in.
Rect Extent(const GameObject& go, const Rect& frame, Rect r) {
    for (Transform* child : go.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!c.activeInHierarchy()) continue;
        Rect inner = frame;
        if (auto* rect = c.GetComponent<UiRect>()) {
            const Rect o = inner = rect->RectIn(frame);
            const float x1 = std::max(r.x + r.width, o.x + o.width);
            const float y1 = std::max(r.y + r.height, o.y + o.height);
            r.x = std::min(r.x, o.x), r.y = std::min(r.y, o.y);
            r.width = x1 - r.x, r.height = y1 - r.y;
        }
        r = Extent(c, inner, r);
    }
    return r;
}

// The world around the boxes where a sprite's square of `half` screen pixels could touch one,
// with room to spare: anything outside needs no exact look.
struct Reach {
    float left, right, bottom, top;
    Reach(const std::vector<Rect>& boxes, const ScreenMapping& map, float half) {
        float x0 = boxes[0].x, y0 = boxes[0].y, x1 = x0 + boxes[0].width, y1 = y0 + boxes[0].height;
        for (const Rect& b : boxes) {
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.width), y1 = std::max(y1, b.y + b.height);
        }
        const float pad = half + kSpare;
        const Vector3 a = map.ToWorld({x0 - pad, y0 - pad}), b = map.ToWorld({x1 + pad, y1 + pad});
        left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    }
    // False for a point that is not a number, so it gets the exact look like any other.
    bool Outside(Vector3 p) const { return p.x < left || p.x > right || p.y < bottom || p.y > top; }
    static constexpr float kSpare = 8;  // screen pixels, far above any rounding in the mapping
};

}  // namespace

std::vector<bool> SeeThrough::Behind(const std::vector<Rect>& boxes) const {
    std::vector<bool> behind(boxes.size(), false);
    const Camera* camera = Camera::Main(engine());
    if (!camera || boxes.empty()) return behind;
    // The camera's numbers once, not again for every sprite.
    const ScreenMapping map = camera->screenMapping();
    const float ppu = map.size.y / (2 * map.half.y);
    const float half = margin * ppu;
    const Reach reach(boxes, map, std::fabs(half));
    engine().ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer* sprite) {
        if (sprite->color.a <= 0) return true;
        const Vector3 at = sprite->transform().position();
        if (reach.Outside(at)) return true;
        const Vector2 p = map.ToScreen(at);
        const Rect o{p.x - half, p.y - half, 2 * half, 2 * half};
        bool news = false;
        for (size_t i = 0; i < boxes.size() && !news; ++i)
            news = !behind[i] && Overlap(boxes[i], o);
        // The dearer look last, and only for a sprite that would change an answer.
        // Scenery is drawn by the tile layers; a sprite with a collider is something that plays.
        if (!news || !sprite->gameObject().GetComponentInParent<Collider2D>()) return true;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (Overlap(boxes[i], o)) behind[i] = true;
        return true;
    });
    return behind;
}

void SeeThrough::LateUpdate() {
    std::vector<UiRect*> rects;
    std::vector<Rect> boxes;
    for (const Ref<GameObject>& ref : elements) {
        GameObject* element = ref.get();
        if (!element || !element->activeInHierarchy()) continue;
        auto* rect = element->GetComponent<UiRect>();
        if (!rect) continue;
        rects.push_back(rect);
        const Rect own = rect->ScreenRect();
        boxes.push_back(Extent(*element, own, own));
    }
    const std::vector<bool> behind = Behind(boxes);
    const float faded = std::max(seeThroughAlpha, kReadableAlpha);
    const float step = fadeSeconds > 0 ? time().unscaledDeltaTime() * (1 - faded) / fadeSeconds : 1;
    for (size_t i = 0; i < rects.size(); ++i) {
        UiRect* rect = rects[i];
        const float goal = behind[i] ? faded : 1;
        rect->alpha = goal < rect->alpha ? std::max(goal, rect->alpha - step)
                                         : std::min(goal, rect->alpha + step);
    }
}

void SeeThrough::Register(ComponentRegistry& r) {
    r.Add<SeeThrough>("SeeThrough")
        .Field("elements", &SeeThrough::elements)
        .Field("seeThroughAlpha", &SeeThrough::seeThroughAlpha)
        .Field("fadeSeconds", &SeeThrough::fadeSeconds)
        .Field("margin", &SeeThrough::margin);
}

}  // namespace jb
