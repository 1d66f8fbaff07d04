#include "props/chain.h"

#include "platform/scene/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "props/link.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

// The angular impulse (kg m²/s) a cut link gets: under a turn a second for one link.
constexpr float kCutSpin = 0.004f;

}  // namespace

void Chain::Start() {
    Engine& e = engine();
    // The top link hangs from this object's body, or from the world without one.
    Rigidbody2D* above = GetComponent<Rigidbody2D>();
    const Vector3 top = transform().position();
    Ref<Chain> self(this);
    for (int i = 0; i < linkCount; ++i) {
        GameObject& go = e.CreateObject(name() + "Link" + std::to_string(i));
        go.setLayer(gameObject().layer());
        go.setTag(tags::RopeLink);  // what a shot aims at
        go.transform().setPosition({top.x, top.y - (i + 0.5f) * linkLength, 0});
        auto& body = e.AddComponent<Rigidbody2D>(go);
        body.mass = linkMass;
        auto& box = e.AddComponent<BoxCollider2D>(go);
        box.size = {linkWidth, linkLength};
        // Links made here have no prefab, so they get their look here too.
        e.AddComponent<SpriteRenderer>(go).sprite = "level/rope_link";
        auto& hinge = e.AddComponent<HingeJoint2D>(go);
        hinge.connectedBody = above;
        hinge.anchor = {0, 0.5f * linkLength};
        auto& link = e.AddComponent<Link>(go);
        link.removeMeFromList = [self](GameObject& gone) {
            if (self) self->Forget(gone);
        };
        e.Activate(go);
        links.emplace_back(&go);
        above = &body;
    }
    if (weight && above) {
        auto* hinge = weight->GetComponent<HingeJoint2D>();
        if (!hinge) hinge = &e.AddComponent<HingeJoint2D>(weight->gameObject());
        hinge->connectedBody = above;
        hinge->anchor =
            weight->transform().InverseTransformPoint({top.x, top.y - linkCount * linkLength, 0});
        // A joint the weight already made hangs from the world; make it again.
        if (hinge->started() && hinge->isActiveAndEnabled()) {
            hinge->setEnabled(false);
            hinge->setEnabled(true);
        }
    }
}

void Chain::Forget(GameObject& link) {
    std::erase_if(links, [&](const Ref<GameObject>& r) { return !r || r.get() == &link; });
}

void Chain::CutMe(GameObject& go) {
    if (!go.GetComponent<Link>()) return;
    auto* hinge = go.GetComponent<HingeJoint2D>();
    if (!hinge || !hinge->isActiveAndEnabled()) return;
    hinge->setEnabled(false);
    // A rope cut while hanging still would fall straight and land standing on its end, the
    // loose link upright in the air; a small spin makes it fold over as it lands.
    if (auto* body = go.GetComponent<Rigidbody2D>())
        body->AddTorque(kCutSpin, ForceMode2D::Impulse);
}

void Chain::Register(ComponentRegistry& r) {
    r.Add<Chain>("Chain")
        .Field("linkCount", &Chain::linkCount)
        .Field("linkLength", &Chain::linkLength)
        .Field("linkWidth", &Chain::linkWidth)
        .Field("linkMass", &Chain::linkMass)
        .Field("weight", &Chain::weight)
        .Field("links", &Chain::links);
}

}  // namespace jb
