/*
 * Plays a planned way on the live hero and records the inputs it took as script lines. FollowWay
 * gives each step to a StepPlayer, which reads the hero's feet and speed, steers through the
 * Driver and advances the session one frame at a time. The Driver applies and logs inputs in one
 * place, so the script matches what the hero was given. For steps that involve moving or blinking
 * floors, a Mover predicts where the floor will be, and the move starts only once its recorded
 * path would meet it. The first failure ends the way with a reason.
 */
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
    // With both pointers null this describes a fixed floor: Top then gives the stored height and
    // On is true.
    PlatformMovement* lift = nullptr;
    SwitchOnOff* blink = nullptr;
    float top = 0, x0 = 0, x1 = 0;  // now
    // Runs the blink timer ahead, taking the block's time as what is left of the current phase. On
    // with 1 s left and an off phase of 1 s, 90 frames (1.5 s) ahead falls 0.5 s into the off
    // phase, so false. A block that is on must also stay on for more than another 0.5 s.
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
    // Steps the lift frame by frame, turning it at the ends of its travel before moving it. With
    // originY 5 and amplitud 4 it turns at 3 and 7, and a velocidad of 3 moves it 0.05 a frame.
    // The gap between the object's position and its top stays constant, so it is added back at the
    // end.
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

// A snapshot of the present moment, so callers look the mover up again after frames have passed. A
// blinking block's box is taken from the object it switches, if there is one. Nothing comes back
// without the object or its box collider.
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
        // The first path point is where he is one frame after take-off, and the delay counts the
        // frames before take-off, such as a run-up.
        const int t = delay + static_cast<int>(k) + 1;
        float top = m.Top(t);
        // A landing is a downward crossing of the top within this one frame: from 3.10 to 2.95
        // over a top at 3.00 counts. He must also be 0.25 inside both edges.
        if (p.y < prev && prev >= top - 0.05f && p.y <= top + 0.05f)
            return p.x > m.x0 + 0.25f && p.x < m.x1 - 0.25f && m.On(t);
        if (p.y < top - 1) return false;
        prev = p.y;
    }
    return false;
}

}  // namespace

// Rounds to a tenth, then cuts the text to six characters: 12.34 reads as 12.300.
std::string At(Vector2 p) {
    return "(" + std::to_string(std::lround(p.x * 10) / 10.0).substr(0, 6) + ", " +
           std::to_string(std::lround(p.y * 10) / 10.0).substr(0, 6) + ")";
}

// An unchanged axis value is dropped, so callers may set the axis every frame without filling the
// script. Inputs are given before the frame runs, hence the script line is stamped one past the
// session's current frame.
void Driver::Give(const std::string& command, const std::string& arg) {
    if (command == "axis") {
        if (arg == axis_) return;
        axis_ = arg;
    }
    if (command == "pointer-down") lastFlight_ = s_.frame();
    s_.Apply(command, arg);
    out_.push_back({s_.frame() + 1, command + (command == "axis" ? " Horizontal " : " ") + arg});
}

void Driver::Axis(int dir) {
    Give("axis", dir > 0 ? "1" : dir < 0 ? "-1" : "0");
}

// The motor's flag alone is not enough: a vertical speed of 2.5 or more counts as being in the
// air, while a slower lift still counts as ground.
bool Driver::Grounded() {
    return s_.motor() && s_.motor()->m_Grounded && std::fabs(s_.body()->velocity().y) < 2.5f;
}

float Driver::Vx() {
    return s_.body() ? s_.body()->velocity().x : 0;
}

// The limit leaves a few frames' margin: the first true comes 91 frames after the press that Give
// noted.
bool Driver::FlightReady() const {
    // The flight button's routine lasts 1.405 s (85 frames) from its press.
    return s_.frame() - lastFlight_ > 90;
}

// The buttons are back in their on-ground state.
bool Driver::HopReady() {
    // Besides the button being offered, the take-off flag must be down and more than 0.35 must
    // have passed on the controller's own clock since the last mini-jump.
    PlayerMovement* pm = s_.controller();
    if (!pm || !pm->myButtonMiniJump) return false;
    return pm->myButtonMiniJump->interactable && !pm->takeOff &&
           pm->crono - pm->time_prevMiniJump > 0.35f;
}

// Health and feet are saved before the frame runs, so after a death they still hold the values
// from just before it. False means the hero is gone or inactive.
bool Driver::Frame() {
    if (s_.controller()) {
        health = s_.controller()->currentHealth;
        last = s_.Feet();
    }
    s_.Frame();
    return s_.hero() && s_.hero()->activeInHierarchy();
}

