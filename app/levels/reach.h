#pragma once
// Where the hero can get to in a map: the surfaces he can stand on (tile tops
// with headroom, moving platforms over their travel) joined by walking and by
// the measured moves of his envelope, searched breadth first.
#include <optional>
#include <string>
#include <vector>

#include "app/levels/bounds.h"
#include "app/levels/envelope.h"
#include "app/levels/level_map.h"

namespace jb::levels {

struct Surface {
    float y = 0, x0 = 0, x1 = 0;
    int group = -1;      // surfaces of one lift: riding it joins them
    std::string object;  // the moving platform or blinking block it belongs to
};

struct Node {
    int surface = 0, cell = 0;
    bool operator==(const Node& o) const { return surface == o.surface && cell == o.cell; }
};

// One step of a found way: walk to x on the current surface, or take a move.
struct Step {
    int move = -1;  // index in the envelope; -1 walking (or riding a lift)
    int dir = 1;
    float x = 0;           // walk target, or take-off x
    float y = 0;           // the feet's height where the step ends
    Node to;               // where the step ends
    int frames = 0;        // of a move, until it lands
    std::string lands;     // the moving platform or blinking block it lands on
    float x0 = 0, x1 = 0;  // the span of the surface it lands on
};

class WaySearch;

class ReachMap {
public:
    ReachMap(const LevelMap& map, std::vector<Surface> extra);

    const std::vector<Surface>& surfaces() const { return surfaces_; }
    std::optional<Node> NodeBelow(float x, float feetY) const;
    Vector2 NodeFeet(const Node& n) const;
    Box Standing(const Node& n, const Envelope& env) const;

    // Breadth first from `from` until a node or a move touches `goal`; the way
    // there, or nothing. Nodes and moves touching `blocked` are never used.
    std::optional<std::vector<Step>> Search(const std::vector<Node>& from, const Box& goal,
                                            const Envelope& env, const std::vector<Box>& blocked,
                                            const std::vector<Box>& hazards = {}) const;

private:
    friend class WaySearch;
    int CellCount(int s) const;
    int Index(const Node& n) const { return offset_[n.surface] + n.cell; }
    // Sweeps a move; the node it lands on, and whether it touched `goal` on the way.
    std::optional<Node> Sweep(const Envelope& env, const Move& m, int dir, Vector2 takeoff,
                              const Box& goal, const std::vector<Box>& blocked, bool& touched,
                              int& frames) const;

    const LevelMap& map_;
    std::vector<Surface> surfaces_;
    std::vector<int> offset_;
    int total_ = 0;
};

}  // namespace jb::levels
