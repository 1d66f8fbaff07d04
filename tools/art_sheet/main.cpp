// jetbolt-art: draws sheets of the game's art into a PNG, for the docs and for
// looking at a sheet while drawing it. Same generator as the game, same pixels.
//
//   jetbolt-art [--scale N] [--art DIR] OUT.png SHEET [SHEET...]
//   jetbolt-art --palette [--scale N] OUT.png
//
// Each sheet is one row of its frames, on the ui panel colour.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/art/palette.h"
#include "platform/art/sprite_atlas.h"

namespace {

// Builds one picture at art resolution and saves it enlarged as a PNG. The command line picks
// either the palette swatches or a list of sheets, which are looked up in an atlas built from the
// art folder, measured, and then copied frame by frame. Bad arguments return 2; a failed load,
// lookup or write returns 1.
constexpr jb::Pixel kBackdrop = 0x333c57ff;  // slate
constexpr int kGap = 4;                      // art pixels between frames

int Usage() {
    std::fprintf(stderr,
                 "usage: jetbolt-art [--scale N] [--art DIR] OUT.png SHEET [SHEET...]\n"
                 "       jetbolt-art --palette [--scale N] OUT.png\n");
    return 2;
}

// Enlarges by whole-number division, so every art pixel becomes a sharp square: at scale 4, output
// columns 0 to 3 read art column 0 and columns 4 to 7 read column 1. Scale must be at least 1,
// which main checks. On false, the callers print SDL's error text.
bool Save(const jb::PixelImage& img, int scale, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width * scale, img.height * scale, 32,
                                                    SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    auto* rows = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, because SDL may pad a row beyond its width times
        // four.
        auto* row = reinterpret_cast<Uint32*>(rows + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = img.at(x / scale, y / scale);
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void Blit(jb::PixelImage& dst, const jb::PixelImage& src, jb::AtlasRect r, int ox, int oy) {
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            jb::Pixel p = src.at(r.x + x, r.y + y);
            // The low byte is alpha. Fully transparent pixels are skipped so the backdrop shows
            // through; others replace what is there, without blending.
            if (p & 0xff) dst.set(ox + x, oy + y, p);
        }
}

// Each of the 16 columns takes 10 pixels, an 8-pixel swatch and a gap of 2, so the image is 162
// wide and 22 high. Base colours fill rows 2 to 9 and their shadows rows 12 to 19.
jb::PixelImage Palette() {
    static const char* kNames[] = {"ink",    "white", "grey",  "slate", "red",  "orange",
                                   "yellow", "lime",  "green", "teal",  "blue", "sky",
                                   "cyan",   "brown", "skin",  "purple"};
    constexpr int kSwatch = 8;
    jb::PixelImage img(static_cast<int>(std::size(kNames)) * (kSwatch + 2) + 2, 2 * kSwatch + 6);
    std::fill(img.pixels.begin(), img.pixels.end(), kBackdrop);
    for (size_t i = 0; i < std::size(kNames); ++i) {
        int x0 = 2 + static_cast<int>(i) * (kSwatch + 2);
        // Both lookups are dereferenced directly, so a name added to the list must be known to
        // both of them.
        jb::Pixel base = *jb::PaletteColor(kNames[i]);
        jb::Pixel dark = *jb::PaletteShadow(kNames[i]);
        for (int y = 0; y < kSwatch; ++y)
            for (int x = 0; x < kSwatch; ++x) {
                img.set(x0 + x, 2 + y, base);
                img.set(x0 + x, 4 + kSwatch + y, dark);
            }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 4;
    std::string artDir = "assets/art";
    bool palette = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails this test and ends in the branch that
        // rejects unknown options.
        if (a == "--scale" && i + 1 < argc)
            scale = std::atoi(argv[++i]);
        else if (a == "--art" && i + 1 < argc)
            artDir = argv[++i];
        else if (a == "--palette")
            palette = true;
        else if (a.rfind("--", 0) == 0)
            return Usage();
        else
            rest.push_back(a);
    }
    // Text that is not a number comes out of atoi as 0 and is refused here by the lower bound. The
    // palette needs just an output path, sheets need at least one name after it.
    if (scale < 1 || scale > 32 || rest.empty() || (!palette && rest.size() < 2)) return Usage();
    const std::string out = rest[0];
    if (palette) {
        if (!Save(Palette(), scale, out))
            return std::fprintf(stderr, "%s: %s\n", out.c_str(), SDL_GetError()), 1;
        return 0;
    }
    jb::SpriteAtlas atlas;
    std::string error;
    if (!atlas.BuildFromFolder(artDir, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<const jb::AtlasSheet*> sheets;
    // Height starts with the top gap and each row adds its own gap below; width follows the widest
    // row. Three frames 16 wide need 4 + 3 * 20 = 64 pixels.
    int width = 0, height = kGap;
    for (size_t i = 1; i < rest.size(); ++i) {
        const jb::AtlasSheet* s = atlas.Find(rest[i]);
        if (!s) {
            std::fprintf(stderr, "%s: no sheet \"%s\"\n", artDir.c_str(), rest[i].c_str());
            return 1;
        }
        sheets.push_back(s);
        int frames = static_cast<int>(s->frames.size());
        width = std::max(width, kGap + frames * (s->width + kGap));
        height += s->height + kGap;
    }
    jb::PixelImage img(width, height);
    std::fill(img.pixels.begin(), img.pixels.end(), kBackdrop);
    int y = kGap;
    for (const jb::AtlasSheet* s : sheets) {
        for (size_t f = 0; f < s->frames.size(); ++f)
            Blit(img, atlas.image(), s->frames[f], kGap + static_cast<int>(f) * (s->width + kGap),
                 y);
        y += s->height + kGap;
    }
    if (!Save(img, scale, out)) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}
