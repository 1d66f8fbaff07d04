#include "app/levels/check.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>

#include "app/levels/gates.h"
#include "app/levels/session.h"
#include "hero/player_movement.h"
#include "pickups/rained_pickup.h"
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
    return ColliderBounds(root, {solidOnly, false});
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

namespace {

// A failure line names the map first.
void Fail(LevelReport& r, const std::string& what) {
    r.errors.push_back(r.map + ": " + what);
}

// The tileset picture, object references and the stated player level.
void CheckMapData(const std::filesystem::path& file, const LevelMap& map, LevelReport& r) {
    if (map.tilesetImage.empty() || !std::filesystem::exists(file.parent_path() / map.tilesetImage))
        Fail(r, "tileset image \"" + map.tilesetImage + "\" not found beside the map");
    for (const MapObject& o : map.objects)
        for (const auto& [field, id] : o.refs)
            if (!map.ById(id))
                Fail(r, o.name + ": " + field + " refers to object " + std::to_string(id) +
                            ", which the map does not have");
    r.playerLevel = map.IntProp("playerLevel", 0);
    r.levelCharged = map.IntProp("levelCharged", 0);
    if (r.playerLevel < 1 || r.playerLevel > 9) {
        Fail(r, "map property \"playerLevel\" (1 to 9) is missing");
        r.playerLevel = 1;
    }
}

// Every theme's tileset has its ground tiles at the same places: the surface (plain, or with
// a pit's edge on its left or right) and the fill under it.
constexpr int kSurfaceTiles[] = {1, 3, 4};
constexpr int kFillTile = 2;

bool IsGround(int id) {
    return id == kFillTile || std::find(std::begin(kSurfaceTiles), std::end(kSurfaceTiles), id) !=
                                  std::end(kSurfaceTiles);
}

// The ground's faces read right: a surface tile has no ground on it (one under more ground is
// buried, a stripe inside the dirt; a block may stand on it), and a fill tile has something
// on it (a bare one shows a flat top without its lip).
void CheckTileFaces(const LevelMap& map, LevelReport& r) {
    for (const std::vector<int>& ids : map.groundLayers)
        for (int row = 1; row < map.height; ++row)
            for (int col = 0; col < map.width; ++col) {
                const int id = ids[static_cast<size_t>(row * map.width + col)];
                const int above = ids[static_cast<size_t>((row - 1) * map.width + col)];
                const std::string at =
                    "tile (" + std::to_string(col) + ", " + std::to_string(row) + ")";
                if (IsGround(id) && id != kFillTile && IsGround(above))
                    Fail(r, at + " is a surface tile buried under ground");
                if (id == kFillTile && !map.Solid(col, row - 1))
                    Fail(r, at + " is a fill tile with nothing on it");
            }
}

void CheckCast(Session& s, LevelReport& r) {
    Engine& e = s.engine();
    auto heroes = e.FindObjectsOfType<PlayerMovement>(true);
    auto managers = e.FindObjectsOfType<manager>(true);
    if (heroes.size() != 1 || !s.hero())
        Fail(r, std::to_string(heroes.size()) + " heroes (exactly one, named \"Player\")");
    if (managers.size() != 1)
        Fail(r, std::to_string(managers.size()) + " run managers (exactly one)");
}

// Nothing inside solid ground: every part with a body or a look, where it starts.
void CheckNothingInGround(Engine& e, const LevelMap& map, LevelReport& r) {
    for (const MapObject& o : map.objects) {
        GameObject* root = RootNamed(e, o.name);
        if (!root || root->GetComponent<TileLayer>() || root->GetComponentByTypeName("DeadZone"))
            continue;
        std::function<void(GameObject&)> visit = [&](GameObject& go) {
            if (go.GetComponent<Collider2D>() || go.GetComponent<SpriteRenderer>()) {
                Vector3 p = go.transform().position();
                if (p.x >= 0 && p.x < static_cast<float>(map.width) && map.SolidAt(p.x, p.y)) {
                    std::string part = &go == root ? "" : " (its part " + go.name() + ")";
                    Fail(r, o.name + " (" + o.prefab + ")" + part + " at (" + Fmt(p.x) + ", " +
                                Fmt(p.y) + ") is inside solid ground");
                    return;
                }
            }
            for (Transform* ch : go.transform().children()) visit(ch->gameObject());
        };
        visit(*root);
    }
}

// A placed pickup must stay until it is taken: with a rained copy's lifetime it goes
// after a few seconds, long before the hero comes by. Rained copies come from prefabs,
// never from the map, so this holds on maps with a rain too.
void CheckPlacedPickupsStay(Engine& e, const LevelMap& map, LevelReport& r) {
    for (const MapObject& o : map.objects) {
        GameObject* root = RootNamed(e, o.name);
        auto* pickup = root ? root->GetComponent<RainedPickup>() : nullptr;
        if (!pickup || !pickup->bossLevel) continue;
        Vector3 p = root->transform().position();
        Fail(r, o.name + " (" + o.prefab + ") at (" + Fmt(p.x) + ", " + Fmt(p.y) + ") is gone " +
                    Fmt(pickup->startTimeDrop) + " s after the start (set " + pickup->typeName() +
                    ".bossLevel false)");
    }
}

Goal GoalOf(Component* c, int levelAfter = 0) {
    GameObject& go = c->gameObject();
    Vector3 p = go.transform().position();
    Box box = Bounds(go).value_or(Box{p.x - 0.5f, p.y - 0.5f, p.x + 0.5f, p.y + 0.5f});
    return {go.name(), box, Vector2{p.x, p.y}, levelAfter};
}

// A platform level's goals: checkpoints 1 to 4, once each, then the one door.
bool PlatformGoals(Engine& e, LevelReport& r, std::vector<Goal>& goals) {
    auto checkpoints = e.FindObjectsOfType<Checkpoint>(true);
    auto doors = e.FindObjectsOfType<Door>(true);
    std::sort(checkpoints.begin(), checkpoints.end(),
              [](auto* a, auto* b) { return a->number < b->number; });
    for (int n = 1; n <= 4; ++n) {
        int count = static_cast<int>(std::count_if(checkpoints.begin(), checkpoints.end(),
                                                   [&](auto* c) { return c->number == n; }));
        if (count != 1)
            Fail(r, std::to_string(count) + " checkpoints numbered " + std::to_string(n));
    }
    if (checkpoints.size() != 4) Fail(r, std::to_string(checkpoints.size()) + " checkpoints (4)");
    if (doors.size() != 1) Fail(r, std::to_string(doors.size()) + " exit doors (one)");
    if (!r.errors.empty()) return false;
    // The player level each training checkpoint grants.
    static const int kTutorial[] = {0, 3, 5, 6, 6};
    for (auto* c : checkpoints)
        goals.push_back(GoalOf(c, c->isTutorial ? kTutorial[c->number] : 0));
    goals.push_back(GoalOf(doors[0]));
    return true;
}

// The arcade run's finishing marker, or the boss level's stage marker.
bool RunGoal(Engine& e, LevelReport& r, std::vector<Goal>& goals) {
    for (auto* m : e.FindObjectsOfType<MarcadoresArcade>(true))
        if (m->finish) goals.push_back(GoalOf(m));
    for (auto* m : e.FindObjectsOfType<checkPoint>(true)) {
        goals.push_back(GoalOf(m));
        r.stageMarker = true;
    }
    if (goals.size() == 1) return true;
    Fail(r,
         "no goal: a platform level has checkpoints and a door, the arcade run one "
         "finishing marker, the boss level one stage marker");
    return false;
}

// The solid boxes of the map objects made from any of `prefabs`.
std::vector<Box> BoxesOf(Engine& e, const LevelMap& map, std::initializer_list<const char*> prefabs,
                         bool solidOnly) {
    std::vector<Box> out;
    for (const MapObject& o : map.objects)
        if (std::find(prefabs.begin(), prefabs.end(), o.prefab) != prefabs.end())
            if (GameObject* go = RootNamed(e, o.name))
                if (auto b = Bounds(*go, solidOnly)) out.push_back(*b);
    return out;
}

// The way search over the map as its gates stand: shut until the hero has
// touched the zone of a gate's switch on his way, open from then on.
class Ways {
public:
    Ways(const LevelMap& map, Engine& e, Envelopes& envelopes)
        : envelopes(envelopes),
          base_(map),
          moving_(MovingSurfaces(e)),
          gates_(FindGates(e, map)),
          open_(gates_.size(), false) {
        Rebuild();
    }
    ReachMap& reach() { return *reach_; }
    const std::vector<Gate>& gates() const { return gates_; }
    bool IsOpen(size_t i) const { return open_[i]; }
    // Opens a gate; `from` (nodes of the search before) become nodes of the new one.
    void Open(size_t i, std::vector<Node>& from) {
        std::vector<Vector2> feet;
        for (const Node& n : from) feet.push_back(reach_->NodeFeet(n));
        open_[i] = true;
        Rebuild();
        from.clear();
        for (Vector2 f : feet)
            if (auto n = reach_->NodeBelow(f.x, f.y)) from.push_back(*n);
    }
    // Every gate open: the most ways there are.
    std::unique_ptr<ReachMap> AllOpen(LevelMap& keep) const {
        keep = WithGates(base_, gates_, std::vector<bool>(gates_.size(), true));
        return std::make_unique<ReachMap>(keep, moving_);
    }

