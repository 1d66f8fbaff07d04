// The map of screen pixels already hidden under opaque draws: it may miss
// cover, never invent it, or a background part would be left out and show a hole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/screen_cover.h"

namespace jb {
namespace {

// Drives ScreenCover on a 1280 by 720 screen by adding opaque rectangles and asking what they
// hide. The table test builds a new cover for each case, so no case sees another's rectangles. The
// second test keeps adding to one cover and checks it after each step, so the order of its calls
// matters.
struct Rect {
    float x0, y0, x1, y1;
};

TEST(ScreenCover, CountsOnlyPixelsWhollyUnderOneOpaqueRectangle) {
    struct Case {
        const char* what;
        std::vector<Rect> opaque;
        Rect asked;
        bool hidden;
    };
    // Edges are floats, so a rectangle can end inside a pixel. One starting at x 10.5 leaves pixel
    // 10 half covered: asking from 10 gives false, from 11 true. Halves meeting at 640.5 each
    // cover half of pixel 640, and the two halves must not add up to a covered pixel.
    const Case cases[] = {
        {"nothing drawn", {}, {0, 0, 1, 1}, false},
        {"exactly under one", {{10, 10, 74, 74}}, {10, 10, 74, 74}, true},
        {"one pixel past its edge", {{10, 10, 74, 74}}, {10, 10, 75, 74}, false},
        {"a half-covered pixel is not covered", {{10.5f, 10, 74, 74}}, {10, 10, 74, 74}, false},
        {"touching a half-covered pixel", {{10.5f, 10, 74, 74}}, {11, 10, 74, 74}, true},
        {"two halves meeting on a pixel edge",
         {{0, 0, 640, 720}, {640, 0, 1280, 720}},
         {0, 0, 1280, 720},
         true},
        {"two halves meeting inside a pixel",
         {{0, 0, 640.5f, 720}, {640.5f, 0, 1280, 720}},
         {600, 0, 700, 10},
         false},
        {"across a 64-pixel word", {{60, 5, 70, 6}}, {60, 5, 70, 6}, true},
        {"off screen is hidden", {}, {-50, -50, -1, -1}, true},
        {"past the right edge counts the part on screen",
         {{1200, 0, 5000, 720}},
         {1270, 0, 1400, 10},
         true},
        {"cover past the edges still covers the screen",
         {{-100, -100, 2000, 900}},
         {0, 0, 1280, 720},
         true},
    };
    for (const Case& c : cases) {
        ScreenCover cover({1280, 720});
        for (const Rect& r : c.opaque) cover.Add(r.x0, r.y0, r.x1, r.y1);
        EXPECT_EQ(cover.Hides(c.asked.x0, c.asked.y0, c.asked.x1, c.asked.y1), c.hidden) << c.what;
    }
}

// The three rectangles tile the screen without overlap: 719 full rows, the last row up to x 1279,
// then the one pixel left.
TEST(ScreenCover, IsFullOnlyWhenEveryPixelIsCovered) {
    ScreenCover cover({1280, 720});
    cover.Add(0, 0, 1280, 719);
    EXPECT_FALSE(cover.Full());
    cover.Add(0, 719, 1279, 720);
    EXPECT_FALSE(cover.Full()) << "the bottom right pixel";
    cover.Add(1279, 719, 1280, 720);
    EXPECT_TRUE(cover.Full());
}

}  // namespace
}  // namespace jb
