/*
 * Packs the frames of all sheets into one image and records where each landed, plus facts that
 * help drawing: visible bounds, opaque frames and the first frame's coverage. Build works in two
 * passes, since the image height is known only once every frame has a place. The first assigns
 * rectangles, the second rasterizes and copies. Lookups then go by sheet name through Find, and by
 * index or name within the sheet.
 */
#include "platform/art/sprite_atlas.h"

#include <algorithm>

#include "platform/art/rasterize.h"

namespace jb {
namespace {

void MeasureCover(const PixelImage& frame, AtlasSheet& s) {
    constexpr int kBlock = AtlasSheet::kCoverBlock;
    // Rounds up, so a 40 pixel wide frame has 3 blocks, the last one 8 pixels wide. That is why
    // Whole is compared with x1 - x0 rather than kBlock.
    s.coverBlocks = (frame.width + kBlock - 1) / kBlock;
    s.cover.assign(static_cast<size_t>(s.coverBlocks * frame.height), AtlasSheet::Cover::None);
    for (int y = 0; y < frame.height; ++y)
        for (int b = 0; b < s.coverBlocks; ++b) {
            int x0 = b * kBlock, x1 = std::min(frame.width, x0 + kBlock);
            int seen = 0, whole = 0;
            for (int x = x0; x < x1; ++x) {
                Pixel a = frame.at(x, y) & 0xff;
                seen += a != 0;
                whole += a == 0xff;
            }
            s.cover[static_cast<size_t>(y * s.coverBlocks + b)] = whole == x1 - x0
                                                                      ? AtlasSheet::Cover::Whole
                                                                  : seen ? AtlasSheet::Cover::Partly
                                                                         : AtlasSheet::Cover::None;
        }
}

}  // namespace

const AtlasRect& AtlasSheet::Frame(int index) const {
    int n = static_cast<int>(frames.size());
    // The second modulo lifts negative remainders: with 4 frames, -1 gives 3 and 5 gives 1. The
    // sheet must have at least one frame, as n is the divisor.
    int i = ((index % n) + n) % n;
    return frames[static_cast<size_t>(i)];
}

AtlasSheet::Cover AtlasSheet::CoverAt(int row, int block) const {
    // Partly is the cautious answer outside the measured area: it claims neither that the block is
    // empty nor that it hides what lies below.
    if (row < 0 || block < 0 || block >= coverBlocks) return Cover::Partly;
    auto i = static_cast<size_t>(row * coverBlocks + block);
    return i < cover.size() ? cover[i] : Cover::Partly;
}

bool AtlasSheet::FrameOpaque(int index) const {
    int n = static_cast<int>(opaqueFrames.size());
    if (n == 0) return false;
    return opaqueFrames[static_cast<size_t>(((index % n) + n) % n)];
}

int AtlasSheet::FrameNamed(std::string_view name) const {
    for (size_t i = 0; i < frameNames.size(); ++i)
        if (frameNames[i] == name) return static_cast<int>(i);
    return -1;
}

void SpriteAtlas::Build(const std::vector<SheetDesc>& sheets) {
    // Pointers handed out by Find before this call become invalid.
    sheets_.clear();
    // Shelf packing in the given order; one empty pixel between frames so
    // scaled draws never pick up a neighbour.
    constexpr int kPad = 1;
    struct Placed {
        const SheetDesc* desc;
        std::vector<AtlasRect> rects;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    for (const SheetDesc& d : sheets) {
        Placed p{&d, {}};
        for (size_t f = 0; f < d.frames.size(); ++f) {
            // At x 1000 a 32 pixel wide frame would pass 1024, so it opens a new shelf below the
            // tallest frame of the current one.
            if (x + d.width > kWidth) {
                x = 0;
                y += shelf + kPad;
                shelf = 0;
            }
            p.rects.push_back({x, y, d.width, d.height});
            x += d.width + kPad;
            shelf = std::max(shelf, d.height);
        }
        placed.push_back(std::move(p));
    }
    // At least one row, so the image is not empty even without any frames.
    image_ = PixelImage(kWidth, std::max(1, y + shelf));
    for (const Placed& p : placed) {
        AtlasSheet s;
        s.name = p.desc->name;
        s.width = p.desc->width;
        s.height = p.desc->height;
        s.pivotX = p.desc->pivotX;
        s.pivotY = p.desc->pivotY;
        s.repeatX = p.desc->repeatX;
        s.slice = p.desc->slice;
        s.frameNames = p.desc->frameNames;
        s.frames = p.rects;
        // The bounds start inside out, so the first visible pixel of any frame sets all four. If
        // none is found, x1 stays -1 and drawn keeps its zero size.
        int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
        for (size_t f = 0; f < p.rects.size(); ++f) {
            PixelImage frame = RasterizeFrame(*p.desc, static_cast<int>(f));
            bool opaque = frame.width > 0 && frame.height > 0;
            for (int fy = 0; fy < frame.height; ++fy)
                for (int fx = 0; fx < frame.width; ++fx) {
                    Pixel px = frame.at(fx, fy);
                    image_.set(p.rects[f].x + fx, p.rects[f].y + fy, px);
                    opaque = opaque && (px & 0xff) == 0xff;
                    if ((px & 0xff) == 0) continue;
                    x0 = std::min(x0, fx), y0 = std::min(y0, fy);
                    x1 = std::max(x1, fx), y1 = std::max(y1, fy);
                }
            s.opaqueFrames.push_back(opaque);
            if (f == 0) MeasureCover(frame, s);
        }
        if (x1 >= 0) s.drawn = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        // A later sheet with the same name replaces the earlier one.
        sheets_[s.name] = std::move(s);
    }
}

bool SpriteAtlas::BuildFromFolder(const std::string& dir, std::string* error) {
    std::vector<SheetDesc> sheets;
    // Loading comes before Build, so a failed load leaves the existing atlas untouched.
    if (!LoadArtFolder(dir, sheets, error)) return false;
    Build(sheets);
    return true;
}

const AtlasSheet* SpriteAtlas::Find(std::string_view name) const {
    auto it = sheets_.find(name);
    return it == sheets_.end() ? nullptr : &it->second;
}

}  // namespace jb
