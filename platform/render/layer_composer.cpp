/*
 * Flattens a stack of picture layers into one opaque pixel buffer, or refuses when its tests for
 * an exact result fail. Compose first checks the form, size, placement and alpha of the layers,
 * then compares its inputs with those of the last picture and repaints only if something differs.
 * A refusal leaves the earlier picture and its recorded inputs in step, so a later call can still
 * reuse them.
 */
#include "platform/render/layer_composer.h"

#include <algorithm>
#include <cmath>

namespace jb {
namespace {

bool Whole(float v) {
    // The bound keeps the later casts to int in range; NaN fails because it does not equal itself.
    return v == std::floor(v) && std::fabs(v) < 1e7f;
}

// Where one layer copy lands, in window pixels.
struct Placed {
    const DrawItem* item;
    int x, y;  // the picture's top-left
};

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

uint32_t Argb(Pixel rgba) {
    // Moves alpha from the low byte to the top: 0x112233ff becomes 0xff112233.
    return (rgba >> 8) | (rgba << 24);
}

// Floor division for a possibly negative numerator.
int FloorDiv(int a, int b) {
    // Plain division would round towards zero: -7 over 3 must give -3, and here is -((7 + 2) / 3).
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool LayerComposer::OpaqueOrClear(const PixelImage& atlas, const AtlasRect& r) {
    // Remembered by rectangle alone, so one composer must stay with one atlas whose pixels do not
    // change.
    for (const Checked& c : checked_)
        if (c.rect.x == r.x && c.rect.y == r.y && c.rect.width == r.width &&
            c.rect.height == r.height)
            return c.binary;
    bool binary =
        r.x >= 0 && r.y >= 0 && r.x + r.width <= atlas.width && r.y + r.height <= atlas.height;
    for (int y = r.y; binary && y < r.y + r.height; ++y)
        for (int x = r.x; binary && x < r.x + r.width; ++x) {
            uint32_t a = atlas.at(x, y) & 0xff;
            binary = a == 0 || a == 0xff;
        }
    checked_.push_back({r, binary});
    return binary;
}

bool LayerComposer::Compose(const PixelImage& atlas, const DrawItem* layers, size_t n, Color clear,
                            const Letterbox& box) {
    if (n == 0 || box.width <= 0 || box.height <= 0) return false;
    std::vector<Placed> placed;
    placed.reserve(n);
    int unit = 0;
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& d = layers[i];
        if (d.kind != DrawKind::Sprite || d.angle != 0 || d.flipX || d.flipY ||
            !(d.color == Color::white()) || d.fade < 1 || d.clipW >= 0 || d.src.width <= 0 ||
            d.src.height <= 0)
            return false;
        // Each picture pixel a square of whole window pixels, the same for every layer.
        float uw = d.w * box.scale / static_cast<float>(d.src.width);
        float uh = d.h * box.scale / static_cast<float>(d.src.height);
        if (uw != uh || !Whole(uw) || uw < 1) return false;
        if (unit == 0) unit = static_cast<int>(uw);
        if (static_cast<int>(uw) != unit) return false;
        float x = static_cast<float>(box.x) + d.x * box.scale;
        float y = static_cast<float>(box.y) + d.y * box.scale;
        if (!Whole(x) || !Whole(y)) return false;
        placed.push_back({&d, static_cast<int>(x), static_cast<int>(y)});
        // On one row grid: a texel row is one picture row of every layer.
        if ((placed.back().y - placed.front().y) % unit != 0) return false;
        if (!OpaqueOrClear(atlas, d.src)) return false;
    }
    const uint32_t back = 0xff000000u | static_cast<uint32_t>(Byte(clear.r)) << 16 |
                          static_cast<uint32_t>(Byte(clear.g)) << 8 | Byte(clear.b);
    from_.clear();
    for (const Placed& p : placed)
        from_.insert(from_.end(), {p.item->src.x, p.item->src.y, p.item->src.width,
                                   p.item->src.height, p.x, p.y});
    from_.insert(from_.end(), {box.x, box.y, box.width, box.height, static_cast<int>(back)});
    changed_ = from_ != last_;
    if (!changed_) return true;
    last_.swap(from_);
    const int grid = placed.front().y;
    // The rows start at or above the letterbox and end at or below its bottom. With unit 3, grid
    // -10 and a box from 0 to 720, first is 3 and end is 244, so top_ is -1 and the 241 rows reach
    // down to 722.
    const int first = FloorDiv(box.y - grid, unit);
    const int end = FloorDiv(box.y + box.height - grid + unit - 1, unit);
    unit_ = unit;
    top_ = grid + first * unit;
    rows_ = end - first;
    width_ = box.width;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(rows_), back);
    // Back to front, only the opaque picture pixels: clear ones show what is below.
    for (const Placed& p : placed) {
        const AtlasRect& src = p.item->src;
        const int c0 = std::max(0, FloorDiv(box.x - p.x, unit));
        const int c1 = std::min(src.width, FloorDiv(box.x + box.width - p.x + unit - 1, unit));
        for (int r = 0; r < rows_; ++r) {
            // An exact division, since both lie on the same row grid; rows above the picture are
            // turned away by the next test.
            const int pr = (top_ + r * unit - p.y) / unit;
            if (top_ + r * unit < p.y || pr >= src.height) continue;
            uint32_t* row = pixels_.data() + static_cast<size_t>(r) * static_cast<size_t>(width_);
            for (int pc = c0; pc < c1; ++pc) {
                Pixel px = atlas.at(src.x + pc, src.y + pr);
                if ((px & 0xff) == 0) continue;
                // Picture pixels at the side edges may be only partly inside, so their spans are
                // cut to the letterbox.
                const int x0 = std::max(box.x, p.x + pc * unit) - box.x;
                const int x1 = std::min(box.x + box.width, p.x + (pc + 1) * unit) - box.x;
                std::fill(row + x0, row + x1, Argb(px));
            }
        }
    }
    return true;
}

}  // namespace jb
