#include "app/levels/reach.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace jb::levels {
namespace {
constexpr float kHeadroom = 1.95f;  // tiles above a surface the standing hero needs
}

ReachMap::ReachMap(const LevelMap& map, std::vector<Surface> extra) : map_(map) {
    // Tile tops with room above: runs along each row.
    const int need = static_cast<int>(std::ceil(kHeadroom));
    for (int row = 0; row < map.height; ++row) {
        int start = -1;
        for (int col = 0; col <= map.width; ++col) {
            bool ok = col < map.width && map.Solid(col, row);
            for (int k = 1; ok && k <= need; ++k) ok = row - k < 0 || !map.Solid(col, row - k);
            if (ok && start < 0) start = col;
            if (!ok && start >= 0) {
                float y = static_cast<float>(map.height - row);
                surfaces_.push_back({y, static_cast<float>(start), static_cast<float>(col), -1});
                start = -1;
            }
        }
    }
    for (Surface& s : extra) surfaces_.push_back(s);
    for (size_t s = 0; s < surfaces_.size(); ++s) {
        offset_.push_back(total_);
        total_ += CellCount(static_cast<int>(s));
    }
}

int ReachMap::CellCount(int s) const {
    const Surface& f = surfaces_[static_cast<size_t>(s)];
    return std::max(1, static_cast<int>(std::floor(f.x1 - f.x0)));
}

Vector2 ReachMap::NodeFeet(const Node& n) const {
    const Surface& f = surfaces_[static_cast<size_t>(n.surface)];
    float x = f.x0 + 0.5f + static_cast<float>(n.cell);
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
        if (x < f.x0 || x > f.x1 || f.y > feetY + 0.2f || f.y <= bestY) continue;
        int c = std::clamp(static_cast<int>(std::floor(x - f.x0)), 0,
                           CellCount(static_cast<int>(s)) - 1);
        best = Node{static_cast<int>(s), c};
        bestY = f.y;
    }
    return best;
}

std::optional<Node> ReachMap::Sweep(const Envelope& env, const Move& m, int dir, Vector2 takeoff,
                                    const Box& goal, const std::vector<Box>& blocked,
                                    bool& touched) const {
    touched = false;
    const float hw = env.halfWidth - 0.05f;
    float prevY = takeoff.y;
    for (const Vector2& d : m.path) {
        Vector2 p{takeoff.x + d.x * static_cast<float>(dir), takeoff.y + d.y};
        if (p.y < -1) return std::nullopt;  // into a pit
        Box body{p.x - hw, p.y + 0.1f, p.x + hw, p.y + env.height - 0.05f};
        for (const Box& b : blocked)
            if (body.Overlaps(b)) return std::nullopt;
        if (body.Overlaps(goal)) touched = true;
        if (p.y < prevY - 1e-4f) {
            // Coming down through a surface: he lands on the highest one crossed.
            int hit = -1;
            for (size_t s = 0; s < surfaces_.size(); ++s) {
                const Surface& f = surfaces_[s];
                if (f.y <= prevY + 1e-3f && f.y >= p.y - 1e-3f && p.x >= f.x0 && p.x <= f.x1 &&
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

std::optional<std::vector<Step>> ReachMap::Search(const std::vector<Node>& from, const Box& goal,
                                                  const Envelope& env,
                                                  const std::vector<Box>& blocked) const {
    struct Back {
        int prev = -2;  // -2 unseen, -1 a start
        Step step;
    };
    std::vector<Back> back(static_cast<size_t>(total_));
    std::deque<Node> queue;
    auto isBlocked = [&](const Node& n) {
        Box b = Standing(n, env);
        for (const Box& x : blocked)
            if (b.Overlaps(x)) return true;
        return false;
    };
    auto path = [&](int last, std::optional<Step> final) {
        std::vector<Step> out;
        if (final) out.push_back(*final);
        for (int i = last; back[static_cast<size_t>(i)].prev >= 0;
             i = back[static_cast<size_t>(i)].prev)
            out.push_back(back[static_cast<size_t>(i)].step);
        std::reverse(out.begin(), out.end());
        return out;
    };
    for (const Node& n : from) {
        if (isBlocked(n) || back[static_cast<size_t>(Index(n))].prev != -2) continue;
        back[static_cast<size_t>(Index(n))].prev = -1;
        queue.push_back(n);
    }
    auto visit = [&](const Node& from, const Node& to, const Step& s) {
        int i = Index(to);
        if (back[static_cast<size_t>(i)].prev != -2 || isBlocked(to)) return false;
        back[static_cast<size_t>(i)] = {Index(from), s};
        queue.push_back(to);
        return true;
    };
    while (!queue.empty()) {
        Node n = queue.front();
        queue.pop_front();
        if (Standing(n, env).Overlaps(goal)) return path(Index(n), std::nullopt);
        const Surface& f = surfaces_[static_cast<size_t>(n.surface)];
        Vector2 feet = NodeFeet(n);
        for (int dc : {-1, 1}) {
            Node to{n.surface, n.cell + dc};
            if (to.cell < 0 || to.cell >= CellCount(n.surface)) continue;
            visit(n, to, Step{-1, dc, NodeFeet(to).x, NodeFeet(to).y, to});
        }
        if (f.group >= 0)
            for (size_t s = 0; s < surfaces_.size(); ++s)
                if (surfaces_[s].group == f.group && static_cast<int>(s) != n.surface) {
                    Node to{static_cast<int>(s),
                            std::min(n.cell, CellCount(static_cast<int>(s)) - 1)};
                    visit(n, to, Step{-1, 0, NodeFeet(to).x, NodeFeet(to).y, to});
                }
        for (size_t mi = 0; mi < env.moves.size(); ++mi) {
            const Move& m = env.moves[mi];
            for (int dir : {-1, 1}) {
                Vector2 takeoff = feet;
                if (m.offEdge) {
                    int last = dir > 0 ? CellCount(n.surface) - 1 : 0;
                    if (n.cell != last) continue;
                    takeoff.x = dir > 0 ? f.x1 : f.x0;
                }
                bool touched = false;
                std::optional<Node> to = Sweep(env, m, dir, takeoff, goal, blocked, touched);
                Step s{static_cast<int>(mi), dir, takeoff.x, NodeFeet(to.value_or(n)).y,
                       to.value_or(n)};
                if (touched && to) return path(Index(n), s);
                if (to) visit(n, *to, s);
            }
        }
    }
    return std::nullopt;
}

}  // namespace jb::levels
