#pragma once
// A plain RGBA picture in memory (0xRRGGBBAA per pixel, rows from the top).
#include <cstdint>
#include <vector>

#include "platform/art/palette.h"

namespace jb {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
    Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    void set(int x, int y, Pixel p) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = p;
    }
    // FNV-1a over size and pixels: equal pictures hash equal on every machine.
    uint64_t Hash() const;
};

}  // namespace jb
