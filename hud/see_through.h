#pragma once
// The HUD stays on top but never hides the play: while a pickup, an enemy or
// the hero (anything in the world with a sprite and a collider) is behind one
// of `elements`, that element fades to `seeThroughAlpha`, and comes back once
// the spot is clear. Looks only; the elements keep working. The fade stops at
// kReadableAlpha whatever the data asks: below it the energy fill blends into the
// sky and a full bullet looks like a spent one.
#include <vector>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
struct Rect;

class SeeThrough : public Component {
public:
    static void Register(ComponentRegistry& r);
    static constexpr float kReadableAlpha = 0.55f;
    std::vector<Ref<GameObject>> elements;
    float seeThroughAlpha = kReadableAlpha;
    float fadeSeconds = 0.15f;  // from one look to the other, in real time
    float margin = 0.4f;        // world units around an object's position

    void LateUpdate() override;

private:
    // Which of these screen boxes have something that plays in the world behind them.
    std::vector<bool> Behind(const std::vector<Rect>& boxes) const;
};

}  // namespace jb
