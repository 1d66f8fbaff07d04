/*
 * Checks a map by having tmxrasterizer draw it and comparing the picture, pixel by pixel, with the
 * tileset picture the map names. The map's own tile ids say what each cell should show. The first
 * mismatch ends the check with the cell's column and row.
 */
#include "app/levels/tiled_render.h"

#include <cstdlib>

#include "app/levels/level_map.h"
#include "app/levels/tilesets.h"

namespace jb::levels {
namespace {

// Single quotes for the shell, with any quote inside closed and escaped.
std::string Quoted(const std::string& s) {
    // Turns it's into 'it'\''s': the quote closes, an escaped one follows, and a new quote opens.
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

bool CheckTiledRender(const std::filesystem::path& map, const std::filesystem::path& workDir,
                      std::string* error) {
    const std::string name = map.filename().string();
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return false;
    };
    LevelMap lm;
    if (!ReadLevelMap(map, lm, error)) return false;
    const std::filesystem::path png = workDir / (map.stem().string() + ".png");
    std::error_code ec;
    // A picture left by an earlier run must not pass for this run's output. The error code is
    // ignored because there is often nothing to remove.
    std::filesystem::remove(png, ec);
    // Qt draws without a display; its chatter goes nowhere.
    const std::string cmd = "QT_QPA_PLATFORM=offscreen tmxrasterizer --hide-layer Objects " +
                            Quoted(map.string()) + " " + Quoted(png.string()) + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(png))
        return fail("tmxrasterizer (package tiled) did not render it");
    PixelImage image;
    if (!ReadPng(png, image, error)) return false;
    PixelImage tiles;
    if (!ReadPng(map.parent_path() / lm.tilesetImage, tiles, error)) return false;
    const int tile = 16, columns = tiles.width / tile;
    // The loops below read the picture at positions worked out from the map's size, so the two
    // must agree first.
    if (image.width != lm.width * tile || image.height != lm.height * tile)
        return fail("rendered " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    ", not the map's size");
    for (int row = 0; row < lm.height; ++row)
        for (int col = 0; col < lm.width; ++col) {
            // Layers are read from first to last and 0 means no tile, so ids 5, 0, 3 in one cell
            // give 3, and 5, 0 give 5.
            int id = 0;  // the top layer's tile wins
            for (const std::vector<int>& layer : lm.groundLayers)
                if (int t = layer[static_cast<size_t>(row * lm.width + col)]) id = t;
            // Ids start at 1 and run row by row. With 4 columns, id 6 is index 5, so its corner is
            // at x 16, y 16.
            const int tx = id > 0 ? (id - 1) % columns * tile : 0;
            const int ty = id > 0 ? (id - 1) / columns * tile : 0;
            // The remainder keeps the column inside the picture, so an id too large shows up as a
            // row below it: in a 64x32 picture id 9 starts at y 32 and would end at 48.
            if (id > 0 && ty + tile > tiles.height)
                return fail("tile id " + std::to_string(id) + " is not in " + lm.tilesetImage);
            for (int y = 0; y < tile; ++y)
                for (int x = 0; x < tile; ++x) {
                    const Pixel got = image.at(col * tile + x, row * tile + y);
                    const Pixel want = id > 0 ? tiles.at(tx + x, ty + y) : 0;
                    // Transparent is transparent, whatever colour it carries.
                    if ((got & 0xff) == 0 && (want & 0xff) == 0) continue;
                    // Alpha is the low byte of a pixel. Past the transparent case the match is
                    // exact, colour and alpha together.
                    if (got != want)
                        return fail("the cell at column " + std::to_string(col) + ", row " +
                                    std::to_string(row) +
                                    (id > 0 ? " does not show tile " + std::to_string(id) + " of " +
                                                  lm.tilesetImage
                                            : " is drawn where the map has no tile"));
                }
        }
    return true;
}

}  // namespace jb::levels
