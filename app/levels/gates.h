#pragma once
// Gates held shut until a door switch fires: where each stands shut, how far it
// falls once released, and the zone the hero touches to fire its switch. The
// way search sees a gate as solid tiles, where it stands or where it comes to rest.
#include <string>
#include <vector>

#include "app/levels/level_map.h"
#include "app/levels/reach.h"
#include "platform/core/engine.h"

namespace jb::levels {

struct Gate {
    std::string name;  // the gate's object
    std::string zone;  // the touch zone that fires its switch
    Box zoneBox;
    int col0 = 0, col1 = 0;  // the tile columns it fills, [col0, col1)
    int y0 = 0, y1 = 0;      // the tile rows (from the bottom) it fills shut, [y0, y1)
    int drop = 0;            // tiles it falls once released
};

// The gates whose switch a touch zone fires ("openDoor").
std::vector<Gate> FindGates(Engine& e, const LevelMap& map);

// The map with every gate stamped in: shut where it stands, open where it rests.
LevelMap WithGates(const LevelMap& map, const std::vector<Gate>& gates,
                   const std::vector<bool>& open);

}  // namespace jb::levels
