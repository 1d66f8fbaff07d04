#pragma once
// Every map as Tiled draws it: tmxrasterizer (Debian package "tiled") renders
// the map's tile layers, and each cell must show exactly its tile of the
// tileset picture (and an empty cell nothing), so a missing picture (Tiled's
// red placeholder) or one out of step with the map's tile ids is caught.
#include <filesystem>
#include <string>

namespace jb::levels {

// False with "map: reason" (tmxrasterizer missing or failing, or the cell that is wrong).
bool CheckTiledRender(const std::filesystem::path& map, const std::filesystem::path& workDir,
                      std::string* error);

}  // namespace jb::levels