namespace {

// One step of a way on the real hero; each part false with `why` set.
class StepPlayer {
public:
    // All phases of a step share one limit of 1800 frames, 30 s at 60 frames a second, so that no
    // waiting loop runs forever.
    StepPlayer(Driver& d, const Envelope& env, const Step& st, std::string where, std::string* why)
        : d_(d),
          s_(d.session()),
          env_(env),
          st_(st),
          where_(std::move(where)),
          why_(why),
          guard_(s_.frame() + 60 * 30) {}

    // Rides the lift to the height of the next step.
    bool RideLift() {
        d_.Axis(0);
        while (std::fabs(d_.Feet().y - st_.y) > 0.25f) {
            if (!d_.Frame()) return Fail("the hero died on " + where_);
            if (Late()) return Fail("the lift never got there on " + where_);
        }
        return true;
    }

    // The axis is still held when he arrives within 0.2; whatever comes next has to change or
    // release it.
    bool WalkTo() {
        while (std::fabs(d_.Feet().x - st_.x) > 0.2f) {
            d_.Axis(d_.Feet().x < st_.x ? 1 : -1);
            if (!d_.Frame()) return Fail("the hero died on " + where_);
            if (Late()) return Fail("walking got stuck on " + where_);
        }
        return true;
    }

    // The order matters. A standing move is lined up before the landing is predicted, because the
    // prediction starts from his feet. A running move is predicted first, because the wait backs
    // him up and the run-up must follow at once. The first phase that fails skips the rest.
    bool Move(const jb::levels::Move& m) {
        return WaitForHop(m) && (m.running || LineUp()) && WaitForLanding(m) &&
               (!m.running || RunUp()) && Play(m) && CheckLanding(m);
    }

private:
    bool Fail(const std::string& what) {
        if (why_) *why_ = what;
        return false;
    }
    bool Late() const { return s_.frame() > guard_; }
    // Distance past the take-off point in the step's direction, negative while he is still short
    // of it. With dir -1, a point at 10 and feet at 11.5 it gives -1.5.
    float Behind() { return (d_.Feet().x - st_.x) * static_cast<float>(st_.dir); }

    // A move that starts with the mini-jump waits until it is offered again.
    bool WaitForHop(const jb::levels::Move& m) {
        // Only a jump in the very first frame needs the wait, but a flight press anywhere in the
        // move also requires the flight to be ready again.
        bool hops = false, flies = false;
        for (const MoveInput& in : m.inputs) {
            hops |= in.frame == 0 && in.arg == "Jump";
            flies |= in.command == "pointer-down";
        }
        auto ready = [&] { return d_.HopReady() && (!flies || d_.FlightReady()); };
        if (!hops || ready()) return true;
        d_.Axis(0);
        while (!ready() || !d_.Grounded()) {
            if (!d_.Frame()) return Fail("the hero died waiting to hop on " + where_);
            if (Late()) return Fail("no hop offered on " + where_);
        }
        return true;
    }

    // Walk near, let him stop, then nudge a frame at a time: anywhere from the
    // take-off point to a little past it lands the same.
    bool LineUp() {
        const int dir = st_.dir;
        auto placed = [&] { return Behind() >= -0.02f && Behind() <= 0.22f; };
        int nudge = 0;
        while (!placed() || std::fabs(d_.Vx()) > 0.05f || !d_.Grounded()) {
            float dx = st_.x + 0.1f * static_cast<float>(dir) - d_.Feet().x;
            // Far off he walks. Nearer, he lets go while sliding, when in place or while a nudge
            // wears off. Otherwise he pushes for one frame and then releases for six, so each
            // nudge's effect shows before another. The aim, 0.1 past the point, is the middle of
            // the accepted window.
            if (std::fabs(dx) > 0.6f)
                d_.Axis(dx > 0 ? 1 : -1);
            else if (std::fabs(d_.Vx()) > 0.05f || placed() || nudge > 0)
                d_.Axis(0), nudge = std::max(0, nudge - 1);
            else
                d_.Axis(dx > 0 ? 1 : -1), nudge = 6;
            if (!d_.Frame()) return Fail("the hero died lining up " + where_);
            if (Late())
                return Fail("lining up got stuck on " + where_ + " at " + At(d_.Feet()) +
                            " for x " + std::to_string(st_.x) + ", speed " +
                            std::to_string(d_.Vx()) + (d_.Grounded() ? "" : ", in the air"));
        }
        return true;
    }

