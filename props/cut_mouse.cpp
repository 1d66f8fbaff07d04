/*
 * Turns pointer movement into short ray casts that cut rope links. A press sets `cutOn` and the
 * start point, each later frame casts from `oldMouse` to `currentMouse`, and a release ends the
 * swipe without a cast. The optional line is drawn from the same two points.
 */
#include "props/cut_mouse.h"

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/line_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/registry.h"
#include "props/chain.h"

namespace jb {

void CutMouse::Start() {
    line = GetComponent<LineRenderer>();
}

// Leaves `out` untouched when there is no pointer or main camera, so the callers keep their last
// point.
bool CutMouse::PointerWorld(Vector3& out) const {
    const PointerState* p = input().primaryPointer();
    Camera* cam = Camera::Main(engine());
    if (!p || !cam) return false;
    out = cam->ScreenToWorldPoint(p->screen);
    out.z = 0;
    return true;
}

void CutMouse::Update() {
    const PointerState* p = input().primaryPointer();
    if (p && p->down) {
        cutOn = true;
        PointerWorld(oldMouse);
    }
    if (p && p->up) {
        cutOn = false;
    } else if (cutOn && PointerWorld(currentMouse)) {
        Vector2 from{oldMouse.x, oldMouse.y};
        Vector2 delta{currentMouse.x - oldMouse.x, currentMouse.y - oldMouse.y};
        // The ray needs a unit direction: a move of (3, 4) gives length 5 and direction (0.6,
        // 0.8). On the press frame both points coincide, and the zero length skips the division.
        float dist = delta.magnitude();
        if (dist > 0) {
            RaycastHit2D hit = engine().physics().Raycast(from, delta / dist, dist);
            if (hit.collider) Chain::CutMe(hit.collider->gameObject());
        }
    }
    if (line) {
        if (line->positionCount() < 2) line->setPositionCount(2);
        line->SetPosition(0, currentMouse);
        line->SetPosition(1, oldMouse);
    }
    oldMouse = currentMouse;
}

void CutMouse::Register(ComponentRegistry& r) {
    r.Add<CutMouse>("CutMouse")
        .Field("cutOn", &CutMouse::cutOn)
        .Field("oldMouse", &CutMouse::oldMouse)
        .Field("currentMouse", &CutMouse::currentMouse)
        .Field("line", &CutMouse::line);
}

}  // namespace jb
