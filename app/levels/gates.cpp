/*
 * Finds doors that touch zones open through a switch, works out the tiles each fills and how far
 * it falls, and stamps them into a copy of the map. The drop is measured against the tile grid
 * alone, so other gates do not hold a falling one up. WithGates pairs gates with open flags by
 * index, so both must keep the same order.
 */
#include "app/levels/gates.h"

#include <cmath>

#include "app/levels/check.h"
#include "platform/physics/rigidbody2d.h"
#include "props/my_switch.h"
#include "props/touch_trigger.h"

namespace jb::levels {
namespace {

// Flips y, counted from the bottom, into a row from the top. Below the map counts as filled, which
// stops a falling gate at y 0.
bool Empty(const LevelMap& map, int col, int y) {
    return y >= 0 && !map.Solid(col, map.height - 1 - y);
}

}  // namespace

std::vector<Gate> FindGates(Engine& e, const LevelMap& map) {
    std::vector<Gate> out;
    for (auto* t : e.FindObjectsOfType<TouchTrigger>(true)) {
        GameObject* target = t->target.get();
        auto* sw = target ? target->GetComponent<mySwitch>() : nullptr;
        Rigidbody2D* door = sw ? sw->door.get() : nullptr;
        if (!door || t->method != "openDoor") continue;
        auto shut = Bounds(door->gameObject(), true);
        auto zone = Bounds(t->gameObject());
        if (!shut || !zone) continue;
        Gate g{door->gameObject().name(), t->gameObject().name(), *zone};
        // The 0.05 inset absorbs small overlaps: a door from 3.97 to 5.03 fills column 4 only.
        g.col0 = static_cast<int>(std::floor(shut->x0 + 0.05f));
        g.col1 = static_cast<int>(std::ceil(shut->x1 - 0.05f));
        g.y0 = static_cast<int>(std::floor(shut->y0 + 0.05f));
        g.y1 = std::max(g.y0 + 1, static_cast<int>(std::ceil(shut->y1 - 0.05f)));
        // Released, it falls until a tile under it holds it.
        while (true) {
            bool free = true;
            for (int c = g.col0; c < g.col1; ++c) free = free && Empty(map, c, g.y0 - g.drop - 1);
            if (!free) break;
            ++g.drop;
        }
        out.push_back(g);
    }
    return out;
}

LevelMap WithGates(const LevelMap& map, const std::vector<Gate>& gates,
                   const std::vector<bool>& open) {
    LevelMap m = map;
    for (size_t i = 0; i < gates.size(); ++i) {
        const Gate& g = gates[i];
        // An open gate at y0 5 with a drop of 3 is stamped from row 2.
        const int down = open[i] ? g.drop : 0;
        for (int y = g.y0 - down; y < g.y1 - down; ++y)
            for (int c = g.col0; c < g.col1; ++c)
                if (c >= 0 && c < m.width && y >= 0 && y < m.height)
                    m.solid[static_cast<size_t>((m.height - 1 - y) * m.width + c)] = 1;
    }
    return m;
}

}  // namespace jb::levels