    // The lift under his feet, if he stands on one.
    std::optional<Mover> OnLift() {
        // The feet may hang up to 0.3 over a side edge, since the body can still rest on the lift
        // there.
        for (auto* p : s_.engine().FindObjectsOfType<PlatformMovement>())
            if (auto under = FindMover(s_.engine(), p->gameObject().name()))
                if (d_.Feet().x >= under->x0 - 0.3f && d_.Feet().x <= under->x1 + 0.3f &&
                    std::fabs(under->top - d_.Feet().y) < 0.2f)
                    return under;
        return std::nullopt;
    }

    // A moving floor or a blinking block, or taking off from a lift: wait (with
    // room for a run-up) until the move would come down where it should.
    bool WaitForLanding(const jb::levels::Move& m) {
        // With fixed ground at both ends the timing does not matter.
        if (st_.lands.empty() && !OnLift()) return true;
        const int dir = st_.dir;
        int runup = 0;
        if (m.running) {
            while (Behind() > -1.6f) {
                d_.Axis(-dir);
                if (!d_.Frame()) return Fail("the hero died backing up on " + where_);
                if (Late()) return Fail("backing up got stuck on " + where_);
            }
            // Frames until he reaches the take-off point, plus four: 1.6 units at a run speed of 7
            // take 13.7, so 14 + 4 = 18.
            runup = static_cast<int>(std::ceil(-Behind() / env_.runSpeed * 60)) + 4;
        }
        d_.Axis(0);
        while (true) {
            // Leaving a lift for fixed ground, the empty mover is filled with the step's own
            // height and edges, so the same landing test serves both cases.
            std::optional<Mover> mover = Mover{};
            if (!st_.lands.empty())
                mover = FindMover(s_.engine(), st_.lands);
            else
                mover->top = st_.y, mover->x0 = st_.x0, mover->x1 = st_.x1;
            if (!mover) return Fail("no " + st_.lands + " for " + where_);
            Vector2 from{m.running ? st_.x : d_.Feet().x, d_.Feet().y};
            // Standing on a lift himself: he takes off where it will be then.
            if (auto under = OnLift()) from.y += under->Top(runup) - under->top;
            // The real take-off may come a little farther on or a few frames later, so the move
            // must land from both places and at both times, four cases in all, before he goes.
            const Vector2 late{0.2f * static_cast<float>(dir), 0};
            if (d_.Grounded() && std::fabs(d_.Vx()) < 0.05f &&
                LandsOn(m, dir, from, *mover, runup) && LandsOn(m, dir, from, *mover, runup + 3) &&
                LandsOn(m, dir, from + late, *mover, runup) &&
                LandsOn(m, dir, from + late, *mover, runup + 3)) {
                if (std::getenv("JB_LEVELS_DEBUG"))
                    std::fprintf(stderr,
                                 "go %s frame %lld from %.2f,%.2f top %.2f x %.2f-%.2f runup %d\n",
                                 st_.lands.c_str(), s_.frame(), from.x, from.y, mover->top,
                                 mover->x0, mover->x1, runup);
                return true;
            }
            if (!d_.Frame()) return Fail("the hero died waiting on " + where_);
            if (Late()) return Fail(st_.lands + " never came for " + where_);
        }
    }

    // Full speed at the take-off point: back up first if too close.
    bool RunUp() {
        const int dir = st_.dir;
        // If he is already at 80 percent of run speed the right way, as when a walk carried on
        // into this move, backing up would only waste that speed.
        if (Behind() > -1.2f && d_.Vx() * static_cast<float>(dir) < 0.8f * env_.runSpeed) {
            float was = d_.Feet().x;
            int still = 0;
            // A wall behind him may leave less room than 1.6. After ten frames in a row with
            // hardly any movement he runs from where he is.
            while (Behind() > -1.6f && still < 10) {
                d_.Axis(-dir);
                if (!d_.Frame()) return Fail("the hero died backing up on " + where_);
                if (Late()) return Fail("backing up got stuck on " + where_);
                still = std::fabs(d_.Feet().x - was) < 0.01f ? still + 1 : 0;
                was = d_.Feet().x;
            }
        }
        d_.Axis(dir);
        while (Behind() < 0 || !d_.Grounded()) {
            if (!d_.Frame()) return Fail("the hero died on the run-up of " + where_);
            if (Late()) return Fail("the run-up got stuck on " + where_);
        }
        return true;
    }

