#pragma once
// A tile layer of a Tiled map: the grid of tile ids the renderer draws. Its
// solid tiles became box colliders on child objects when the map was read.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace jb {

class TileLayer : public Component {
public:
    int width = 0, height = 0;
    std::vector<int> tiles;  // row-major from the top row; 0 is empty
    std::string tileset;
    float tileSize = 1;  // world units per tile
    int order = 0;       // draw order among layers

    int TileAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        return i < tiles.size() ? tiles[i] : 0;
    }
};

}  // namespace jb
