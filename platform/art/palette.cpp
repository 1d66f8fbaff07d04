/*
 * Looks colour names up in a fixed table that pairs each base shade with its shadow. PaletteColor
 * resolves "clear" first, then a ".dark" suffix, then a plain name; PaletteShadow takes the base
 * name alone. Both scan the table through Find, which matches case exactly.
 */
#include "platform/art/palette.h"

#include <array>

namespace jb {
namespace {

constexpr std::array<PaletteEntry, 17> kPalette = {{
    {"ink", 0x1a1c2cff, 0x0d0e16ff},
    {"white", 0xf4f4f4ff, 0xc2c3c7ff},
    {"grey", 0x94b0c2ff, 0x566c86ff},
    {"slate", 0x333c57ff, 0x1f2440ff},
    {"red", 0xd04648ff, 0x8a2a3aff},
    {"orange", 0xef7d57ff, 0xb5523bff},
    {"yellow", 0xffcd75ff, 0xd9a040ff},
    {"lime", 0xa7f070ff, 0x6cb845ff},
    {"green", 0x38b764ff, 0x257155ff},
    {"teal", 0x257179ff, 0x1a4e55ff},
    {"blue", 0x3b5dc9ff, 0x29366fff},
    {"sky", 0x41a6f6ff, 0x2f7fc0ff},
    {"cyan", 0x73eff7ff, 0x45b8c9ff},
    {"brown", 0x8f563bff, 0x5e3a2aff},
    {"skin", 0xf0b88cff, 0xc98a62ff},
    {"purple", 0x7e3f9aff, 0x4f2666ff},
    {"magenta", kMagentaPixel, 0xb000b0ff},
}};

const PaletteEntry* Find(std::string_view name) {
    for (const PaletteEntry& e : kPalette)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

std::optional<Pixel> PaletteColor(std::string_view name) {
    if (name == "clear") return kClearPixel;
    constexpr std::string_view kDark = ".dark";
    // "red.dark" is cut to "red" and yields 0x8a2a3aff. The strict size test keeps a bare ".dark"
    // from becoming an empty name, and "clear.dark" gives nullopt because "clear" is not in the
    // table.
    if (name.size() > kDark.size() && name.substr(name.size() - kDark.size()) == kDark) {
        if (const PaletteEntry* e = Find(name.substr(0, name.size() - kDark.size())))
            return e->shadow;
        return std::nullopt;
    }
    if (const PaletteEntry* e = Find(name)) return e->base;
    return std::nullopt;
}

std::optional<Pixel> PaletteShadow(std::string_view baseName) {
    if (const PaletteEntry* e = Find(baseName)) return e->shadow;
    return std::nullopt;
}

}  // namespace jb
