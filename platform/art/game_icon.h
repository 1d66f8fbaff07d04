#pragma once
// The game's icon, drawn from its own art: the hero flying on a round badge.
// The window and the installed desktop icons use the same picture.
#include <vector>

#include "platform/art/art_data.h"
#include "platform/art/pixel_image.h"

namespace jb {

// A size x size picture; false in `ok` when the art holds no hero.
PixelImage MakeGameIcon(const std::vector<SheetDesc>& sheets, int size, bool* ok = nullptr);

}  // namespace jb
