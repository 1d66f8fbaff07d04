#include "app/levels/replay.h"

#include <cmath>
#include <fstream>

#include "app/levels/session.h"
#include "platform/physics/rigidbody2d.h"
#include "player/character_controller_2d.h"

namespace jb::levels {
namespace {

class Driver {
public:
    Driver(Session& s, std::vector<ScriptLine>& out) : s_(s), out_(out) {}

    void Give(const std::string& command, const std::string& arg) {
        if (command == "axis") {
            if (arg == axis_) return;
            axis_ = arg;
        }
        s_.Apply(command, arg);
        out_.push_back(
            {s_.frame() + 1, command + (command == "axis" ? " Horizontal " : " ") + arg});
    }
    void Axis(int dir) { Give("axis", dir > 0 ? "1" : dir < 0 ? "-1" : "0"); }
    bool Grounded() {
        return s_.motor() && s_.motor()->m_Grounded && std::fabs(s_.body()->velocity().y) < 0.01f;
    }
    float Vx() { return s_.body() ? s_.body()->velocity().x : 0; }
    Vector2 Feet() { return s_.Feet(); }
    bool Frame() {
        s_.Frame();
        return s_.hero() && s_.hero()->activeInHierarchy();
    }

private:
    Session& s_;
    std::vector<ScriptLine>& out_;
    std::string axis_ = "0";
};

std::string At(Vector2 p) {
    return "(" + std::to_string(std::lround(p.x * 10) / 10.0).substr(0, 6) + ", " +
           std::to_string(std::lround(p.y * 10) / 10.0).substr(0, 6) + ")";
}

}  // namespace

bool DriveLevel(const std::filesystem::path& assets, const std::filesystem::path& map,
                const LevelReport& report, std::vector<ScriptLine>& out, std::string* error) {
    // A replay starts the scene headless, where the hero is at level 1.
    Session s(assets, 1);
    s.feetBelowOrigin = 1;
    std::filesystem::path rel = std::filesystem::absolute(map);
    if (!s.Load({-1, rel.generic_string()}, error)) return false;
    Envelopes envelopes(assets);
    LevelMap lm;
    if (!ReadLevelMap(map, lm, error)) return false;
    Driver d(s, out);
    auto fail = [&](const std::string& why) {
        if (error) *error = report.map + ": " + why + " (frame " + std::to_string(s.frame()) + ")";
        return false;
    };
    for (int i = 0; i < 40; ++i) d.Frame();  // the controller's rate limits
    {
        const Envelope* env = envelopes.Get(1, error);
        if (!env) return false;
        s.feetBelowOrigin = env->feetBelowOrigin;
    }
    int index = 0;
    for (const Stage& stage : report.stages) {
        const Envelope* env = envelopes.Get(stage.playerLevel, error);
        if (!env) return false;
        for (const Step& st : stage.steps) {
            ++index;
            const std::string where =
                "step " + std::to_string(index) + " towards " + stage.goal.object;
            long long guard = s.frame() + 60 * 30;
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
                if (&st != &stage.steps.back() && (&st + 1)->move < 0 && (&st + 1)->dir == st.dir)
                    continue;
                while (std::fabs(d.Feet().x - st.x) > 0.2f) {
                    d.Axis(d.Feet().x < st.x ? 1 : -1);
                    if (!d.Frame()) return fail("the hero died on " + where);
                    if (s.frame() > guard) return fail("walking got stuck on " + where);
                }
                continue;
            }
            const Move& m = env->moves[static_cast<size_t>(st.move)];
            const int dir = st.dir;
            auto behind = [&] { return (d.Feet().x - st.x) * static_cast<float>(dir); };
            if (m.running) {
                // Full speed at the take-off point: back up first if too close.
                if (behind() > -1.2f && d.Vx() * static_cast<float>(dir) < 0.8f * env->runSpeed) {
                    while (behind() > -1.6f) {
                        d.Axis(-dir);
                        if (!d.Frame()) return fail("the hero died backing up on " + where);
                        if (s.frame() > guard) return fail("backing up got stuck on " + where);
                    }
                }
                d.Axis(dir);
                while (behind() < 0 || !d.Grounded()) {
                    if (!d.Frame()) return fail("the hero died on the run-up of " + where);
                    if (s.frame() > guard) return fail("the run-up got stuck on " + where);
                }
            } else {
                while (std::fabs(behind()) > 0.12f || std::fabs(d.Vx()) > 0.05f || !d.Grounded()) {
                    float dx = st.x - d.Feet().x;
                    d.Axis(std::fabs(dx) > 0.12f ? (dx > 0 ? 1 : -1) : 0);
                    if (!d.Frame()) return fail("the hero died lining up " + where);
                    if (s.frame() > guard) return fail("lining up got stuck on " + where);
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
                if (!d.Frame()) return fail("the hero died during " + where);
                if (!d.Grounded()) airborne = true;
                if (airborne && d.Grounded() && k > last) break;
                if (k > static_cast<int>(m.path.size()) + 60)
                    return fail(where + " (" + m.name + ") never landed");
            }
            if (std::fabs(d.Feet().y - st.y) > 0.3f)
                return fail(where + " (" + m.name + ") landed at " + At(d.Feet()) +
                            ", not at height " + std::to_string(st.y));
        }
    }
    // Through the door (or past the marker): let the scene finish.
    d.Axis(0);
    for (int i = 0; i < 240; ++i) d.Frame();
    return true;
}

bool WriteReplay(const std::filesystem::path& assets, const std::filesystem::path& map,
                 const std::filesystem::path& outFile, std::string* error) {
    Envelopes envelopes(assets);
    LevelReport r = ValidateLevel(assets, map, envelopes);
    if (!r.ok()) {
        if (error) *error = r.errors.front();
        return false;
    }
    std::vector<ScriptLine> lines;
    if (!DriveLevel(assets, map, r, lines, error)) return false;
    std::ofstream out(outFile);
    if (!out) {
        if (error) *error = "cannot write " + outFile.string();
        return false;
    }
    out << "# " << r.map << ", player level " << r.playerLevel
        << ": written by jetbolt-levels replay from the way the validator found;\n"
        << "# run it again after the hero's movement changes.\n";
    for (const ScriptLine& l : lines) out << l.frame << " " << l.text << "\n";
    return true;
}

}  // namespace jb::levels
