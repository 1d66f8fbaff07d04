/*
 * Works out how far from its physics position to draw an object, so that motion looks even when
 * frames and steps do not line up. Update keeps a pair of positions per body and the blend share;
 * Offset reads them for a body or for anything attached below it.
 */
#include "platform/render/motion_interpolator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

const GameObject* MovingBodyOf(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->bodyType != BodyType::Static && rb->isActiveAndEnabled())
            return &t->gameObject();
    }
    return nullptr;
}

Vector2 Xy(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

void MotionInterpolator::Update(Engine& engine) {
    const Time& time = engine.time();
    // Same sum and tolerance as the engine's fixed-step loop.
    accumulator_ += static_cast<double>(time.unscaledDeltaTime()) * time.timeScale();
    const double step = Time::kFixedDeltaTime;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        ++steps;
    }
    // A 0.05 s frame at normal speed, from an empty accumulator, runs two steps of 0.02 and leaves
    // 0.01: alpha is 0.5.
    alpha_ = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
    ++tick_;
    for (GameObject* go : engine.AllObjects()) {
        auto* rb = go->GetComponent<Rigidbody2D>();
        if (!rb || rb->bodyType == BodyType::Static) continue;
        Vector2 now = Xy(go->transform().position());
        // A new body starts with both positions equal, so its offset is zero rather than a slide
        // from the origin.
        auto [it, fresh] = bodies_.try_emplace(go->id(), Track{now, now, tick_});
        Track& t = it->second;
        if (!fresh && steps > 0) {
            t.previous = t.current;
            t.current = now;
        }
        t.seen = tick_;
    }
    std::erase_if(bodies_, [&](const auto& kv) { return kv.second.seen != tick_; });
}

Vector2 MotionInterpolator::Offset(const GameObject& go) const {
    const GameObject* body = MovingBodyOf(go);
    if (!body) return {};
    auto it = bodies_.find(body->id());
    if (it == bodies_.end()) return {};
    const Track& t = it->second;
    Vector2 drawn = t.previous + (t.current - t.previous) * alpha_;
    // With previous 1, current 3 and alpha 0.25 the body is drawn at 1.5, an offset of -1.5.
    return drawn - t.current;
}

}  // namespace jb
