/*
 * Fires a target once when a tagged collider enters. OnTriggerEnter2D filters by tag, and Fire
 * switches the target on, then sets its body's velocity, then calls the named method.
 */
#include "props/touch_trigger.h"

#include <functional>

#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void TouchTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (fired) return;
    if (other.CompareTag(tags::Player) || (byShot && other.CompareTag(tags::PlayerBullet))) Fire();
}

void TouchTrigger::Fire() {
    // Set before the target is checked, so a zone without a target is used up too.
    fired = true;
    GameObject* go = target.get();
    if (!go) return;
    // Comes before the method lookup, since a target such as mySwitch registers its method in
    // Awake.
    go->SetActive(true);
    if (launch.x != 0 || launch.y != 0) {
        // The target's own body, or its first child's (the car's is on its Body).
        std::function<Rigidbody2D*(GameObject&)> body = [&](GameObject& g) -> Rigidbody2D* {
            if (auto* rb = g.GetComponent<Rigidbody2D>()) return rb;
            // Searches depth first, so a body below a child is found before the next sibling is
            // tried.
            for (Transform* ch : g.transform().children())
                if (Rigidbody2D* rb = body(ch->gameObject())) return rb;
            return nullptr;
        };
        if (Rigidbody2D* rb = body(*go)) rb->setVelocity(launch);
    }
    if (!method.empty())
        for (const auto& c : go->components())
            if (c->HasMethod(method)) {
                c->CallMethod(method);
                // Only the first component that has the method is called.
                break;
            }
}

void TouchTrigger::Register(ComponentRegistry& r) {
    r.Add<TouchTrigger>("TouchTrigger")
        .Field("target", &TouchTrigger::target)
        .Field("method", &TouchTrigger::method)
        .Field("launch", &TouchTrigger::launch)
        .Field("byShot", &TouchTrigger::byShot)
        .Field("fired", &TouchTrigger::fired);
}

}  // namespace jb
