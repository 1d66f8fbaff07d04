#include "app/levels/boss_replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/levels/check.h"
#include "app/levels/level_map.h"
#include "app/levels/reach.h"
#include "app/levels/session.h"
#include "enemies/evil_movement_ai.h"
#include "enemies/projectile_load.h"
#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "pickups/bullets_drop.h"
#include "pickups/drop.h"
#include "pickups/energy_drink.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "run/levels.h"

namespace jb::levels {
namespace {

constexpr float kShotAboveFeet = 0.85f;  // the hero's standing fire point
constexpr float kShotSpeed = 20;

// A ledge or crate of a stage's scenery (the objects "Escenario1".."Escenario5").
bool SceneryPiece(const BoxCollider2D& box) {
    const GameObject& go = box.gameObject();
    const Transform* parent = go.transform().parent();
    return !box.isTrigger && go.tag() == "Ground" && parent &&
           parent->gameObject().name().rfind("Escenario", 0) == 0;
}

// The map's tiles with the ledges and crates of the stage in play stamped in as
// solid tiles, so the way search sees them (a ledge counts a whole tile thick).
LevelMap StageMap(const LevelMap& base, Engine& e) {
    LevelMap m = base;
    for (auto* box : e.FindObjectsOfType<BoxCollider2D>()) {
        GameObject& go = box->gameObject();
        if (!SceneryPiece(*box)) continue;
        auto b = Bounds(go, true);
        if (!b) continue;
        const int x0 = static_cast<int>(std::floor(b->x0 + 0.05f));
        const int x1 = static_cast<int>(std::ceil(b->x1 - 0.05f));
        const int y0 = static_cast<int>(std::floor(b->y0 + 0.05f));
        const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(b->y1 - 0.05f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (x >= 0 && x < m.width && y >= 0 && y < m.height)
                    m.solid[static_cast<size_t>((m.height - 1 - y) * m.width + x)] = 1;
    }
    return m;
}

std::vector<Box> Hazards(Engine& e) {
    std::vector<Box> out;
    for (GameObject* go : e.AllObjects()) {
        if (!go->activeInHierarchy() || !go->transform().parent()) continue;
        const std::string& n = go->name();
        for (const char* kind : {"spikes", "flames", "spike_trap", "hell_floor"})
            if (n.rfind(kind, 0) == 0)
                if (auto b = Bounds(*go)) out.push_back(*b);
    }
    return out;
}

class BossPlayer {
public:
    BossPlayer(Session& s, Driver& d, const LevelMap& map, const Envelope& env)
        : s_(s), d_(d), map_(map), env_(env) {}

    EvilMovementAI* evil() { return s_.engine().FindObjectOfType<EvilMovementAI>(); }
    int bullets() { return s_.controller() ? s_.controller()->currentBullets : 0; }

    // Goes to `goal` along a way the search finds; false when there is none.
    bool GoTo(const Box& goal, const std::string& name, std::string* why) {
        LevelMap stage = StageMap(map_, s_.engine());
        if (std::getenv("JB_LEVELS_DEBUG"))
            for (int r = 14; r < stage.height; ++r) {
                std::string line;
                for (int c = 0; c < stage.width; ++c) line += stage.Solid(c, r) ? '#' : '.';
                std::fprintf(stderr, "%2d %s\n", stage.height - 1 - r, line.c_str());
            }
        ReachMap reach(stage, {});
        auto at = reach.NodeBelow(d_.Feet().x, d_.Feet().y);
        if (!at) {
            if (why) *why = "the hero stands on nothing at " + At(d_.Feet());
            return false;
        }
        auto steps = reach.Search({*at}, goal, env_, {}, Hazards(s_.engine()));
        if (!steps) {
            if (why) *why = "no way from " + At(d_.Feet()) + " to " + name;
            return false;
        }
        return FollowWay(d_, env_, *steps, name, index_, why);
    }

    // On a ledge level with the chaser: turn to it, shoot when it bobs into the
    // line of fire, hop over its shots. Returns when it is knocked out, the
    // ammunition is gone, the hero has left the ledge, or after `frames`.
    bool Fight(int frames) {
        const float ledge = d_.Feet().y;
        int sinceShot = 99;
        for (int k = 0; k < frames; ++k) {
            EvilMovementAI* ev = evil();
            if (!ev || ev->isKnockedOut || bullets() <= 0) return true;
            if (d_.Grounded() && std::fabs(d_.Feet().y - ledge) > 0.3f) return true;
            Vector3 e = ev->gameObject().transform().position();
            const float dx = e.x - d_.Feet().x;
            const bool right = s_.motor()->m_FacingRight;
            if ((dx > 0) != right && d_.Grounded() && std::fabs(dx) > 1) {
                d_.Axis(dx > 0 ? 1 : -1);  // one frame turns him
            } else {
                d_.Axis(0);
                const float line = d_.Feet().y + kShotAboveFeet;
                // Where it will be when the shot gets there.
                auto* erb = ev->gameObject().GetComponent<Rigidbody2D>();
                const float ey = e.y + (erb ? erb->velocity().y : 0) * std::fabs(dx) / kShotSpeed;
                if (Dodge()) {
                    d_.Give("tap", "Jump");
                } else if (sinceShot > 20 && d_.Grounded() && std::fabs(line - ey) < 0.5f &&
                           std::fabs(dx) < 13) {
                    d_.Give("tap", "Shoot");
                    sinceShot = 0;
                    ++shots;
                }
            }
            ++sinceShot;
            if (!d_.Frame()) return false;
        }
        return true;
    }

    // A shot of the chaser's that will reach him within a quarter second.
    bool Dodge() {
        if (!d_.HopReady() || !d_.Grounded()) return false;
        const Vector2 f = d_.Feet();
        for (auto* p : s_.engine().FindObjectsOfType<Projectile_load>()) {
            auto* rb = p->gameObject().GetComponent<Rigidbody2D>();
            if (!rb || !p->go) continue;
            Vector3 q = p->gameObject().transform().position();
            Vector2 v = rb->velocity();
            if (std::fabs(v.x) < 0.5f) continue;
            const float t = (f.x - q.x) / v.x;
            if (t < 0 || t > 0.3f) continue;
            const float y = q.y + v.y * t;
            if (y > f.y - 0.2f && y < f.y + 2.2f) return true;
        }
        return false;
    }

    Session& s_;
    Driver& d_;
    const LevelMap& map_;
    const Envelope& env_;
    int index_ = 0;
    int shots = 0;
};

// Where a pickup can be taken: its box, grown by what the hero reaches.
Box Around(GameObject& go) {
    Vector3 p = go.transform().position();
    return {p.x - 0.6f, p.y - 0.8f, p.x + 0.6f, p.y + 0.6f};
}

// The nearest of the placed pickups of one kind that have come to rest low enough to reach;
// a rained one that has landed is gone in seconds, often before he gets there.
template <class T>
GameObject* Nearest(Engine& e, Vector2 from) {
    GameObject* best = nullptr;
    float bestD = 1e9f;
    for (auto* c : e.FindObjectsOfType<T>()) {
        if (c->bossLevel) continue;
        Vector3 q = c->gameObject().transform().position();
        auto* rb = c->gameObject().template GetComponent<Rigidbody2D>();
        if (q.y > 8 || (rb && std::fabs(rb->velocity().y) > 0.1f)) continue;
        const float dist = std::fabs(q.x - from.x) + std::fabs(q.y - from.y);
        if (dist < bestD) bestD = dist, best = &c->gameObject();
    }
    return best;
}

// The ledges level with the chaser's flight, as standing boxes, nearest first.
std::vector<Box> FiringSpots(Engine& e, Vector2 from) {
    std::vector<Box> out;
    for (auto* box : e.FindObjectsOfType<BoxCollider2D>()) {
        GameObject& go = box->gameObject();
        if (!SceneryPiece(*box)) continue;
        auto b = Bounds(go, true);
        if (!b || b->y1 < 5.9f || b->y1 > 7.1f || b->x1 - b->x0 < 2) continue;
        out.push_back({b->x0 + 0.6f, b->y1, b->x1 - 0.6f, b->y1 + 1});
    }
    std::sort(out.begin(), out.end(), [&](const Box& a, const Box& b) {
        auto d = [&](const Box& x) { return std::fabs((x.x0 + x.x1) / 2 - from.x); };
        return d(a) < d(b);
    });
    return out;
}

// How a round of the boss player went.
enum class Round { kOn, kMissed, kDied };

// Knocked out: stand in the stage marker until it takes him to the next stage.
Round TakeMarker(BossPlayer& p, GameObject& marker, std::string& why) {
    auto box = Bounds(marker);
    if (!box) {
        why = "no stage marker";
        return Round::kDied;
    }
    if (!p.GoTo(*box, "the stage marker", &why)) return Round::kMissed;
    p.d_.Axis(0);
    for (int k = 0; k < 60 * 3 && marker.activeInHierarchy(); ++k)
        if (!p.d_.Frame()) {
            why = "the hero died in the marker";
            return Round::kDied;
        }
    return Round::kOn;
}

// A drink when energy is low, ammunition when short; kOn when he went for one.
std::optional<Round> Restock(BossPlayer& p, std::string& why) {
    Engine& e = p.s_.engine();
    Driver& d = p.d_;
    if (PlayerMovement* pm = p.s_.controller(); pm && pm->currentHealth < pm->maxHealth * 6 / 10) {
        GameObject* drink = Nearest<EnergyDrink>(e, d.Feet());
        if (drink && p.GoTo(Around(*drink), "a drink", &why)) return Round::kOn;
    }
    if (p.bullets() >= 3) return std::nullopt;
    GameObject* ammo = Nearest<bulletsDrop>(e, d.Feet());
    if (ammo && p.GoTo(Around(*ammo), ammo->name(), &why)) return Round::kOn;
    if (p.bullets() != 0) return std::nullopt;
    // Screws raise the score, and the score brings ammunition.
    GameObject* screw = Nearest<drop>(e, d.Feet());
    if (screw && p.GoTo(Around(*screw), "a screw", &why)) return Round::kOn;
    d.Axis(0);
    for (int k = 0; k < 20; ++k)
        if (!d.Frame()) {
            why = "the hero died waiting for ammunition";
            return Round::kDied;
        }
    return Round::kOn;
}

// To the nearest ledge level with the chaser that has a way, and fight from it.
Round FightFromLedge(BossPlayer& p, std::string& why) {
    Driver& d = p.d_;
    for (const Box& spot : FiringSpots(p.s_.engine(), d.Feet())) {
        const bool there = d.Feet().x >= spot.x0 && d.Feet().x <= spot.x1 &&
                           std::fabs(d.Feet().y - spot.y0) < 0.2f;
        if (!there && !p.GoTo(spot, "a ledge level with the chaser", &why)) continue;
        if (!p.Fight(60 * 8)) {
            why = "the hero died fighting";
            return Round::kDied;
        }
        return Round::kOn;
    }
    return Round::kMissed;
}

void DebugRound(Session& s, BossPlayer& p, EvilMovementAI& ev) {
    if (!std::getenv("JB_LEVELS_DEBUG")) return;
    if (ev.isKnockedOut)
        std::fprintf(stderr, "stage %d knocked out at frame %lld after %d shots, energy %d\n",
                     Levels::level, s.frame(), p.shots, p.d_.health);
    if (s.frame() % 30 == 0) {
        Vector3 e = ev.gameObject().transform().position();
        std::fprintf(stderr, "frame %lld at %s energy %d ammo %d chaser %s\n", s.frame(),
                     At(p.d_.Feet()).c_str(), p.d_.health, p.bullets(),
                     At(Vector2{e.x, e.y}).c_str());
    }
}

}  // namespace

bool DriveBoss(const std::filesystem::path& assets, const std::filesystem::path& map,
               int playerLevel, int stage, std::vector<ScriptLine>& out, std::string* error) {
    // Hops only: a way of runs and hops is followed to the tile.
    Envelopes envelopes(assets, true);
    const Envelope* env = envelopes.Get(playerLevel, error);
    if (!env) return false;
    LevelMap lm;
    if (!ReadLevelMap(map, lm, error)) return false;
    Session s(assets, playerLevel);
    s.feetBelowOrigin = env->feetBelowOrigin;
    if (!s.Load({-1, std::filesystem::absolute(map).generic_string()}, error)) return false;
    Driver d(s, out);
    BossPlayer p(s, d, lm, *env);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = lm.file + ": stage " + std::to_string(Levels::level) + ": " + why +
                     " (frame " + std::to_string(s.frame()) + ", energy " +
                     std::to_string(d.health) + ")";
        return false;
    };
    for (int i = 0; i < 40; ++i) d.Frame();
    const long long limit = 60LL * 60 * 10;
    int misses = 0;
    while (Levels::level < stage) {
        if (s.frame() > limit) return fail("no stage-up within ten minutes");
        // Every round plays at least a frame, so a goal already reached moves on.
        if (!d.Frame()) return fail("the hero died");
        if (!s.hero() || !s.hero()->activeInHierarchy()) return fail("the hero died");
        EvilMovementAI* ev = p.evil();
        if (!ev) return fail("no chaser");
        std::string why;
        DebugRound(s, p, *ev);
        GameObject* marker = ev->checkPoint.get();
        if (ev->isKnockedOut && marker && marker->activeInHierarchy()) {
            Round r = TakeMarker(p, *marker, why);
            if (r == Round::kDied || (r == Round::kMissed && ++misses > 40)) return fail(why);
            continue;
        }
        if (std::optional<Round> r = Restock(p, why)) {
            if (*r == Round::kDied) return fail(why);
            continue;
        }
        Round r = FightFromLedge(p, why);
        if (r == Round::kDied) return fail(why);
        // A way can go wrong (a pickup underfoot, a hit mid-hop): plan again from
        // where he is, a few times.
        if (r == Round::kMissed && ++misses > 40)
            return fail("too many ways went wrong, the last: " + why);
    }
    d.Axis(0);
    for (int i = 0; i < 60; ++i) d.Frame();
    out.push_back({s.frame(), "dump"});
    return true;
}

}  // namespace jb::levels
