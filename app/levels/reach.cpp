/*
 * Plans a way across a map by cutting its standing places into cells about a tile wide and joining
 * them, cheapest first, by walking, riding lifts and replaying measured moves. The ReachMap
 * constructor fixes the surfaces and their offsets, and node numbers rest on both. Search builds a
 * short-lived WaySearch, which pops the cheapest node, tests it against the goal and offers its
 * neighbours to Visit, where costs and back links change once the starts are set. Moves first pass
 * through Sweep, which flies the recorded path against tiles, surfaces and blocked boxes.
 */
#include "app/levels/reach.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace jb::levels {
namespace {
// Rounded up to whole tiles where it is used, so a surface needs two open tiles above it.
constexpr float kHeadroom = 1.95f;  // tiles above a surface the standing hero needs
// Landings count only this far in from a surface's ends, so a slightly late
// take-off still lands there.
constexpr float kFooting = 0.3f;
constexpr float kLate = 0.25f;  // a take-off this much later must land on the same surface
constexpr float kRunUp = 2.3f;  // the driver backs up 1.6 (and slides on) before a running move
// Only the ratios matter: a hazard outweighs 33 moves (396), so the search lands in one only when
// the way round costs over 400 more.
constexpr int kWalkCost = 1, kLiftCost = 4, kMoveCost = 12, kHazardCost = 400;
}  // namespace

ReachMap::ReachMap(const LevelMap& map, std::vector<Surface> extra) : map_(map) {
    // Tile tops with room above: runs along each row.
    const int need = static_cast<int>(std::ceil(kHeadroom));
    for (int row = 0; row < map.height; ++row) {
        int start = -1;
        // Runs one column past the map so that a run reaching the right edge is still closed and
        // stored.
        for (int col = 0; col <= map.width; ++col) {
            bool ok = col < map.width && map.Solid(col, row);
            for (int k = 1; ok && k <= need; ++k) ok = row - k < 0 || !map.Solid(col, row - k);
            if (ok && start < 0) start = col;
            if (!ok && start >= 0) {
                // Rows count down from the top while y counts up: with height 20, row 17 has its
                // top at y = 3.
                float y = static_cast<float>(map.height - row);
                surfaces_.push_back(
                    {y, static_cast<float>(start), static_cast<float>(col), -1, ""});
                start = -1;
            }
        }
    }
    for (Surface& s : extra) surfaces_.push_back(s);
    for (size_t s = 0; s < surfaces_.size(); ++s) {
        // Each offset is the number of cells in the surfaces before it, so adding or reordering
        // surfaces after this loop would make the node numbers wrong.
        offset_.push_back(total_);
        total_ += CellCount(static_cast<int>(s));
    }
}

int ReachMap::CellCount(int s) const {
    const Surface& f = surfaces_[static_cast<size_t>(s)];
    // A surface narrower than one tile still gets a cell; a 2.6 wide one gets two, and its last
    // 0.6 has no cell of its own.
    return std::max(1, static_cast<int>(std::floor(f.x1 - f.x0)));
}

Vector2 ReachMap::NodeFeet(const Node& n) const {
    const Surface& f = surfaces_[static_cast<size_t>(n.surface)];
    float x = f.x0 + 0.5f + static_cast<float>(n.cell);
    // A lone cell stands in the middle, since half a tile from the left could be at or past the
    // end of a narrow surface.
    if (CellCount(n.surface) == 1) x = (f.x0 + f.x1) / 2;
    return {x, f.y};
}

Box ReachMap::Standing(const Node& n, const Envelope& env) const {
    Vector2 p = NodeFeet(n);
    return {p.x - env.halfWidth, p.y, p.x + env.halfWidth, p.y + env.height};
}

std::optional<Node> ReachMap::NodeBelow(float x, float feetY) const {
    std::optional<Node> best;
    float bestY = -1e9f;
    for (size_t s = 0; s < surfaces_.size(); ++s) {
        const Surface& f = surfaces_[s];
        // Feet may be up to 0.2 below a surface and still count as on it; among the surfaces that
        // qualify the highest wins, and the first found on a tie.
        if (x < f.x0 || x > f.x1 || f.y > feetY + 0.2f || f.y <= bestY) continue;
        int c = std::clamp(static_cast<int>(std::floor(x - f.x0)), 0,
                           CellCount(static_cast<int>(s)) - 1);
        best = Node{static_cast<int>(s), c};
        bestY = f.y;
    }
    return best;
}

