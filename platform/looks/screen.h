#pragma once
// The logical screen every camera and UI rect measures in: pixels, y down from
// the top-left corner. The window scales it to whatever the display is, so
// layouts and camera maths never see the real resolution.
#include "platform/math/vec.h"

namespace jb {

class Engine;

inline constexpr Vector2 kDefaultScreenSize{1280, 720};

// One pixel scale for everything drawn: art has 16 pixels per world unit, and
// on the logical screen one art pixel is 4 screen pixels (64 per world unit).
// UI art uses the same 4, backgrounds 4 or a whole multiple, and text pixels
// are half of one (docs/art.md).
inline constexpr float kArtPixelsPerUnit = 16;
inline constexpr float kScreenPixelsPerArtPixel = 4;

// The half height a camera shows: the one nearest to orthographicSize that puts
// a whole number of screen pixels (at least one) on each art pixel.
float SnappedHalfHeight(float orthographicSize, float screenHeight);

// Per engine, so tests with their own engines do not see each other's size.
Vector2 ScreenSize(const Engine& engine);
void SetScreenSize(Engine& engine, Vector2 size);

}  // namespace jb
