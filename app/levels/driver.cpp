#include "app/levels/driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "props/platform_movement.h"
#include "props/switch_on_off.h"

namespace jb::levels {
namespace {
// Where a moving platform's top, or a blinking block, will be `frames` from now.
struct Mover {
    PlatformMovement* lift = nullptr;
    SwitchOnOff* blink = nullptr;
    float top = 0, x0 = 0, x1 = 0;  // now
    bool On(int frames) const {
        if (!blink) return true;
        bool on = blink->isActive;
        float t = blink->time, left = static_cast<float>(frames) / 60.f;
        while (left > t) {
            left -= t;
            on = !on;
            t = on ? blink->activeTime : blink->startTime;
        }
        return on && t - left > 0.5f;
    }
    float Top(int frames) const {
        if (!lift) return top;
        Rigidbody2D* rb = lift->gameObject().GetComponent<Rigidbody2D>();
        float y = lift->gameObject().transform().position().y, v = rb ? rb->velocity().y : 0;
        const float off = top - y, h = lift->amplitud / 2;
        for (int k = 0; k < frames; ++k) {
            if (y <= lift->originY - h)
                v = lift->velocidad;
            else if (y >= lift->originY + h)
                v = -lift->velocidad;
            y += v / 60.f;
        }
        return y + off;
    }
};

std::optional<Mover> FindMover(Engine& e, const std::string& name) {
    GameObject* go = e.FindIncludingInactive(name);
    if (!go) return std::nullopt;
    Mover m;
    m.lift = go->GetComponent<PlatformMovement>();
    m.blink = go->GetComponent<SwitchOnOff>();
    GameObject* body = m.blink && m.blink->go.get() ? m.blink->go.get() : go;
    auto* box = body->GetComponent<BoxCollider2D>();
    if (!box) return std::nullopt;
    Vector3 c = body->transform().TransformPoint({box->offset.x, box->offset.y, 0});
    m.top = c.y + box->size.y / 2;
    m.x0 = c.x - box->size.x / 2;
    m.x1 = c.x + box->size.x / 2;
    return m;
}

// Would the move, taken from `from` now, come down on the mover?
bool LandsOn(const Move& move, int dir, Vector2 from, const Mover& m, int delay) {
    float prev = from.y;
    for (size_t k = 0; k < move.path.size(); ++k) {
        Vector2 p{from.x + move.path[k].x * static_cast<float>(dir), from.y + move.path[k].y};
        const int t = delay + static_cast<int>(k) + 1;
        float top = m.Top(t);
        if (p.y < prev && prev >= top - 0.05f && p.y <= top + 0.05f)
            return p.x > m.x0 + 0.25f && p.x < m.x1 - 0.25f && m.On(t);
        if (p.y < top - 1) return false;
        prev = p.y;
    }
    return false;
}

}  // namespace

std::string At(Vector2 p) {
    return "(" + std::to_string(std::lround(p.x * 10) / 10.0).substr(0, 6) + ", " +
           std::to_string(std::lround(p.y * 10) / 10.0).substr(0, 6) + ")";
}

void Driver::Give(const std::string& command, const std::string& arg) {
    if (command == "axis") {
        if (arg == axis_) return;
        axis_ = arg;
    }
    s_.Apply(command, arg);
    out_.push_back({s_.frame() + 1, command + (command == "axis" ? " Horizontal " : " ") + arg});
}

void Driver::Axis(int dir) {
    Give("axis", dir > 0 ? "1" : dir < 0 ? "-1" : "0");
}

bool Driver::Grounded() {
    return s_.motor() && s_.motor()->m_Grounded && std::fabs(s_.body()->velocity().y) < 2.5f;
}

float Driver::Vx() {
    return s_.body() ? s_.body()->velocity().x : 0;
}

// The buttons are back in their on-ground state.
bool Driver::HopReady() {
    PlayerMovement* pm = s_.controller();
    if (!pm || !pm->myButtonMiniJump) return false;
    return pm->myButtonMiniJump->interactable && !pm->takeOff &&
           pm->crono - pm->time_prevMiniJump > 0.35f;
}

bool Driver::Frame() {
    if (s_.controller()) {
        health = s_.controller()->currentHealth;
        last = s_.Feet();
    }
    s_.Frame();
    return s_.hero() && s_.hero()->activeInHierarchy();
}

bool FollowWay(Driver& d, const Envelope& env_, const std::vector<Step>& steps,
               const std::string& goal, int& index, std::string* why) {
    Session& s = d.session();
    const Envelope* env = &env_;
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    for (size_t si = 0; si < steps.size(); ++si) {
        const Step& st = steps[si];
        const bool lastStep = si + 1 == steps.size();
        ++index;
        const std::string where = "step " + std::to_string(index) + " towards " + goal;
        long long guard = s.frame() + 60 * 30;
        if (std::getenv("JB_LEVELS_DEBUG"))
            std::fprintf(stderr,
                         "%s: move %d dir %d x %.2f y %.2f lands '%s' feet %.2f,%.2f frame %lld\n",
                         where.c_str(), st.move, st.dir, st.x, st.y, st.lands.c_str(), d.Feet().x,
                         d.Feet().y, s.frame());
        if (st.move < 0) {
            if (st.dir == 0) {  // ride the lift to the height of the next step
                d.Axis(0);
                while (std::fabs(d.Feet().y - st.y) > 0.25f) {
                    if (!d.Frame()) return fail("the hero died on " + where);
                    if (s.frame() > guard) return fail("the lift never got there on " + where);
                }
                continue;
            }
            // Walking: only the last of a run of walks matters.
            if (!lastStep) {
                const Step& next = *(&st + 1);
                if (next.move < 0 && next.dir == st.dir) continue;
                // A running move the same way: its run-up carries him there at speed.
                if (next.move >= 0 && env->moves[static_cast<size_t>(next.move)].running &&
                    next.dir == st.dir && next.lands.empty())
                    continue;
            }
            while (std::fabs(d.Feet().x - st.x) > 0.2f) {
                d.Axis(d.Feet().x < st.x ? 1 : -1);
                if (!d.Frame()) return fail("the hero died on " + where);
                if (s.frame() > guard) return fail("walking got stuck on " + where);
            }
            continue;
        }
        const Move& m = env->moves[static_cast<size_t>(st.move)];
        const int dir = st.dir;
        bool hops = false;
        for (const MoveInput& in : m.inputs) hops |= in.frame == 0 && in.arg == "Jump";
        if (hops && !d.HopReady()) {
            d.Axis(0);
            while (!d.HopReady() || !d.Grounded()) {
                if (!d.Frame()) return fail("the hero died waiting to hop on " + where);
                if (s.frame() > guard) return fail("no hop offered on " + where);
            }
        }
        auto behind = [&] { return (d.Feet().x - st.x) * static_cast<float>(dir); };
        if (!m.running) {
            // Walk near, let him stop, then nudge a frame at a time: anywhere from the
            // take-off point to a little past it lands the same.
            auto placed = [&] { return behind() >= -0.02f && behind() <= 0.22f; };
            int nudge = 0;
            while (!placed() || std::fabs(d.Vx()) > 0.05f || !d.Grounded()) {
                float dx = st.x + 0.1f * static_cast<float>(dir) - d.Feet().x;
                if (std::fabs(dx) > 0.6f)
                    d.Axis(dx > 0 ? 1 : -1);
                else if (std::fabs(d.Vx()) > 0.05f || placed() || nudge > 0)
                    d.Axis(0), nudge = std::max(0, nudge - 1);
                else
                    d.Axis(dx > 0 ? 1 : -1), nudge = 6;
                if (!d.Frame()) return fail("the hero died lining up " + where);
                if (s.frame() > guard)
                    return fail("lining up got stuck on " + where + " at " + At(d.Feet()) +
                                " for x " + std::to_string(st.x) + ", speed " +
                                std::to_string(d.Vx()) + (d.Grounded() ? "" : ", in the air"));
            }
        }
        auto onLift = [&]() -> std::optional<Mover> {
            for (auto* p : s.engine().FindObjectsOfType<PlatformMovement>())
                if (auto under = FindMover(s.engine(), p->gameObject().name()))
                    if (d.Feet().x >= under->x0 - 0.3f && d.Feet().x <= under->x1 + 0.3f &&
                        std::fabs(under->top - d.Feet().y) < 0.2f)
                        return under;
            return std::nullopt;
        };
        if (!st.lands.empty() || onLift()) {
            // A moving floor or a blinking block, or taking off from a lift: wait (with
            // room for a run-up) until the move would come down where it should.
            int runup = 0;
            if (m.running) {
                while (behind() > -1.6f) {
                    d.Axis(-dir);
                    if (!d.Frame()) return fail("the hero died backing up on " + where);
                    if (s.frame() > guard) return fail("backing up got stuck on " + where);
                }
                runup = static_cast<int>(std::ceil(-behind() / env->runSpeed * 60)) + 4;
            }
            d.Axis(0);
            while (true) {
                std::optional<Mover> mover = Mover{};
                if (!st.lands.empty())
                    mover = FindMover(s.engine(), st.lands);
                else
                    mover->top = st.y, mover->x0 = st.x0, mover->x1 = st.x1;
                if (!mover) return fail("no " + st.lands + " for " + where);
                Vector2 from{m.running ? st.x : d.Feet().x, d.Feet().y};
                // Standing on a lift himself: he takes off where it will be then.
                if (auto under = onLift()) from.y += under->Top(runup) - under->top;
                const float late = 0.2f * static_cast<float>(dir);
                if (d.Grounded() && std::fabs(d.Vx()) < 0.05f &&
                    LandsOn(m, dir, from, *mover, runup) &&
                    LandsOn(m, dir, from, *mover, runup + 3) &&
                    LandsOn(m, dir, from + Vector2{late, 0}, *mover, runup) &&
                    LandsOn(m, dir, from + Vector2{late, 0}, *mover, runup + 3)) {
                    if (std::getenv("JB_LEVELS_DEBUG"))
                        std::fprintf(
                            stderr,
                            "go %s frame %lld from %.2f,%.2f top %.2f x %.2f-%.2f runup %d\n",
                            st.lands.c_str(), s.frame(), from.x, from.y, mover->top, mover->x0,
                            mover->x1, runup);
                    break;
                }
                if (!d.Frame()) return fail("the hero died waiting on " + where);
                if (s.frame() > guard) return fail(st.lands + " never came for " + where);
            }
        }
        if (m.running) {
            // Full speed at the take-off point: back up first if too close.
            if (behind() > -1.2f && d.Vx() * static_cast<float>(dir) < 0.8f * env->runSpeed) {
                float was = d.Feet().x;
                int still = 0;
                while (behind() > -1.6f && still < 10) {
                    d.Axis(-dir);
                    if (!d.Frame()) return fail("the hero died backing up on " + where);
                    if (s.frame() > guard) return fail("backing up got stuck on " + where);
                    still = std::fabs(d.Feet().x - was) < 0.01f ? still + 1 : 0;
                    was = d.Feet().x;
                }
            }
            d.Axis(dir);
            while (behind() < 0 || !d.Grounded()) {
                if (!d.Frame()) return fail("the hero died on the run-up of " + where);
                if (s.frame() > guard) return fail("the run-up got stuck on " + where);
            }
        }
        int last = 0;
        for (const MoveInput& in : m.inputs) last = std::max(last, in.frame);
        bool airborne = false;
        for (int k = 0;; ++k) {
            for (const MoveInput& in : m.inputs) {
                if (in.frame != k) continue;
                if (in.command == "axis")
                    d.Axis(in.arg == "0" ? 0 : dir);
                else
                    d.Give(in.command, in.arg);
            }
            // Past the recorded landing: stop rather than run on over an edge.
            if (k + 1 >= static_cast<int>(m.path.size())) d.Axis(0);
            if (!d.Frame()) return fail("the hero died during " + where);
            if (std::getenv("JB_LEVELS_DEBUG"))
                std::fprintf(stderr, "  k %d feet %.2f,%.2f grounded %d vy %.3f\n", k, d.Feet().x,
                             d.Feet().y, s.motor()->m_Grounded, s.body()->velocity().y);
            if (!d.Grounded()) airborne = true;
            if (airborne && d.Grounded() && k > last) break;
            if (k > static_cast<int>(m.path.size()) + 60)
                return fail(where + " (" + m.name + ") never landed");
        }
        if (!st.lands.empty()) {
            auto mv = FindMover(s.engine(), st.lands);
            if (!mv || std::fabs(d.Feet().y - mv->top) > 0.3f || d.Feet().x < mv->x0 ||
                d.Feet().x > mv->x1)
                return fail(where + " (" + m.name + ") missed " + st.lands + ", landed at " +
                            At(d.Feet()));
        } else if (std::fabs(d.Feet().y - st.y) > 0.3f)
            return fail(where + " (" + m.name + ") landed at " + At(d.Feet()) + ", not at height " +
                        std::to_string(st.y));
    }
    return true;
}

}  // namespace jb::levels
