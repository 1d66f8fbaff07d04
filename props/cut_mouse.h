#pragma once
// A swipe across the screen: draws the last frame's stretch of it and cuts
// the first rope link that stretch crosses.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class LineRenderer;

class CutMouse : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool cutOn = false;
    Vector3 oldMouse;
    Vector3 currentMouse;
    Ref<LineRenderer> line;

    void Start() override;
    void Update() override;

private:
    bool PointerWorld(Vector3& out) const;
};

}  // namespace jb
