/*
 * Draws the art's tile sheets into pictures and moves pictures between PixelImage and PNG files
 * through SDL. Pixels keep the RGBA8888 layout on both sides, so they are copied as whole 32-bit
 * values with no reordering of channels. Each function reports failure by returning false with a
 * message.
 */
#include "app/levels/tilesets.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/art/art_data.h"
#include "platform/art/rasterize.h"

namespace jb::levels {

bool DrawTilesets(const std::filesystem::path& artDir, std::vector<Tileset>& out,
                  std::string* error) {
    std::vector<SheetDesc> sheets;
    if (!LoadArtFolder(artDir, sheets, error)) return false;
    for (const SheetDesc& s : sheets) {
        // Matches at position 0 alone, so a name with tiles/ further in is skipped; the 6 below is
        // that prefix's length.
        if (s.name.rfind("tiles/", 0) != 0) continue;
        Tileset t;
        t.name = s.name.substr(6);
        t.tileWidth = s.width;
        t.tileHeight = s.height;
        t.count = static_cast<int>(s.frames.size());
        // Rounds up so a part-filled last row gets its space: 9 tiles need 3 rows, 8 need 2.
        int rows = (t.count + kTilesetColumns - 1) / kTilesetColumns;
        t.image = PixelImage(kTilesetColumns * s.width, rows * s.height);
        for (int f = 0; f < t.count; ++f) {
            PixelImage tile = RasterizeFrame(s, f);
            // Frame 6 goes to column 2 of row 1. Tiled counts from 1, so a map calls it id 7, and
            // changing the order here would change what existing maps show.
            int ox = (f % kTilesetColumns) * s.width, oy = (f / kTilesetColumns) * s.height;
            for (int y = 0; y < tile.height; ++y)
                for (int x = 0; x < tile.width; ++x) t.image.set(ox + x, oy + y, tile.at(x, y));
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& file, std::string* error) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!s) {
        if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond the width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < image.width; ++x) row[x] = image.at(x, y);
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok && error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

bool ReadPng(const std::filesystem::path& file, PixelImage& out, std::string* error) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        if (error) *error = "cannot read " + file.string() + ": " + IMG_GetError();
        return false;
    }
    // A PNG may load as palette or plain RGB, so it is converted to the one layout the copy below
    // reads.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        if (error) *error = "cannot convert " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // Replaced only now that loading and converting have worked; on failure the caller's picture
    // stays untouched.
    out = PixelImage(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.set(x, y, row[x]);
    }
    SDL_FreeSurface(s);
    return true;
}

}  // namespace jb::levels
