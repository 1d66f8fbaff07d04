#pragma once
// A UI picture filling the object's UiRect; an empty sprite is a plain
// coloured rectangle.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace jb {

class Image final : public Component {
public:
    std::string sprite;  // sprite sheet key
    Color color;
    // Share shown from the left edge (energy bars); the renderer clamps to 0..1.
    float fillAmount = 1;
};

}  // namespace jb
