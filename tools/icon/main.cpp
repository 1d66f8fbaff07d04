// jetbolt-icon ART_DIR OUT_DIR NAME SIZE...: writes OUT_DIR/SIZExSIZE/apps/NAME.png for each
// size, drawn from the game's art. Run by the build for the installed icons.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/art/game_icon.h"

// Reads the art folder once, then draws, checks and writes one icon per size argument in the order
// given. The first failure ends the run, and icons written before it stay on disk. Bad arguments
// return 2, and art or write failures return 1.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: jetbolt-icon ART_DIR OUT_DIR NAME SIZE...\n";
        return 2;
    }
    std::vector<jb::SheetDesc> sheets;
    std::string error;
    if (!jb::LoadArtFolder(argv[1], sheets, &error)) {
        std::cerr << "jetbolt-icon: " << error << '\n';
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        long long size = 0;
        // Sizes are parsed inside the loop, so a bad one is noticed after the icons before it have
        // been written.
        if (!jb::ParseWhole(argv[i], 8, 1024, &size)) {
            std::cerr << "jetbolt-icon: " << argv[i] << ": not a size from 8 to 1024\n";
            return 2;
        }
        bool ok = false;
        jb::PixelImage icon = jb::MakeGameIcon(sheets, static_cast<int>(size), &ok);
        if (!ok) {
            std::cerr << "jetbolt-icon: " << argv[1] << ": no hero/fly or hero/idle sheet\n";
            return 1;
        }
        std::string s = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[2]) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        std::filesystem::path file = dir / (std::string(argv[3]) + ".png");
        // The surface borrows the icon's pixels instead of copying them, so icon must outlive it,
        // and freeing the surface leaves them alone. The row length is given in bytes, four per
        // pixel.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                               icon.width * 4, SDL_PIXELFORMAT_RGBA8888);
        if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
            std::cerr << "jetbolt-icon: cannot write " << file << ": " << SDL_GetError() << '\n';
            return 1;
        }
        SDL_FreeSurface(surface);
    }
    return 0;
}
