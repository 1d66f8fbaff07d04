/*
 * Plays short scripted inputs, each in a fresh session on the runway scene, and records where the
 * feet go frame by frame. MeasureEnvelope loads the scene once to size the hero, because RunPlan
 * needs the distance from origin to feet before it can place him or read his feet. Plans chooses
 * the inputs for the player level; RunPlan brings the hero to the take-off point, replays one plan
 * and stops at landing or at the frame cap. The first failure ends the measurement, with the moves
 * gathered so far left in the output.
 */
#include "app/levels/envelope.h"

#include <algorithm>
#include <cmath>

#include "app/levels/bounds.h"
#include "app/levels/session.h"
#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "platform/physics/rigidbody2d.h"

namespace jb::levels {
namespace {

// The runway: solid up to y 24 for x < 60, then a drop to a floor at y 2.
const char* kRunway = "scenes/test/runway.tmj";
// Both take-off points are derived from this, so it has to match where the scene's ground ends.
constexpr float kEdge = 60;
// A move still in the air at this cap is kept with the path it has; RunPlan does not treat that as
// a failure.
constexpr int kMaxFrames = 420;

// Input frames count from take-off, not from the start of the session, so the run-up or settling
// time never shifts them.
struct Plan {
    std::string name;
    bool running = true, offEdge = false;
    std::vector<MoveInput> inputs;
};

// Levels add up: a higher level keeps the moves of the lower ones, so level 1 gives 14 plans and
// level 2 gives 39.
std::vector<Plan> Plans(int level) {
    std::vector<Plan> p;
    const std::vector<int> releases = {-1, 0, 6, 12, 20, 30};
    // A negative k leaves the stick held and the name bare. Otherwise the axis goes to zero at
    // frame k, so "hop" with 6 becomes "hop-stop6".
    auto withRelease = [&](Plan base, int k) {
        if (k >= 0) {
            base.inputs.push_back({k, "axis", "0"});
            base.name += "-stop" + std::to_string(k);
        }
        return base;
    };
    for (int k : {-1, 0, 10}) p.push_back(withRelease({"fall", true, true, {}}, k));
    for (int k : releases) p.push_back(withRelease({"hop", true, false, {{0, "tap", "Jump"}}}, k));
    p.push_back({"hop-stand", false, false, {{0, "tap", "Jump"}}});
    p.push_back({"hop-stand-go", false, false, {{0, "axis", "1"}, {0, "tap", "Jump"}}});
    p.push_back({"hop-stand-late", false, false, {{0, "tap", "Jump"}, {8, "axis", "1"}}});
    // A short hop: a nudge of the stick that lets go early, for a narrow landing
    // that a faster hero would otherwise overshoot.
    for (int k : {4, 8})
        p.push_back({"hop-stand-short" + std::to_string(k),
                     false,
                     false,
                     {{0, "axis", "1"}, {0, "tap", "Jump"}, {k, "axis", "0"}}});
    if (level >= 2) {
        for (int hold : {2, 15, 30, 60}) {
            // The jetpack lifts while the jump button is held.
            std::vector<MoveInput> fly = {{0, "tap", "Jump"},
                                          {22, "pointer-down", "JumpButton"},
                                          {22 + hold, "pointer-up", "JumpButton"}};
            std::string n = "fly" + std::to_string(hold);
            for (int k : {-1, 10, 30, 50}) p.push_back(withRelease({n, true, false, fly}, k));
            p.push_back({n + "-stand", false, false, fly});
            auto late = fly;
            // The stick moves ten frames after the button is let go: with a hold of 15, release is
            // at 37 and the push at 47.
            late.push_back({22 + hold + 10, "axis", "1"});
            p.push_back({n + "-stand-go", false, false, late});
        }
        // Straight up beside a wall, over it at the top: a ledge four or five up.
        p.push_back({"fly60-stand-top",
                     false,
                     false,
                     {{0, "tap", "Jump"},
                      {22, "pointer-down", "JumpButton"},
                      {66, "axis", "1"},
                      {82, "pointer-up", "JumpButton"}}});
    }
    if (level >= 4) {
        p.push_back({"dash", true, false, {{0, "tap", "Push"}}});
        p.push_back({"hop-dash", true, false, {{0, "tap", "Jump"}, {8, "tap", "Push"}}});
    }
    if (level >= 6) {
        // The push button shows 1.405 s (85 frames) after the flight press, and the
        // jump key glides only from then on; a glide pressed sooner is no glide.
        constexpr int kFlightPress = 22, kGlideOffered = kFlightPress + 88;
        // Held short or long; pressed as it shows, or later to come down further on.
        const std::pair<int, int> glides[] = {{30, 0}, {60, 0}, {60, 30}};
        for (auto [hold, late] : glides) {
            std::vector<MoveInput> glide = {{0, "tap", "Jump"},
                                            {kFlightPress, "pointer-down", "JumpButton"},
                                            {kFlightPress + hold, "pointer-up", "JumpButton"},
                                            {kGlideOffered + late, "tap", "Jump"}};
            std::string n = "glide" + std::to_string(hold) + (late ? "-late" : "");
            // Frame 150 comes after even the late glide press at 140, so the stick is let go
            // during the glide.
            for (int k : {-1, 150}) p.push_back(withRelease({n, true, false, glide}, k));
        }
    }
    return p;
}

bool RunPlan(const std::filesystem::path& assets, int level, const Plan& plan, Envelope& env,
             Move& out, std::string* error) {
    Session s(assets, level);
    if (!s.Load({-1, (assets / kRunway).string()}, error)) return false;
    s.feetBelowOrigin = env.feetBelowOrigin;
    GameObject* hero = s.hero();
    if (!hero || !s.motor() || !s.body()) {
        if (error) *error = std::string(kRunway) + ": no hero";
        return false;
    }
    // Settle, and let the controller's rate limits pass.
    for (int i = 0; i < 70; ++i) s.Frame();
    // A hop leaves from x 59.5, still over solid ground; a run off the ledge starts counting at
    // 60, where the ground ends.
    const float takeoffX = plan.offEdge ? kEdge : kEdge - 0.5f;
    if (plan.running) {
        s.Apply("axis", "1");
        Vector2 start = s.Feet();
        float best = 0;
        // The loop ends on the first frame at or past the take-off point, so he may overshoot it
        // by part of a frame's travel.
        while (s.Feet().x < takeoffX) {
            if (s.frame() > 2000) {
                if (error) *error = "the hero on the runway never reached the take-off point";
                return false;
            }
            s.Frame();
            best = std::max(best, s.body()->velocity().x);
        }
        // Only the plan named exactly "hop" records the run speed, as the peak over its run-up.
        // Renaming that plan would leave runSpeed at its default.
        if (!plan.offEdge && plan.name == "hop") env.runSpeed = best;
        (void)start;
    } else {
        // A standing start is at x 59.2, with the origin raised so the feet meet the ground at y
        // 24. Transform and body are both moved so they agree, and 40 frames let him come to rest.
        Vector2 p{takeoffX - 0.3f, 24 + env.feetBelowOrigin};
        hero->transform().setPosition({p.x, p.y, hero->transform().position().z});
        s.body()->setPosition(p);
        s.body()->setVelocity({});
        for (int i = 0; i < 40; ++i) s.Frame();
    }
    // Read after the run-up or settling, so path offsets start from where he really is, overshoot
    // included.
    const Vector2 origin = s.Feet();
    out.name = plan.name;
    out.running = plan.running;
    out.offEdge = plan.offEdge;
    out.inputs = plan.inputs;
    bool airborne = false;
    for (int k = 0; k < kMaxFrames; ++k) {
        for (const MoveInput& in : plan.inputs)
            if (in.frame == k) s.Apply(in.command, in.arg);
        // Inputs for frame k go in before it is played, so path[0] already holds one frame of
        // movement.
        s.Frame();
        Vector2 f = s.Feet();
        out.path.push_back(f - origin);
        // The flag alone is not enough: a hero still moving up or down is not counted as landed.
        bool grounded = s.motor()->m_Grounded && std::fabs(s.body()->velocity().y) < 0.01f;
        // Stays set once he has left the ground or changed height by more than 0.05. Without it, a
        // hop would end on its first frame, before he has risen.
        if (!grounded || f.y > origin.y + 0.05f || f.y < origin.y - 0.05f) airborne = true;
        int lastInput = 0;
        for (const MoveInput& in : plan.inputs) lastInput = std::max(lastInput, in.frame);
        // Waits for the last input too, so a hero who lands at frame 20 of "hop-stop30" is
        // followed until the release has been played.
        if (airborne && grounded && k > lastInput) break;
    }
    return true;
}

}  // namespace

// Without colliders the outputs keep the caller's values. The wider side becomes the half width,
// so reaches of 0.3 and 0.5 give 0.5 and the mirrored box still covers him.
void HeroBox(GameObject& hero, float& halfWidth, float& height, float& feetBelowOrigin) {
    std::optional<Box> b = ColliderBounds(hero, {true, true});
    if (!b) return;
    Vector3 o = hero.transform().position();
    halfWidth = std::max(o.x - b->x0, b->x1 - o.x);
    height = b->y1 - b->y0;
    feetBelowOrigin = o.y - b->y0;
}

bool MeasureEnvelope(const std::filesystem::path& assets, int playerLevel, Envelope& out,
                     std::string* error) {
    out = Envelope{};
    out.playerLevel = playerLevel;
    {
        Session s(assets, playerLevel);
        if (!s.Load({-1, (assets / kRunway).string()}, error)) return false;
        s.Frame();
        if (!s.hero()) {
            if (error) *error = std::string(kRunway) + ": no hero";
            return false;
        }
        HeroBox(*s.hero(), out.halfWidth, out.height, out.feetBelowOrigin);
    }
    // Each run reads feetBelowOrigin from this same envelope, and the "hop" run writes runSpeed
    // back into it.
    for (const Plan& plan : Plans(playerLevel)) {
        Move m;
        if (!RunPlan(assets, playerLevel, plan, out, m, error)) return false;
        out.moves.push_back(std::move(m));
    }
    return true;
}

}  // namespace jb::levels