// Flies one recorded path from the take-off and returns the node it lands on, or nothing if it
// hits a blocked box, a wall or the pit, or runs out of frames in the air. The touched flag can be
// set even when nothing is returned, so callers must check the landing as well.
std::optional<Node> ReachMap::Sweep(const Envelope& env, const Move& m, int dir, Vector2 takeoff,
                                    const Box& goal, const std::vector<Box>& blocked, bool& touched,
                                    int& frames) const {
    touched = false;
    frames = 0;
    // The body is a little smaller than the hero on each side, so brushing a wall, floor or
    // ceiling does not end the flight.
    const float hw = env.halfWidth - 0.05f;
    float prevY = takeoff.y;
    for (const Vector2& d : m.path) {
        ++frames;
        Vector2 p{takeoff.x + d.x * static_cast<float>(dir), takeoff.y + d.y};
        if (p.y < -1) return std::nullopt;  // into a pit
        Box body{p.x - hw, p.y + 0.1f, p.x + hw, p.y + env.height - 0.05f};
        for (const Box& b : blocked)
            if (body.Overlaps(b)) return std::nullopt;
        if (body.Overlaps(goal)) touched = true;
        // Landing has to be tested before the tiles: falling from 3.1 to 2.8 through a floor at 3
        // puts the body's bottom at 2.9, inside the floor tile, which would otherwise read as a
        // wall.
        if (p.y < prevY - 1e-4f) {
            // Coming down through a surface: he lands on the highest one crossed.
            int hit = -1;
            for (size_t s = 0; s < surfaces_.size(); ++s) {
                const Surface& f = surfaces_[s];
                // The footing margin also stops a run off a ledge from landing at once on the
                // surface it leaves, because that take-off is at the very end.
                if (f.y <= prevY + 1e-3f && f.y >= p.y - 1e-3f && p.x >= f.x0 + kFooting &&
                    p.x <= f.x1 - kFooting &&
                    (hit < 0 || f.y > surfaces_[static_cast<size_t>(hit)].y))
                    hit = static_cast<int>(s);
            }
            if (hit >= 0) {
                const Surface& f = surfaces_[static_cast<size_t>(hit)];
                int c = std::clamp(static_cast<int>(std::floor(p.x - f.x0)), 0, CellCount(hit) - 1);
                return Node{hit, c};
            }
        }
        for (int col = static_cast<int>(std::floor(body.x0));
             col <= static_cast<int>(std::floor(body.x1)); ++col)
            for (int y = static_cast<int>(std::floor(body.y0));
                 y <= static_cast<int>(std::floor(body.y1)); ++y)
                if (map_.Solid(col, map_.height - 1 - y)) return std::nullopt;  // a wall or ceiling
        prevY = p.y;
    }
    return std::nullopt;
}

// One search: the cheapest way to each node, breadth first by cost.
class WaySearch {
public:
    WaySearch(const ReachMap& map, const Box& goal, const Envelope& env,
              const std::vector<Box>& blocked, const std::vector<Box>& hazards)
        : r_(map),
          goal_(goal),
          env_(env),
          blocked_(blocked),
          hazards_(hazards),
          back_(static_cast<size_t>(map.total_)),
          cost_(static_cast<size_t>(map.total_), 1 << 30),
          nodes_(static_cast<size_t>(map.total_)),
          done_(static_cast<size_t>(map.total_), 0) {
        for (size_t s = 0; s < r_.surfaces_.size(); ++s)
            for (int c = 0; c < r_.CellCount(static_cast<int>(s)); ++c)
                nodes_[At(r_.Index({static_cast<int>(s), c}))] = {static_cast<int>(s), c};
    }

