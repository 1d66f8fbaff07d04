/*
 * Colours tint by channel-wise multiplication and blend linearly, alpha included; no channel is
 * clamped, so callers keep the range.
 */
#pragma once
// RGBA colour, each channel 0..1.
#include <algorithm>

namespace jb {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        // Prevents overshoot: from 0.2 to 0.6, t = 1.5 gives 0.6, not 0.8.
        t = std::clamp(t, 0.f, 1.f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // RGB is zero too, so Lerp towards white passes through half-transparent grey.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace jb
