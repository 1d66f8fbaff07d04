#include "hud/see_through.h"

#include <algorithm>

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

}  // namespace

std::vector<bool> SeeThrough::Behind(const std::vector<Rect>& boxes) const {
    std::vector<bool> behind(boxes.size(), false);
    const Camera* camera = Camera::Main(engine());
    if (!camera || boxes.empty()) return behind;
    // The camera's numbers once, not again for every sprite.
    const ScreenMapping map = camera->screenMapping();
    const float ppu = map.size.y / (2 * map.half.y);
    const float half = margin * ppu;
    engine().ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer* sprite) {
        if (sprite->color.a <= 0) return true;
        const Vector2 p = map.ToScreen(sprite->transform().position());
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
