#pragma once
// What frames cost in the window, split the way it matters for 60 fps: the
// engine's frame (events, scripts, physics), building the draw list, the SDL
// draw calls and the present (where vsync waits).
#include <string>

namespace jb {

struct FrameCost {
    double update = 0;   // milliseconds: events and the engine frame without rendering
    double build = 0;    // draw list
    double draw = 0;     // back end
    double present = 0;  // SDL_RenderPresent
    double total() const { return update + build + draw + present; }
};

class FrameTiming {
public:
    void Add(const FrameCost& c);
    long long frames() const { return frames_; }
    FrameCost average() const;
    const FrameCost& worst() const { return max_; }
    double worstTotal() const { return maxTotal_; }
    // One line per part: average and maximum in milliseconds.
    std::string Report() const;

private:
    long long frames_ = 0;
    FrameCost sum_, max_;
    double maxTotal_ = 0;
};

}  // namespace jb
