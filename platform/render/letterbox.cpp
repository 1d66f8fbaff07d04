#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace jb {
namespace {

// The share of the fitting size the crisp step may give up.
constexpr float kWholePixelShare = 0.9f;

}  // namespace

Vector2 Letterbox::WindowToLogical(Vector2 w) const {
    return {(w.x - static_cast<float>(x)) / scale, (w.y - static_cast<float>(y)) / scale};
}

Vector2 Letterbox::LogicalToWindow(Vector2 l) const {
    return {static_cast<float>(x) + l.x * scale, static_cast<float>(y) + l.y * scale};
}

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, Vector2 logical, float artPixel) {
    Letterbox b;
    if (windowWidth <= 0 || windowHeight <= 0 || logical.x <= 0 || logical.y <= 0) return b;
    float s = std::min(static_cast<float>(windowWidth) / logical.x,
                       static_cast<float>(windowHeight) / logical.y);
    // Whole window pixels per art pixel keep pixel art crisp, but only where that
    // costs little of the window: a half-empty window is worse than uneven pixels.
    float whole = std::floor(s * artPixel + 1e-4f);
    if (whole >= 1 && whole / artPixel >= s * kWholePixelShare) s = whole / artPixel;
    b.scale = s;
    b.width = static_cast<int>(std::lround(logical.x * s));
    b.height = static_cast<int>(std::lround(logical.y * s));
    b.x = (windowWidth - b.width) / 2;
    b.y = (windowHeight - b.height) / 2;
    return b;
}

}  // namespace jb
