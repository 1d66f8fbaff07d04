#pragma once
// What the window draws over the game: the F3 overlay (frames per second, frame
// time, the hero's state and position) and short notes such as "screenshot saved".
#include <deque>
#include <string>

#include "platform/render/draw_list.h"

namespace jb {

class Engine;

class FrameOverlay {
public:
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // The wall time of one whole frame, for the averages.
    void AddFrame(double seconds);
    // Shown for a few seconds from `now` (wall seconds).
    void Note(std::string text, double now, double seconds = 3);
    // The overlay's lines as text (for the window and the tests).
    std::string Text(Engine& engine) const;
    void AppendTo(DrawList& list, Engine& engine, double now) const;

private:
    bool visible_ = false;
    std::deque<double> frames_;  // the last second or so
    std::string note_;
    double noteUntil_ = -1;
};

}  // namespace jb
