/*
 * Shows a banner for showTime seconds, fades its texts near the end and switches the object off.
 * Start records the opacity of every text in the object's tree, and Update scales those recorded
 * values.
 */
#include "run/start_banner.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "platform/ui/text.h"

namespace jb {

void StartBanner::Start() {
    shown = 0;
    texts_.clear();
    Collect(transform());
}

void StartBanner::Update() {
    shown += time().deltaTime();
    if (shown >= showTime) {
        gameObject().SetActive(false);
        return;
    }
    const float left = showTime - shown;
    // With showTime 3 and fadeTime 1, alpha stays 1 up to 2 s and is 0.5 at 2.5 s. A fadeTime of 0
    // means no fade.
    const float alpha = fadeTime > 0 ? std::clamp(left / fadeTime, 0.f, 1.f) : 1.f;
    for (Faded& f : texts_) {
        if (!f.text) continue;
        f.text->color.a = f.colour * alpha;
        f.text->outline.a = f.outline * alpha;
    }
}

void StartBanner::Collect(Transform& t) {
    if (auto* text = t.gameObject().GetComponent<Text>())
        texts_.push_back({text, text->color.a, text->outline.a});
    for (Transform* child : t.children()) Collect(*child);
}

void StartBanner::Register(ComponentRegistry& r) {
    r.Add<StartBanner>("StartBanner")
        .Field("showTime", &StartBanner::showTime)
        .Field("fadeTime", &StartBanner::fadeTime)
        .Field("shown", &StartBanner::shown);
}

}  // namespace jb
