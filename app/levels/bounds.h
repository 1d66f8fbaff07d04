#pragma once
// World boxes of the colliders in an object's tree, for the level tools.
#include <optional>

namespace jb {
class GameObject;
}

namespace jb::levels {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct ColliderPick {
    bool solidOnly = false;  // no triggers
    bool liveOnly = false;   // only enabled colliders of active objects
};

// The box around every picked collider of `root` and its children; nothing when
// none is picked.
std::optional<Box> ColliderBounds(GameObject& root, ColliderPick pick);

}  // namespace jb::levels
