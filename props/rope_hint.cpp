/*
 * Keeps a button prompt beside an uncut rope. Start builds the prompt as a separate UI object and
 * keeps references to its rect and image; LateUpdate then moves it to the rope's screen position
 * and shows or hides the image.
 */
#include "props/rope_hint.h"

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/screen.h"
#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "props/chain.h"
#include "vocabulary/input_names.h"

namespace jb {

namespace {

// Chain::CutMe disables the hinge of the link it cuts, so one disabled hinge means the rope is
// cut. An empty list also counts as not whole, as before Chain::Start has made the links.
bool Whole(const Chain& rope) {
    if (rope.links.empty()) return false;
    for (const auto& link : rope.links) {
        const auto* hinge = link ? link->GetComponent<HingeJoint2D>() : nullptr;
        if (!hinge || !hinge->isActiveAndEnabled()) return false;
    }
    return true;
}

}  // namespace

void RopeHint::Start() {
    rope_ = GetComponent<Chain>();
    Engine& e = engine();
    GameObject& go = e.CreateObject(name() + "Hint");
    auto& rect = e.AddComponent<UiRect>(go);
    // Both anchors sit at the corner (0, 0), so LateUpdate's position is measured from there.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {40, 40};
    auto& image = e.AddComponent<Image>(go);
    image.sprite = "ui/btn_shoot";
    auto& button = e.AddComponent<Button>(go);
    button.navigable = false;
    button.keyPrompt = input::Shoot;  // the renderer names its key or pad button
    e.Activate(go);
    rect_ = &rect;
    image_ = &image;
}

void RopeHint::LateUpdate() {
    if (!image_ || !rect_) return;
    Camera* cam = Camera::Main(engine());
    bool show = cam && rope_ && Whole(*rope_);
    if (show) {
        const Vector3 top = transform().position();
        // Half the rope's length: 6 links of 0.5 give 1.5, so the prompt aims 1.5 below the top,
        // plus `offset`.
        const float half = 0.5f * static_cast<float>(rope_->links.size()) * rope_->linkLength;
        const Vector2 at = cam->WorldToScreenPoint({top.x + offset.x, top.y - half + offset.y, 0});
        const Vector2 size = ScreenSize(engine());
        show = at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
        rect_->anchoredPosition = at;
    }
    if (image_->enabled() != show) image_->setEnabled(show);
}

void RopeHint::Register(ComponentRegistry& r) {
    r.Add<RopeHint>("RopeHint").Field("offset", &RopeHint::offset);
}

}  // namespace jb
