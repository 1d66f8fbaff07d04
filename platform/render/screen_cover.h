#pragma once
// Which screen pixels are already hidden under opaque draws, so draws below
// them can be left out. Conservative both ways: a pixel counts as covered only
// when one opaque rectangle holds all of it, and a rectangle is hidden only
// when every pixel it touches is covered.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace jb {

class ScreenCover {
public:
    explicit ScreenCover(Vector2 screen);
    void Add(float x0, float y0, float x1, float y1);          // an opaque rectangle
    bool Hides(float x0, float y0, float x1, float y1) const;  // off screen counts as hidden
    bool Full() const { return Hides(0, 0, static_cast<float>(cols_), static_cast<float>(rows_)); }

private:
    int cols_, rows_, words_;
    std::vector<uint64_t> bits_;  // row after row, words_ words each
};

}  // namespace jb
