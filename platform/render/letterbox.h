#pragma once
// Where the logical screen sits in a window of any size: as large as fits with
// its aspect kept, centred, bars on the other sides. Where it gives up at most
// a tenth of that size, the scale steps down so that one art pixel
// (kScreenPixelsPerArtPixel logical pixels) is a whole number of window pixels
// and pixel art stays crisp; otherwise the picture fills the window.
#include "platform/looks/screen.h"
#include "platform/math/vec.h"

namespace jb {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // viewport in window pixels
    float scale = 1;                          // window pixels per logical pixel

    // Window pixels to logical screen pixels (may fall outside in the bars).
    Vector2 WindowToLogical(Vector2 window) const;
    Vector2 LogicalToWindow(Vector2 logical) const;
    // Whole logical pixels land on whole window pixels: a picture pixel never
    // falls exactly between two of its neighbours.
    bool OnWholePixels() const { return scale == static_cast<float>(static_cast<int>(scale)); }
};

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, Vector2 logical,
                           float artPixel = kScreenPixelsPerArtPixel);

}  // namespace jb
