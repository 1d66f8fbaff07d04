#include "app/levels/check.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "app/levels/session.h"
#include "hero/player_movement.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/scene/tile_layer.h"
#include "props/door.h"
#include "props/platform_movement.h"
#include "props/switch_on_off.h"
#include "run/check_point.h"
#include "run/checkpoint.h"
#include "run/manager.h"
#include "run/marcadores_arcade.h"

namespace jb::levels {
namespace {

std::string Fmt(float v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << v;
    return o.str();
}

// The world box of every collider in an object's tree (triggers too).

GameObject* RootNamed(Engine& e, const std::string& name) {
    for (GameObject* go : e.AllObjects())
        if (go->name() == name && !go->transform().parent()) return go;
    return nullptr;
}

// Moving floors and blinking blocks the hero can stand on.
std::vector<Surface> MovingSurfaces(Engine& e) {
    std::vector<Surface> out;
    int group = 0;
    for (auto* p : e.FindObjectsOfType<PlatformMovement>(true)) {
        auto b = Bounds(p->gameObject(), true);
        if (!b) continue;
        float h = p->amplitud / 2;
        const std::string name = p->gameObject().name();
        if (p->isHorizontal) {
            out.push_back({b->y1, b->x0 - h, b->x1 + h, -1, name});
        } else {
            for (float dy = -h; dy <= h + 1e-3f; dy += 0.5f)
                out.push_back({b->y1 + dy, b->x0, b->x1, group, name});
            ++group;
        }
    }
    for (auto* s : e.FindObjectsOfType<SwitchOnOff>(true))
        if (GameObject* go = s->go.get())
            if (auto b = Bounds(*go, true))
                out.push_back({b->y1, b->x0, b->x1, -1, s->gameObject().name()});
    return out;
}

}  // namespace

std::optional<Box> Bounds(GameObject& root, bool solidOnly) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    bool any = false;
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        for (const auto& c : go.components()) {
            auto* col = dynamic_cast<Collider2D*>(c.get());
            if (!col || (solidOnly && col->isTrigger)) continue;
            for (const Collider2D::LocalShape& sh : col->Shapes()) {
                std::vector<Vector2> pts = sh.points;
                if (sh.kind == Collider2D::LocalShape::Circle)
                    pts = {sh.center + Vector2{-sh.radius, -sh.radius},
                           sh.center + Vector2{sh.radius, sh.radius}};
                for (Vector2 p : pts) {
                    Vector3 w = go.transform().TransformPoint({p.x, p.y, 0});
                    b.x0 = std::min(b.x0, w.x), b.x1 = std::max(b.x1, w.x);
                    b.y0 = std::min(b.y0, w.y), b.y1 = std::max(b.y1, w.y);
                    any = true;
                }
            }
        }
        for (Transform* ch : go.transform().children()) visit(ch->gameObject());
    };
    visit(root);
    if (!any) return std::nullopt;
    return b;
}

const Envelope* Envelopes::Get(int level, std::string* error) {
    auto it = cache_.find(level);
    if (it != cache_.end()) return &it->second;
    Envelope env;
    if (!MeasureEnvelope(assets_, level, env, error)) return nullptr;
    if (groundMoves_)
        std::erase_if(env.moves, [](const Move& m) {
            for (const MoveInput& in : m.inputs)
                if (in.command == "pointer-down" || in.arg == "Push") return true;
            return false;
        });
    return &cache_.emplace(level, std::move(env)).first->second;
}