    std::optional<std::vector<Step>> Run(const std::vector<Node>& from) {
        for (const Node& n : from) {
            // With no starts, or all of them blocked, the queue stays empty and the result is no
            // way.
            if (IsBlocked(n)) continue;
            back_[At(r_.Index(n))].prev = -1;
            cost_[At(r_.Index(n))] = 0;
            queue_.push({0, r_.Index(n)});
        }
        while (!queue_.empty()) {
            auto [c0, ni] = queue_.top();
            queue_.pop();
            // A node is queued again whenever a cheaper way to it turns up; the dearer entries
            // left behind are dropped here.
            if (done_[At(ni)]) continue;
            done_[At(ni)] = 1;
            here_ = c0;
            Node n = nodes_[At(ni)];
            if (r_.Standing(n, env_).Overlaps(goal_)) return Path(r_.Index(n), std::nullopt);
            Walk(n);
            RideLift(n);
            // A move that touches the goal ends the search at once, ahead of cheaper nodes still
            // queued.
            if (auto way = TryMoves(n)) return way;
        }
        return std::nullopt;
    }

private:
    struct Back {
        int prev = -2;  // -2 unseen, -1 a start
        Step step;
    };
    using Item = std::pair<int, int>;  // cost, node index

    static size_t At(int i) { return static_cast<size_t>(i); }

    bool IsBlocked(const Node& n) const {
        Box b = r_.Standing(n, env_);
        for (const Box& x : blocked_)
            if (b.Overlaps(x)) return true;
        return false;
    }

    std::vector<Step> Path(int last, std::optional<Step> final) const {
        std::vector<Step> out;
        if (final) out.push_back(*final);
        // Stops at a start, whose prev is -1; the steps come out last first, hence the reverse.
        for (int i = last; back_[At(i)].prev >= 0; i = back_[At(i)].prev)
            out.push_back(back_[At(i)].step);
        std::reverse(out.begin(), out.end());
        return out;
    }

    // Charges hazards per box overlapped when standing at the target; flying through one costs
    // nothing. A start has cost 0, so it is never given a back link and Path is sure to end there.
    void Visit(const Node& from, const Node& to, const Step& s, int c) {
        int i = r_.Index(to);
        Box at = r_.Standing(to, env_);
        for (const Box& h : hazards_)
            if (at.Overlaps(h)) c += kHazardCost;
        if (here_ + c >= cost_[At(i)] || IsBlocked(to)) return;
        cost_[At(i)] = here_ + c;
        back_[At(i)] = {r_.Index(from), s};
        queue_.push({here_ + c, i});
    }

    void Walk(const Node& n) {
        for (int dc : {-1, 1}) {
            Node to{n.surface, n.cell + dc};
            if (to.cell < 0 || to.cell >= r_.CellCount(n.surface)) continue;
            Vector2 p = r_.NodeFeet(to);
            // Move index -1 marks a step that replays no measured move; a lift ride uses it too,
            // with direction 0.
            Visit(n, to, Step{-1, dc, p.x, p.y, to, 0, "", 0, 0}, kWalkCost);
        }
    }

    // Riding a lift joins the heights of its travel.
    void RideLift(const Node& n) {
        const Surface& f = r_.surfaces_[At(n.surface)];
        if (f.group < 0) return;
        for (size_t s = 0; s < r_.surfaces_.size(); ++s)
            if (r_.surfaces_[s].group == f.group && static_cast<int>(s) != n.surface) {
                Node to{static_cast<int>(s),
                        std::min(n.cell, r_.CellCount(static_cast<int>(s)) - 1)};
                // The cell is clamped because surfaces of one group may differ in width.
                Vector2 p = r_.NodeFeet(to);
                Visit(n, to, Step{-1, 0, p.x, p.y, to, 0, "", 0, 0}, kLiftCost);
            }
    }

    // Every move from the node, both ways; the way when one touches the goal.
    std::optional<std::vector<Step>> TryMoves(const Node& n) {
        for (size_t mi = 0; mi < env_.moves.size(); ++mi)
            for (int pass = 0; pass < 6; ++pass)
                if (auto way = TryMove(n, mi, pass)) return way;
        return std::nullopt;
    }