    // The recorded inputs, frame by frame, until he is down again.
    bool Play(const jb::levels::Move& m) {
        // A touch of the ground before the last recorded input is not the end of the move, so the
        // landing test waits until that frame has passed.
        int last = 0;
        for (const MoveInput& in : m.inputs) last = std::max(last, in.frame);
        bool airborne = false;
        for (int k = 0;; ++k) {
            for (const MoveInput& in : m.inputs) {
                if (in.frame != k) continue;
                // Any recorded direction other than 0 becomes the step's own, which lets one
                // recording serve both left and right.
                if (in.command == "axis")
                    d_.Axis(in.arg == "0" ? 0 : st_.dir);
                else
                    d_.Give(in.command, in.arg);
            }
            // Past the recorded landing: stop rather than run on over an edge.
            if (k + 1 >= static_cast<int>(m.path.size())) d_.Axis(0);
            if (!d_.Frame()) return Fail("the hero died during " + where_);
            if (std::getenv("JB_LEVELS_DEBUG"))
                std::fprintf(stderr, "  k %d feet %.2f,%.2f grounded %d vy %.3f\n", k, d_.Feet().x,
                             d_.Feet().y, s_.motor()->m_Grounded, s_.body()->velocity().y);
            if (!d_.Grounded()) airborne = true;
            // He still stands on the ground in the first frames, so he must have left it once
            // before being grounded means landed.
            if (airborne && d_.Grounded() && k > last) return true;
            if (k > static_cast<int>(m.path.size()) + 60)
                return Fail(where_ + " (" + m.name + ") never landed");
        }
    }

    bool CheckLanding(const jb::levels::Move& m) {
        // The mover is looked up afresh because it has moved during the flight. On fixed ground
        // only the height is compared; a sideways difference is left to the next step.
        if (!st_.lands.empty()) {
            auto mv = FindMover(s_.engine(), st_.lands);
            if (!mv || std::fabs(d_.Feet().y - mv->top) > 0.3f || d_.Feet().x < mv->x0 ||
                d_.Feet().x > mv->x1)
                return Fail(where_ + " (" + m.name + ") missed " + st_.lands + ", landed at " +
                            At(d_.Feet()));
        } else if (std::fabs(d_.Feet().y - st_.y) > 0.3f)
            return Fail(where_ + " (" + m.name + ") landed at " + At(d_.Feet()) +
                        ", not at height " + std::to_string(st_.y));
        return true;
    }

    Driver& d_;
    Session& s_;
    const Envelope& env_;
    const Step& st_;
    const std::string where_;
    std::string* why_;
    const long long guard_;
};

// Walking: only the last of a run of walks matters, and none before a running
// move the same way, whose run-up carries him there at speed.
bool WalkCarriesOn(const Envelope& env, const std::vector<Step>& steps, size_t si) {
    if (si + 1 == steps.size()) return false;
    const Step& st = steps[si];
    const Step& next = steps[si + 1];
    // Of walks to 4, 6 and 9 in the same direction, only the one to 9 is carried out.
    if (next.move < 0 && next.dir == st.dir) return true;
    return next.move >= 0 && env.moves[static_cast<size_t>(next.move)].running &&
           next.dir == st.dir && next.lands.empty();
}

}  // namespace

// The index runs on across calls, so messages number steps over the whole way. On failure the
// inputs given so far stay recorded and the hero is left where he got stuck.
bool FollowWay(Driver& d, const Envelope& env, const std::vector<Step>& steps,
               const std::string& goal, int& index, std::string* why) {
    for (size_t si = 0; si < steps.size(); ++si) {
        const Step& st = steps[si];
        ++index;
        const std::string where = "step " + std::to_string(index) + " towards " + goal;
        if (std::getenv("JB_LEVELS_DEBUG"))
            std::fprintf(stderr,
                         "%s: move %d dir %d x %.2f y %.2f lands '%s' feet %.2f,%.2f frame %lld\n",
                         where.c_str(), st.move, st.dir, st.x, st.y, st.lands.c_str(), d.Feet().x,
                         d.Feet().y, d.session().frame());
        StepPlayer play(d, env, st, where, why);
        // A negative move is no recorded move: with dir 0 it is a lift ride, otherwise a walk. Any
        // other value indexes env.moves, so the steps must come from a search with this same
        // envelope.
        if (st.move < 0 && st.dir == 0) {
            if (!play.RideLift()) return false;
        } else if (st.move < 0) {
            if (!WalkCarriesOn(env, steps, si) && !play.WalkTo()) return false;
        } else if (!play.Move(env.moves[static_cast<size_t>(st.move)])) {
            return false;
        }
    }
    return true;
}

}  // namespace jb::levels
