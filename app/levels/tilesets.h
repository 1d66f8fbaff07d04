#pragma once
// The tilesets as PNG pictures for Tiled: every "tiles/NAME" sheet of the art
// descriptions becomes assets/scenes/tilesets/NAME.png, four tiles a row, so
// the editor shows the tiles the game draws.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/art/pixel_image.h"

namespace jb::levels {

inline constexpr int kTilesetColumns = 4;

struct Tileset {
    std::string name;  // without "tiles/"
    int tileWidth = 0, tileHeight = 0, count = 0;
    PixelImage image;
};

// Every tile sheet of assets/art, drawn. False with the art loader's message.
bool DrawTilesets(const std::filesystem::path& artDir, std::vector<Tileset>& out,
                  std::string* error);
bool WritePng(const PixelImage& image, const std::filesystem::path& file, std::string* error);
bool ReadPng(const std::filesystem::path& file, PixelImage& out, std::string* error);

}  // namespace jb::levels
