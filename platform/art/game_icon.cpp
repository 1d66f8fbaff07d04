/*
 * Picks a hero sheet, rasterizes its frame 0 and lays it on a badge at native size, which is then
 * scaled to the requested size. FindSheet prefers "hero/fly" to "hero/idle" and skips sheets
 * without frames. If neither is usable, a blank 16x16 picture takes the hero's place, so the
 * caller still gets a badge while ok is false.
 */
#include "platform/art/game_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/art/rasterize.h"

namespace jb {
namespace {

const SheetDesc* FindSheet(const std::vector<SheetDesc>& sheets) {
    for (const char* name : {"hero/fly", "hero/idle"})
        for (const SheetDesc& s : sheets)
            if (s.name == name && !s.frames.empty()) return &s;
    return nullptr;
}

// The art at one pixel per art pixel: the hero centred on a sky badge with an ink rim.
PixelImage BaseIcon(const PixelImage& hero) {
    // Six extra pixels leave a margin around the hero, and the side is rounded up to even so the
    // centre falls between pixels. A 16x16 hero gives side 22, c 11 and r 10.5.
    int side = std::max(hero.width, hero.height) + 6;
    side += side % 2;
    PixelImage out(side, side);
    float c = static_cast<float>(side) / 2.f, r = c - 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            if (d <= r)
                out.set(x, y, d > r - 1.2f ? kInkPixel : d > r - 3.f ? 0x2f7fc0ff : 0x41a6f6ff);
        }
    int ox = (side - hero.width) / 2, oy = (side - hero.height) / 2;
    for (int y = 0; y < hero.height; ++y)
        for (int x = 0; x < hero.width; ++x)
            if (Pixel p = hero.at(x, y); (p & 0xff) != 0) out.set(ox + x, oy + y, p);
    return out;
}

}  // namespace

PixelImage MakeGameIcon(const std::vector<SheetDesc>& sheets, int size, bool* ok) {
    const SheetDesc* sheet = FindSheet(sheets);
    if (ok) *ok = sheet != nullptr;
    PixelImage hero = sheet ? RasterizeFrame(*sheet, 0) : PixelImage(16, 16);
    PixelImage base = BaseIcon(hero);
    PixelImage out(size, size);
    // Whole factors keep the pixel art crisp; small icons sample nearest.
    int factor = size / base.width;
    // With a base of 22, size 48 gives factor 2 and a clear border of 2 pixels on each side.
    if (factor >= 1) {
        int o = (size - base.width * factor) / 2;
        for (int y = 0; y < base.height * factor; ++y)
            for (int x = 0; x < base.width * factor; ++x)
                out.set(o + x, o + y, base.at(x / factor, y / factor));
    } else {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                out.set(x, y, base.at(x * base.width / size, y * base.height / size));
    }
    return out;
}

}  // namespace jb
