#pragma once
// A UI label drawn inside the object's UiRect.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/scene/text_catalog.h"

namespace jb {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Component {
public:
    std::string text;
    // A key of assets/texts.json: the scene reader sets `text` from it, in the languages asked.
    std::string key;
    TextLanguages languages = TextLanguages::Both;
    int fontSize = 24;  // logical screen pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // A one-pixel rim around every letter, so a label over the world reads on any
    // background; fully transparent draws none.
    Color outline{0, 0, 0, 0};
};

}  // namespace jb
