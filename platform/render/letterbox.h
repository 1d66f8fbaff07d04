#pragma once
// Where the logical screen sits in a window of any size: as large as fits with
// its aspect kept, centred, bars on the other sides. A scale within a few
// percent of a whole number snaps to it so pixel art stays crisp.
#include "platform/math/vec.h"

namespace jb {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // viewport in window pixels
    float scale = 1;                          // window pixels per logical pixel

    // Window pixels to logical screen pixels (may fall outside in the bars).
    Vector2 WindowToLogical(Vector2 window) const;
    Vector2 LogicalToWindow(Vector2 logical) const;
};

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, Vector2 logical);

}  // namespace jb
