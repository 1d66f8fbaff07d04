// The logical 1280x720 screen in windows of any size.
#include <gtest/gtest.h>

#include "platform/render/letterbox.h"

namespace jb {
namespace {

TEST(WindowLetterbox, SizesTable) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 1}},
        {2560, 1440, {0, 0, 2560, 1440, 2}},
        {1920, 1080, {0, 0, 1920, 1080, 1.5f}},
        {1280, 1024, {0, 152, 1280, 720, 1}},  // bars above and below
        {2000, 720, {360, 0, 1280, 720, 1}},   // bars left and right
        {1300, 740, {10, 10, 1280, 720, 1}},   // nearly 1: snaps to whole pixels
        {640, 360, {0, 0, 640, 360, 0.5f}},
        // Steps of a quarter, so an art pixel (4 logical pixels) is whole window pixels.
        {1600, 900, {0, 0, 1600, 900, 1.25f}},
        {1366, 768, {43, 24, 1280, 720, 1}},
        {1440, 900, {0, 45, 1440, 810, 1.125f}},  // the step down would lose over a tenth
        // A whole-pixel step would leave the window half empty: the picture fills it.
        {800, 600, {0, 75, 800, 450, 0.625f}},
        {900, 700, {0, 97, 900, 506, 0.703125f}},
        {1100, 650, {0, 15, 1100, 619, 0.859375f}},
        {1000, 563, {20, 11, 960, 540, 0.75f}},  // near a step: crisp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox b = ComputeLetterbox(c.w, c.h, {1280, 720});
        EXPECT_EQ(b.x, c.expected.x);
        EXPECT_EQ(b.y, c.expected.y);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
        EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
        // Corners map back to the logical screen's corners.
        Vector2 tl = b.WindowToLogical({static_cast<float>(b.x), static_cast<float>(b.y)});
        EXPECT_NEAR(tl.x, 0, 1e-3);
        EXPECT_NEAR(tl.y, 0, 1e-3);
        Vector2 br = b.WindowToLogical(
            {static_cast<float>(b.x + b.width), static_cast<float>(b.y + b.height)});
        EXPECT_NEAR(br.x, 1280, 0.5);
        EXPECT_NEAR(br.y, 720, 0.5);
    }
}

TEST(WindowLetterbox, DegenerateWindowDoesNotDivideByZero) {
    Letterbox b = ComputeLetterbox(0, 0, {1280, 720});
    EXPECT_EQ(b.width, 0);
    EXPECT_GT(b.scale, 0);
}

}  // namespace
}  // namespace jb
