#pragma once
// The parallax layers composed on the CPU into one opaque picture. On a
// software rasteriser every textured pixel and every draw costs, and layers
// drawn whole overlap several deep; layers of whole window pixels on one row
// grid, each pixel opaque or clear, compose exactly into one texel row per
// picture row, copied to the window in a single draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/art/pixel_image.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/letterbox.h"

namespace jb {

class LayerComposer {
public:
    // Composes layers[0, n) (drawn back to front, whole, untinted) over the clear
    // colour for the letterbox; false when they would not compose exactly, and
    // then they must be drawn as they are.
    bool Compose(const PixelImage& atlas, const DrawItem* layers, size_t n, Color clear,
                 const Letterbox& box);

    // The last composed picture: `rows` rows of `width` pixels (0xAARRGGBB),
    // each `unit` window pixels tall, the first at window row `top`; it spans
    // the letterbox's columns and covers all its rows.
    int width() const { return width_; }
    int rows() const { return rows_; }
    int unit() const { return unit_; }
    int top() const { return top_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Whether the last Compose changed the picture: the layers stand still while the
    // camera only rises or falls, and then neither composing nor uploading is needed.
    bool changed() const { return changed_; }

private:
    bool OpaqueOrClear(const PixelImage& atlas, const AtlasRect& r);

    struct Checked {
        AtlasRect rect;
        bool binary;
    };
    std::vector<Checked> checked_;  // pictures already looked at
    int width_ = 0, rows_ = 0, unit_ = 0, top_ = 0;
    std::vector<uint32_t> pixels_;
    // What the picture was composed from: each layer's source and place, then the
    // letterbox and the clear colour.
    std::vector<int> from_, last_;
    bool changed_ = false;
};

}  // namespace jb
