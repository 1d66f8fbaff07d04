#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, each with a time,
// blended linearly and held flat past the first and last key. No keys of a
// kind reads white, or opaque.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace jb {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        SetKeys(std::move(colors), std::move(alphas));
    }
    // Sorts by time and clamps times into 0..1.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

    Color Evaluate(float t) const;
    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

// {"colorKeys": [{"color": "#ff0000", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}]}
// Colours are written as in any colour field: [r, g, b(, a)] or "#rrggbb(aa)".
bool GradientFromJson(const nlohmann::json& j, Gradient& out, std::string* error);
void GradientToJson(const Gradient& g, nlohmann::json& j);

}  // namespace jb
