#pragma once
// The game's one palette: every generated pixel is one of these colours, so
// art from different files looks like one game.
#include <cstdint>
#include <optional>
#include <string_view>

namespace jb {

// 0xRRGGBBAA.
using Pixel = uint32_t;

inline constexpr Pixel kClearPixel = 0;
inline constexpr Pixel kInkPixel = 0x1a1c2cff;
inline constexpr Pixel kMagentaPixel = 0xff00ffff;

struct PaletteEntry {
    const char* name;
    Pixel base;
    Pixel shadow;
};

// "red" is the base, "red.dark" the shadow, "clear" erases; nullopt for anything else.
std::optional<Pixel> PaletteColor(std::string_view name);
// The shadow shade of a colour, given its base name; nullopt if not in the palette.
std::optional<Pixel> PaletteShadow(std::string_view baseName);

}  // namespace jb
