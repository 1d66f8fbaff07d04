/*
 * Walks an object's tree depth first, takes the shape points of the picked colliders into world
 * space and grows one box around them. The pick's flags filter on the way down.
 */
#include "app/levels/bounds.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

namespace jb::levels {

std::optional<Box> ColliderBounds(GameObject& root, ColliderPick pick) {
    // Starts inside out so that the first point sets all four edges: a point at (3, 2) makes both
    // x edges 3 and both y edges 2.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    bool any = false;
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        // Drops the whole branch, since nothing below an inactive object is active in the
        // hierarchy.
        if (pick.liveOnly && !go.activeInHierarchy()) return;
        for (const auto& c : go.components()) {
            auto* col = dynamic_cast<Collider2D*>(c.get());
            if (!col || (pick.solidOnly && col->isTrigger) || (pick.liveOnly && !col->enabled()))
                continue;
            for (const Collider2D::LocalShape& sh : col->Shapes()) {
                std::vector<Vector2> pts = sh.points;
                if (sh.kind == Collider2D::LocalShape::Circle)
                    pts = {sh.center + Vector2{-sh.radius, -sh.radius},
                           sh.center + Vector2{sh.radius, sh.radius}};
                for (Vector2 p : pts) {
                    Vector3 w = go.transform().TransformPoint({p.x, p.y, 0});
                    b.x0 = std::min(b.x0, w.x), b.x1 = std::max(b.x1, w.x);
                    b.y0 = std::min(b.y0, w.y), b.y1 = std::max(b.y1, w.y);
                    any = true;
                }
            }
        }
        for (Transform* ch : go.transform().children()) visit(ch->gameObject());
    };
    visit(root);
    if (!any) return std::nullopt;
    return b;
}

}  // namespace jb::levels
