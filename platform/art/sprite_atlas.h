#pragma once
// Every generated sprite sheet packed into one picture, built once at start.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/art_data.h"
#include "platform/art/pixel_image.h"

namespace jb {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasSheet {
    std::string name;
    int width = 0, height = 0;     // of one frame, pixels
    float pivotX = 0, pivotY = 0;  // pixels from the frame's top-left
    bool repeatX = false;
    int slice = 0;    // border pixels that keep their size when stretched (UI)
    AtlasRect drawn;  // where any frame has a visible pixel, in frame pixels
    // What drawing the first frame does to what lies below, per row and block of
    // kCoverBlock columns, so hidden parts can be left out and opaque ones copied.
    enum class Cover : unsigned char { None, Partly, Whole };
    static constexpr int kCoverBlock = 16;
    int coverBlocks = 0;
    std::vector<Cover> cover;  // row * coverBlocks + block
    Cover CoverAt(int row, int block) const;
    std::vector<bool> opaqueFrames;  // every pixel of the frame fully opaque
    std::vector<AtlasRect> frames;
    std::vector<std::string> frameNames;

    // Wraps around, so an animator clip longer than the sheet still shows something.
    const AtlasRect& Frame(int index) const;
    bool FrameOpaque(int index) const;            // wraps like Frame
    int FrameNamed(std::string_view name) const;  // -1 when none
};

class SpriteAtlas {
public:
    static constexpr int kPixelsPerUnit = 16;
    static constexpr int kWidth = 1024;

    void Build(const std::vector<SheetDesc>& sheets);
    // Reads assets/art; false with the loader's message.
    bool BuildFromFolder(const std::string& dir, std::string* error);

    const AtlasSheet* Find(std::string_view name) const;
    const PixelImage& image() const { return image_; }
    size_t sheetCount() const { return sheets_.size(); }

private:
    std::map<std::string, AtlasSheet, std::less<>> sheets_;
    PixelImage image_;
};

}  // namespace jb