    Envelopes& envelopes;
    std::vector<Box> obstacles, hazards;

private:
    void Rebuild() {
        map_ = WithGates(base_, gates_, open_);
        reach_ = std::make_unique<ReachMap>(map_, moving_);
    }
    const LevelMap& base_;
    std::vector<Surface> moving_;
    std::vector<Gate> gates_;
    std::vector<bool> open_;
    LevelMap map_;
    std::unique_ptr<ReachMap> reach_;
};

constexpr int kGateSettle = 60;  // frames a released gate takes to come to rest

// No way to the goal: a shut gate may stand in it. Go to the zone of a gate's
// switch (a stage of its own), and on from there with the gate open.
bool OpenAGate(Ways& w, const Envelope& env, std::vector<Node>& from, int level, LevelReport& r) {
    for (size_t i = 0; i < w.gates().size(); ++i) {
        if (w.IsOpen(i)) continue;
        const Gate& g = w.gates()[i];
        auto steps = w.reach().Search(from, g.zoneBox, env, w.obstacles, w.hazards);
        if (!steps) continue;
        const Vector2 at{(g.zoneBox.x0 + g.zoneBox.x1) / 2, (g.zoneBox.y0 + g.zoneBox.y1) / 2};
        r.stages.push_back({{g.zone, g.zoneBox, at, 0}, level, *steps, kGateSettle});
        if (!steps->empty()) from = {steps->back().to};
        w.Open(i, from);
        return !from.empty();
    }
    return false;
}

// Each goal in turn from the start; the player level after the last goal.
bool WalkGoals(Ways& w, Node start, const std::vector<Goal>& goals, LevelReport& r, int& level) {
    level = r.playerLevel;
    std::vector<Node> from = {start};
    std::string previous = "the start", error;
    for (const Goal& g : goals) {
        const Envelope* env = w.envelopes.Get(level, &error);
        if (!env) {
            Fail(r, error);
            return false;
        }
        auto steps = w.reach().Search(from, g.box, *env, w.obstacles, w.hazards);
        while (!steps && OpenAGate(w, *env, from, level, r)) {
            previous = r.stages.back().goal.object;
            steps = w.reach().Search(from, g.box, *env, w.obstacles, w.hazards);
        }
        if (!steps) {
            Fail(r, g.object + " at (" + Fmt(g.at.x) + ", " + Fmt(g.at.y) +
                        ") is unreachable from " + previous + " with player level " +
                        std::to_string(level));
            return false;
        }
        r.stages.push_back({g, level, *steps});
        if (!steps->empty()) from = {steps->back().to};
        previous = g.object;
        if (g.levelAfter) level = g.levelAfter;
    }
    return true;
}

// The door must lie behind checkpoint 4: no way round it, even with every gate open.
void CheckDoorBehindGate(Ways& w, Vector2 start, const std::vector<Goal>& goals, int level,
                         LevelReport& r) {
    std::string error;
    const Envelope* env = w.envelopes.Get(std::max(level, r.playerLevel), &error);
    std::vector<Box> gate = w.obstacles;
    gate.push_back(goals[goals.size() - 2].box);
    LevelMap open;
    std::unique_ptr<ReachMap> reach = w.AllOpen(open);
    auto at = reach->NodeBelow(start.x, start.y);
    if (env && at && reach->Search({*at}, goals.back().box, *env, gate))
        Fail(r, goals.back().object + " can be reached without passing " +
                    goals[goals.size() - 2].object);
}

}  // namespace

