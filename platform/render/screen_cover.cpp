/*
 * Keeps one bit per screen pixel, packed 64 to a word, and sets or tests whole spans of a row at
 * once. Add rounds a rectangle inwards and Hides rounds it outwards, so an edge that falls inside
 * a pixel can only make less count as hidden.
 */
#include "platform/render/screen_cover.h"

#include <algorithm>
#include <cmath>

namespace jb {
namespace {

// Bits [from, to) of word w (w counts 64 pixels).
uint64_t Mask(int w, int from, int to) {
    int a = std::clamp(from - w * 64, 0, 64), b = std::clamp(to - w * 64, 0, 64);
    if (a >= b) return 0;
    // A shift by 64 is undefined in C++, so a full word is handled apart. For w 1, from 60 and to
    // 70, a is 0 and b is 6: the low six bits.
    uint64_t high = b == 64 ? ~uint64_t{0} : (uint64_t{1} << b) - 1;
    return high & ~((uint64_t{1} << a) - 1);
}

}  // namespace

ScreenCover::ScreenCover(Vector2 screen)
    : cols_(std::max(1, static_cast<int>(std::ceil(screen.x)))),
      rows_(std::max(1, static_cast<int>(std::ceil(screen.y)))),
      words_((cols_ + 63) / 64),
      bits_(static_cast<size_t>(words_ * rows_), 0) {}

void ScreenCover::Add(float x0, float y0, float x1, float y1) {
    // Pixels wholly inside.
    int c0 = std::max(0, static_cast<int>(std::ceil(x0)));
    int r0 = std::max(0, static_cast<int>(std::ceil(y0)));
    int c1 = std::min(cols_, static_cast<int>(std::floor(std::min(x1, 1e6f))));
    int r1 = std::min(rows_, static_cast<int>(std::floor(std::min(y1, 1e6f))));
    if (c0 >= c1) return;
    const int w0 = c0 / 64, w1 = (c1 - 1) / 64;
    for (int w = w0; w <= w1; ++w) {
        const uint64_t m = Mask(w, c0, c1);
        for (int r = r0; r < r1; ++r) bits_[static_cast<size_t>(r * words_ + w)] |= m;
    }
}

bool ScreenCover::Hides(float x0, float y0, float x1, float y1) const {
    // Pixels touched.
    int c0 = std::max(0, static_cast<int>(std::floor(std::max(x0, -1e6f))));
    int r0 = std::max(0, static_cast<int>(std::floor(std::max(y0, -1e6f))));
    int c1 = std::min(cols_, static_cast<int>(std::ceil(std::min(x1, 1e6f))));
    int r1 = std::min(rows_, static_cast<int>(std::ceil(std::min(y1, 1e6f))));
    // An empty or off-screen rectangle has no pixel to show. A span from 0.5 to 3.5 touches pixels
    // 0 to 3, while Add would cover only 1 and 2.
    if (c0 >= c1 || r0 >= r1) return true;
    const int w0 = c0 / 64, w1 = (c1 - 1) / 64;
    for (int w = w0; w <= w1; ++w) {
        const uint64_t m = Mask(w, c0, c1);
        for (int r = r0; r < r1; ++r)
            if ((bits_[static_cast<size_t>(r * words_ + w)] & m) != m) return false;
    }
    return true;
}

}  // namespace jb
