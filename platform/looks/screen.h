#pragma once
// The logical screen every camera and UI rect measures in: pixels, y down from
// the top-left corner. The window scales it to whatever the display is, so
// layouts and camera maths never see the real resolution.
#include "platform/math/vec.h"

namespace jb {

class Engine;

inline constexpr Vector2 kDefaultScreenSize{1280, 720};

// Per engine, so tests with their own engines do not see each other's size.
Vector2 ScreenSize(const Engine& engine);
void SetScreenSize(Engine& engine, Vector2 size);

}  // namespace jb