LevelReport ValidateLevel(const std::filesystem::path& assets, const std::filesystem::path& file,
                          Envelopes& envelopes) {
    LevelReport r;
    r.map = file.filename().string();
    auto fail = [&](const std::string& what) { r.errors.push_back(r.map + ": " + what); };
    LevelMap map;
    std::string error;
    if (!ReadLevelMap(file, map, &error)) {
        r.errors.push_back(error);
        return r;
    }
    if (map.tilesetImage.empty() || !std::filesystem::exists(file.parent_path() / map.tilesetImage))
        fail("tileset image \"" + map.tilesetImage + "\" not found beside the map");
    for (const MapObject& o : map.objects)
        for (const auto& [field, id] : o.refs)
            if (!map.ById(id))
                fail(o.name + ": " + field + " refers to object " + std::to_string(id) +
                     ", which the map does not have");
    r.playerLevel = map.IntProp("playerLevel", 0);
    r.levelCharged = map.IntProp("levelCharged", 0);
    if (r.playerLevel < 1 || r.playerLevel > 9) {
        fail("map property \"playerLevel\" (1 to 9) is missing");
        r.playerLevel = 1;
    }

    Session s(assets, r.playerLevel);
    std::filesystem::path rel = std::filesystem::absolute(file);
    if (!s.Load({-1, rel.generic_string()}, &error)) {
        fail(error);
        return r;
    }
    Engine& e = s.engine();
    auto heroes = e.FindObjectsOfType<PlayerMovement>(true);
    auto managers = e.FindObjectsOfType<manager>(true);
    if (heroes.size() != 1 || !s.hero())
        fail(std::to_string(heroes.size()) + " heroes (exactly one, named \"Player\")");
    if (managers.size() != 1) fail(std::to_string(managers.size()) + " run managers (exactly one)");
    if (!r.errors.empty()) return r;

    // Nothing inside solid ground: every part with a body or a look, where it starts.
    for (const MapObject& o : map.objects) {
        GameObject* root = RootNamed(e, o.name);
        if (!root || root->GetComponent<TileLayer>() || root->GetComponentByTypeName("DeadZone"))
            continue;
        std::function<void(GameObject&)> visit = [&](GameObject& go) {
            if (go.GetComponent<Collider2D>() || go.GetComponent<SpriteRenderer>()) {
                Vector3 p = go.transform().position();
                if (p.x >= 0 && p.x < static_cast<float>(map.width) && map.SolidAt(p.x, p.y)) {
                    std::string part = &go == root ? "" : " (its part " + go.name() + ")";
                    fail(o.name + " (" + o.prefab + ")" + part + " at (" + Fmt(p.x) + ", " +
                         Fmt(p.y) + ") is inside solid ground");
                    return;
                }
            }
            for (Transform* ch : go.transform().children()) visit(ch->gameObject());
        };
        visit(*root);
    }

    // The goals, in order.
    auto boxOf = [&](Component* c) {
        auto b = Bounds(c->gameObject());
        Vector3 p = c->gameObject().transform().position();
        return b.value_or(Box{p.x - 0.5f, p.y - 0.5f, p.x + 0.5f, p.y + 0.5f});
    };
    auto Pos = [](Component* c) {
        Vector3 p = c->gameObject().transform().position();
        return Vector2{p.x, p.y};
    };
    std::vector<Goal> goals;
    Box cp4{};
    bool platform = false;
    auto checkpoints = e.FindObjectsOfType<Checkpoint>(true);
    auto doors = e.FindObjectsOfType<Door>(true);
    if (!checkpoints.empty() || !doors.empty()) {
        platform = true;
        std::sort(checkpoints.begin(), checkpoints.end(),
                  [](auto* a, auto* b) { return a->number < b->number; });
        for (int n = 1; n <= 4; ++n) {
            int count = static_cast<int>(std::count_if(checkpoints.begin(), checkpoints.end(),
                                                       [&](auto* c) { return c->number == n; }));
            if (count != 1)
                fail(std::to_string(count) + " checkpoints numbered " + std::to_string(n));
        }
        if (checkpoints.size() != 4) fail(std::to_string(checkpoints.size()) + " checkpoints (4)");
        if (doors.size() != 1) fail(std::to_string(doors.size()) + " exit doors (one)");
        if (!r.errors.empty()) return r;
        static const int kTutorial[] = {0, 3, 5, 6, 6};
        for (auto* c : checkpoints)
            goals.push_back({c->gameObject().name(), boxOf(c), Pos(c),
                             c->isTutorial ? kTutorial[c->number] : 0});
        cp4 = goals.back().box;
        goals.push_back({doors[0]->gameObject().name(), boxOf(doors[0]), Pos(doors[0]), 0});
    } else {
        for (auto* m : e.FindObjectsOfType<MarcadoresArcade>(true))
            if (m->finish) goals.push_back({m->gameObject().name(), boxOf(m), Pos(m), 0});
        for (auto* m : e.FindObjectsOfType<checkPoint>(true)) {
            goals.push_back({m->gameObject().name(), boxOf(m), Pos(m), 0});
            r.stageMarker = true;
        }
        if (goals.size() != 1) {
            fail(
                "no goal: a platform level has checkpoints and a door, the arcade run one "
                "finishing marker, the boss level one stage marker");
            return r;
        }
    }

    ReachMap reach(map, MovingSurfaces(e));
    // Barrels stand in the way: the hero hops over them (or shoots them).
    std::vector<Box> obstacles;
    for (const MapObject& o : map.objects)
        if (o.prefab == "enemies/barrel")
            if (GameObject* go = RootNamed(e, o.name))
                if (auto b = Bounds(*go, true)) obstacles.push_back(*b);
    // The way avoids standing in fire and on spikes where it can.
    std::vector<Box> hazards;
    for (const MapObject& o : map.objects)
        if (o.prefab == "enemies/spikes" || o.prefab == "enemies/hell_floor" ||
            o.prefab == "enemies/hell_floor_moving" || o.prefab == "enemies/flames" ||
            o.prefab == "enemies/spike_trap")
            if (GameObject* go = RootNamed(e, o.name))
                if (auto b = Bounds(*go)) hazards.push_back(*b);
    Vector2 start = s.Feet();
    std::optional<Node> at = reach.NodeBelow(start.x, start.y);
    if (!at) {
        fail("Player at (" + Fmt(start.x) + ", " + Fmt(start.y) + ") stands on nothing");
        return r;
    }
    int level = r.playerLevel;
    std::vector<Node> from = {*at};
    std::string previous = "the start";
    for (const Goal& g : goals) {
        const Envelope* env = envelopes.Get(level, &error);
        if (!env) {
            fail(error);
            return r;
        }
        auto steps = reach.Search(from, g.box, *env, obstacles, hazards);
        if (!steps) {
            fail(g.object + " at (" + Fmt(g.at.x) + ", " + Fmt(g.at.y) + ") is unreachable from " +
                 previous + " with player level " + std::to_string(level));
            return r;
        }
        r.stages.push_back({g, level, *steps});
        if (!steps->empty()) from = {steps->back().to};
        previous = g.object;
        if (g.levelAfter) level = g.levelAfter;
    }
    if (platform) {
        // The door must lie behind checkpoint 4: no way round it.
        const Envelope* env = envelopes.Get(std::max(level, r.playerLevel), &error);
        std::vector<Box> gate = obstacles;
        gate.push_back(cp4);
        if (env && reach.Search({*at}, goals.back().box, *env, gate))
            fail(goals.back().object + " can be reached without passing " +
                 goals[goals.size() - 2].object);
    }
    if (r.ok()) {
        size_t moves = 0;
        for (const Stage& st : r.stages) moves += st.steps.size();
        r.summary = r.map + ": ok, player level " + std::to_string(r.playerLevel) + ", " +
                    (platform ? "checkpoints 1-4 and " : "") + goals.back().object +
                    " reachable (" + std::to_string(moves) + " steps)";
    }
    return r;
}

}  // namespace jb::levels
