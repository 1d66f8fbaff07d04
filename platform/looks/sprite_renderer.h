#pragma once
// What a sprite looks like: which frame of which sprite sheet, tint, flips,
// draw order and the material floats effects write. An Animator on the same
// object keeps sprite and frame on its current clip; without one they are
// whatever the scene or game code set.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace jb {

class SpriteRenderer final : public Component {
public:
    std::string sprite;  // sprite sheet key, e.g. "hero/run"
    int frame = 0;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;  // within the layer; higher draws on top
    // Drawn to a body instead of at the art's own pivot and size: the visible
    // part of `fitSheet` stands on `fitFeet` (local units) and is `fitHeight`
    // tall; every clip keeps that scale and placement.
    std::string fitSheet;
    Vector2 fitFeet;
    float fitHeight = 0;

    // Drawn only while the component is enabled on an active object.
    bool visible() const { return isActiveAndEnabled(); }

    // Material floats such as "_Fade" (1 opaque, 0 dissolved); unset reads 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    const std::vector<std::pair<std::string, float>>& materialFloats() const { return floats_; }

private:
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace jb