LevelReport ValidateLevel(const std::filesystem::path& assets, const std::filesystem::path& file,
                          Envelopes& envelopes) {
    LevelReport r;
    r.map = file.filename().string();
    LevelMap map;
    std::string error;
    if (!ReadLevelMap(file, map, &error)) {
        r.errors.push_back(error);
        return r;
    }
    CheckMapData(file, map, r);
    CheckTileFaces(map, r);
    Session s(assets, r.playerLevel);
    if (!s.Load({-1, std::filesystem::absolute(file).generic_string()}, &error)) {
        Fail(r, error);
        return r;
    }
    Engine& e = s.engine();
    CheckCast(s, r);
    if (!r.errors.empty()) return r;
    CheckNothingInGround(e, map, r);
    CheckPlacedPickupsStay(e, map, r);

    std::vector<Goal> goals;
    const bool platform =
        !e.FindObjectsOfType<Checkpoint>(true).empty() || !e.FindObjectsOfType<Door>(true).empty();
    if (!(platform ? PlatformGoals(e, r, goals) : RunGoal(e, r, goals))) return r;

    // Barrels stand in the way: the hero hops over them (or shoots them). The way
    // avoids standing in fire and on spikes where it can.
    Ways w(map, e, envelopes);
    w.obstacles = BoxesOf(e, map, {"enemies/barrel"}, true);
    w.hazards = BoxesOf(e, map,
                        {"enemies/spikes", "enemies/hell_floor", "enemies/hell_floor_moving",
                         "enemies/flames", "enemies/spike_trap"},
                        false);
    Vector2 feet = s.Feet();
    std::optional<Node> start = w.reach().NodeBelow(feet.x, feet.y);
    if (!start) {
        Fail(r, "Player at (" + Fmt(feet.x) + ", " + Fmt(feet.y) + ") stands on nothing");
        return r;
    }
    int level = r.playerLevel;
    if (!WalkGoals(w, *start, goals, r, level)) return r;
    if (platform) CheckDoorBehindGate(w, feet, goals, level, r);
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
