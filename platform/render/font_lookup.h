#pragma once
// Fonts come from the system, found through fontconfig by family name, so the game
// opens on any distribution that packages the font.
#include <string>
#include <vector>

namespace jb {

// The game's text font, most wanted first, as fontconfig patterns ("Family:style"). The one
// place that says which font the game uses.
const std::vector<std::string>& GameFontNames();

// The file of the first pattern whose family fontconfig really has (not a fallback). Empty
// and a message naming the fonts and their Debian package when none is installed.
std::string FindFont(const std::vector<std::string>& patterns, std::string* error);
std::string FindGameFont(std::string* error);

}  // namespace jb