    // Where a move may take off from the node, if it may.
    std::optional<Vector2> TakeOff(const Node& n, const Move& m, int dir, float shift) const {
        const Surface& f = r_.surfaces_[At(n.surface)];
        Vector2 takeoff = r_.NodeFeet(n);
        takeoff.x += shift;
        // An edge move takes off from the surface's end whatever the shift, so the shifted passes
        // would only repeat it.
        if (m.offEdge && shift != 0) return std::nullopt;
        // Not on the very ends: lining up there could step him off.
        if (!m.offEdge && (takeoff.x < f.x0 + 0.45f || takeoff.x > f.x1 - 0.45f))
            return std::nullopt;
        if (m.offEdge) {
            int last = dir > 0 ? r_.CellCount(n.surface) - 1 : 0;
            if (n.cell != last) return std::nullopt;
            takeoff.x = dir > 0 ? f.x1 : f.x0;
        }
        if (!m.running) return takeoff;
        // A running move needs room behind it on the same surface for the run-up.
        if ((dir > 0 ? takeoff.x - f.x0 : f.x1 - takeoff.x) < kRunUp) return std::nullopt;
        const float back = takeoff.x - kRunUp * static_cast<float>(dir);
        Box runup{std::min(back, takeoff.x) - env_.halfWidth, takeoff.y + 0.1f,
                  std::max(back, takeoff.x) + env_.halfWidth, takeoff.y + env_.height};
        for (const Box& b : blocked_)
            if (runup.Overlaps(b)) return std::nullopt;
        return takeoff;
    }

    std::optional<std::vector<Step>> TryMove(const Node& n, size_t mi, int pass) {
        const Move& m = env_.moves[mi];
        // Passes 0 to 5 pair left and right with shifts of -1/3, 0 and 1/3: pass 3 is to the right
        // from the centre.
        const int dir = pass % 2 ? 1 : -1;
        // Take-offs at the cell's centre and a third to either side.
        const float shift = static_cast<float>(pass / 2 - 1) / 3.f;
        std::optional<Vector2> takeoff = TakeOff(n, m, dir, shift);
        if (!takeoff) return std::nullopt;
        bool touched = false, lateTouched = false;
        int frames = 0, lateFrames = 0;
        std::optional<Node> to = r_.Sweep(env_, m, dir, *takeoff, goal_, blocked_, touched, frames);
        if (to && !m.offEdge) {
            // Robust to a late take-off: the same surface from a little further on.
            // Long moves drift more: the margin grows with their length.
            const float margin = kLate + 0.004f * static_cast<float>(frames);
            Vector2 late{takeoff->x + margin * static_cast<float>(dir), takeoff->y};
            auto again = r_.Sweep(env_, m, dir, late, goal_, blocked_, lateTouched, lateFrames);
            if (!again || again->surface != to->surface) to.reset();
        }
        // Built before the landing is checked, so value_or stands in for a missing one. The x is
        // where to take off, the y is the height landed at.
        Step s{static_cast<int>(mi),
               dir,
               takeoff->x,
               r_.NodeFeet(to.value_or(n)).y,
               to.value_or(n),
               frames,
               "",
               0,
               0};
        if (!to) return std::nullopt;
        const Surface& t = r_.surfaces_[At(to->surface)];
        s.lands = t.object;
        s.x0 = t.x0, s.x1 = t.x1;
        // This last step skips Visit, so a hazard at its landing is not charged.
        if (touched) return Path(r_.Index(n), s);
        Visit(n, *to, s, kMoveCost);
        return std::nullopt;
    }

    // These references are not copies, so the search must not outlive its arguments; Search builds
    // and runs it in one expression.
    const ReachMap& r_;
    const Box& goal_;
    const Envelope& env_;
    const std::vector<Box>& blocked_;
    const std::vector<Box>& hazards_;
    std::vector<Back> back_;
    std::vector<int> cost_;
    std::vector<Node> nodes_;
    std::vector<char> done_;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue_;
    int here_ = 0;
};

std::optional<std::vector<Step>> ReachMap::Search(const std::vector<Node>& from, const Box& goal,
                                                  const Envelope& env,
                                                  const std::vector<Box>& blocked,
                                                  const std::vector<Box>& hazards) const {
    return WaySearch(*this, goal, env, blocked, hazards).Run(from);
}

}  // namespace jb::levels
