#include "app/script_player.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/state_dump.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/on_screen_joystick.h"
#include "progression/data_manager.h"
#include "progression/profile_levels.h"
#include "vocabulary/input_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb {

SceneRef ToSceneRef(const std::string& s) {
    bool number =
        !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos;
    return number ? SceneRef{std::stoi(s), {}} : SceneRef{-1, s};
}

// Frame (1-based) before which an event applies.
long long EventFrame(const ScriptEvent& e, double dt) {
    // The parser bounds `when`; the clamp keeps a tiny dt from overflowing the frame count.
    // Frame 0 is before the first scene loads (the runner applies it then).
    if (!e.atTime && e.when == 0) return 0;
    double frame = e.atTime ? std::ceil(e.when / dt - 1e-9) : e.when;
    if (!(frame >= 1)) return 1;
    return static_cast<long long>(std::min(frame, 1e15));
}

ScriptPlayer::ScriptPlayer(Engine& e, std::ostream* dump, std::vector<ScriptEvent> events,
                           double dt)
    : e_(e), dump_(dump), events_(std::move(events)), dt_(dt) {
    std::stable_sort(events_.begin(), events_.end(),
                     [&](const ScriptEvent& a, const ScriptEvent& b) {
                         return EventFrame(a, dt_) < EventFrame(b, dt_);
                     });
}

void ScriptPlayer::BeforeFrame(long long frame) {
    while (next_ < events_.size() && EventFrame(events_[next_], dt_) <= frame)
        Apply(events_[next_++]);
}

// Applies an event before its frame; "dump" and "tap" releases act after.
void ScriptPlayer::Apply(const ScriptEvent& ev) {
    const auto& a = ev.args;
    // Arguments were checked when the script was read.
    auto num = [&](size_t i) { return static_cast<float>(ScriptNumber(a[i])); };
    auto whole = [&](size_t i, int def) {
        return i < a.size() ? static_cast<int>(ScriptNumber(a[i])) : def;
    };
    Input& in = e_.input();
    const std::string& c = ev.command;
    if (c == "press") {
        in.PressButton(a[0]);
    } else if (c == "release") {
        in.ReleaseButton(a[0]);
    } else if (c == "tap") {
        in.PressButton(a[0]);
        releaseAfter_.push_back(a[0]);
    } else if (c == "axis") {
        in.SetAxis(a[0], AxisSource::Script, num(1));
    } else if (c == "joystick") {
        Vector2 d{num(0), num(1)};
        if (auto* stick = e_.FindObjectOfType<OnScreenJoystick>()) {
            stick->HoldAt(d);
        } else {
            in.SetAxis(input::Horizontal, AxisSource::Joystick, d.x);
            in.SetAxis(input::Vertical, AxisSource::Joystick, d.y);
        }
    } else if (c == "pointer-down" || c == "pointer-up") {
        GameObject* target = e_.Find(a[0]);
        if (!target) {
            Problem(ev, "no active object " + a[0]);
            return;
        }
        e_.QueuePointerOnObject(*target, whole(1, 0), c == "pointer-down");
    } else if (c == "pointer-down-at" || c == "pointer-move-at" || c == "pointer-up-at") {
        Vector2 p{num(0), num(1)};
        int id = whole(2, 0);
        if (c == "pointer-down-at")
            in.PointerPress(id, p);
        else if (c == "pointer-move-at")
            in.PointerMove(id, p);
        else
            in.PointerRelease(id, p);
    } else if (c == "pref-int") {
        e_.prefs().SetInt(a[0], whole(1, 0));
    } else if (c == "pref-float") {
        e_.prefs().SetFloat(a[0], num(1));
    } else if (c == "load-scene") {
        e_.LoadScene(ToSceneRef(a[0]));
    } else if (c == "place") {
        Place(ev);
    } else if (c == "dump") {
        wantDump_ = true;
    } else if (c == "player-level") {
        SetPlayerLevel(ev, whole(0, 1));
    }
}

// The data store's player level, as the profile would have raised it; the hero
// reads it when he is created, so it is set before the scene loads (frame 0).
void ScriptPlayer::SetPlayerLevel(const ScriptEvent& ev, int level) {
    GameObject* store = e_.FindWithTag(tags::DataManager);
    DataManager* data = store ? store->GetComponent<DataManager>() : nullptr;
    if (!data) {
        Problem(ev, "no data store for the player level (a scene file has none)");
        return;
    }
    data->playerLevel = std::clamp(level, 1, profile::kMaxLevel);
    // A level started fresh begins with this player level's full energy, as the menu's Play gives.
    if (e_.prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber) == 0)
        e_.prefs().SetInt(prefs::LastHealth, prefs::StartingEnergy(data->playerLevel));
}

void ScriptPlayer::Problem(const ScriptEvent& ev, const std::string& what) {
    std::string line = "script line " + std::to_string(ev.line) + ": " + what;
    Log::Warning(line);
    if (problems) *problems << "jetbolt: " << line << '\n';
}

// A debug move: the object and its body jump to (x, y) at rest, keeping z.
void ScriptPlayer::Place(const ScriptEvent& ev) {
    GameObject* go = e_.Find(ev.args[0]);
    if (!go) {
        Problem(ev, "no active object " + ev.args[0]);
        return;
    }
    Vector2 p{static_cast<float>(ScriptNumber(ev.args[1])),
              static_cast<float>(ScriptNumber(ev.args[2]))};
    Transform& t = go->transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (auto* body = go->GetComponent<Rigidbody2D>()) {
        body->setPosition(p);
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
}

void ScriptPlayer::AfterFrame() {
    for (const std::string& b : releaseAfter_) e_.input().ReleaseButton(b);
    releaseAfter_.clear();
    if (wantDump_) WriteDump();
    wantDump_ = false;
}

void ScriptPlayer::WriteDump() {
    nlohmann::json d = StateDump(e_);
    if (dump_) *dump_ << d.dump() << '\n';
}

}  // namespace jb
