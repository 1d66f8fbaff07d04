// The frame cost report: averages and maxima per part.
#include <gtest/gtest.h>

#include "platform/window/frame_timing.h"

namespace jb {
namespace {

TEST(WindowFrameTiming, AveragesAndWorstFrames) {
    FrameTiming t;
    // With no frames added the average must be zero, not the result of dividing by zero.
    EXPECT_EQ(t.average().total(), 0);
    t.Add({1, 0.5, 0.5, 14});
    t.Add({3, 0.5, 1.5, 1});
    EXPECT_EQ(t.frames(), 2);
    EXPECT_DOUBLE_EQ(t.average().update, 2);
    EXPECT_DOUBLE_EQ(t.average().present, 7.5);
    EXPECT_DOUBLE_EQ(t.worst().update, 3);
    EXPECT_DOUBLE_EQ(t.worst().draw, 1.5);
    // The two frames total 16 and 6. Adding the worst parts instead would mix frames: 3 + 0.5 +
    // 1.5 + 14 = 19.
    EXPECT_DOUBLE_EQ(t.worstTotal(), 16) << "the worst frame, not the sum of worst parts";
    EXPECT_NE(t.Report().find("over 2 frames"), std::string::npos) << t.Report();
}

}  // namespace
}  // namespace jb
