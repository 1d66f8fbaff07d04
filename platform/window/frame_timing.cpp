/*
 * Folds each frame's cost into running sums and maxima, from which averages and the report are
 * worked out on demand, so memory stays the same however long the run.
 */
#include "platform/window/frame_timing.h"

#include <algorithm>
#include <cstdio>

namespace jb {

void FrameTiming::Add(const FrameCost& c) {
    ++frames_;
    sum_.update += c.update, sum_.build += c.build, sum_.draw += c.draw, sum_.present += c.present;
    max_.update = std::max(max_.update, c.update);
    max_.build = std::max(max_.build, c.build);
    max_.draw = std::max(max_.draw, c.draw);
    max_.present = std::max(max_.present, c.present);
    // Kept apart because the parts peak in different frames: update 8 + draw 2, then update 1 +
    // draw 9, have maxima adding to 17 but a worst total of 10.
    maxTotal_ = std::max(maxTotal_, c.total());
}

FrameCost FrameTiming::average() const {
    // No frames give zeros, so Report works before the first Add.
    if (frames_ == 0) return {};
    double n = static_cast<double>(frames_);
    return {sum_.update / n, sum_.build / n, sum_.draw / n, sum_.present / n};
}

std::string FrameTiming::Report() const {
    FrameCost a = average();
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "frame cost over %lld frames, ms average / max:\n"
                  "  update   %7.3f / %7.3f\n"
                  "  build    %7.3f / %7.3f\n"
                  "  draw     %7.3f / %7.3f\n"
                  "  present  %7.3f / %7.3f\n"
                  "  total    %7.3f / %7.3f\n",
                  frames_, a.update, max_.update, a.build, max_.build, a.draw, max_.draw, a.present,
                  max_.present, a.total(), maxTotal_);
    return buf;
}

}  // namespace jb
