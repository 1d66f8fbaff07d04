#pragma once
// Draws one frame of a sheet: base shapes, the frame's shapes, then the outline.
#include "platform/art/art_data.h"
#include "platform/art/pixel_image.h"

namespace jb {

PixelImage RasterizeFrame(const SheetDesc& sheet, int frame);
// Empty pixels touching a filled one (4-neighbours) become ink.
void AddOutline(PixelImage& image);

}  // namespace jb
