#pragma once
// Beside a rope on screen, the shoot key or pad button that cuts it: a shot fired
// toward the rope flies up to it. Shown in the key look only; a touch player
// swipes. Gone once the rope is cut.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Chain;
class Image;
class UiRect;

class RopeHint : public Component {
public:
    static void Register(ComponentRegistry& r);
    Vector2 offset{-1.4f, 0};  // world units from the middle of the rope

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Chain> rope_;
    Ref<UiRect> rect_;
    Ref<Image> image_;
};

}  // namespace jb
