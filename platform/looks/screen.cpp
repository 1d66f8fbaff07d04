/*
 * Keeps the logical screen size as an engine service, created by the first SetScreenSize, and
 * works out the camera height that keeps art pixels whole.
 */
#include "platform/looks/screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"

namespace jb {
namespace {

struct ScreenSettings : Service {
    Vector2 size = kDefaultScreenSize;
};

}  // namespace

Vector2 ScreenSize(const Engine& engine) {
    const ScreenSettings* s = engine.service<ScreenSettings>();
    return s ? s->size : kDefaultScreenSize;
}

float SnappedHalfHeight(float orthographicSize, float screenHeight) {
    float size = std::max(0.01f, orthographicSize);
    // Size 5 on a screen 720 high gives 720 / 10 / 16 = 4.5, which rounds to 5, so the half height
    // returned is 720 / 160 = 4.5.
    float perArt = screenHeight / (2 * size) / kArtPixelsPerUnit;
    float whole = std::max(1.f, std::round(perArt));
    return screenHeight / (2 * whole * kArtPixelsPerUnit);
}

void SetScreenSize(Engine& engine, Vector2 size) {
    // A zero or negative size would divide by zero in every conversion.
    if (size.x < 1) size.x = 1;
    if (size.y < 1) size.y = 1;
    if (ScreenSettings* s = engine.service<ScreenSettings>()) {
        s->size = size;
        return;
    }
    engine.setService(std::make_unique<ScreenSettings>()).size = size;
}

}  // namespace jb
