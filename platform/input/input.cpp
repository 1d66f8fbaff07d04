/*
 * Turns input that arrives at any moment into one picture per frame. Feeding calls record held
 * flags, edge counts and a queue of pointer events; BeginFrame turns these into frame flags and
 * pointer states, then empties what was pending. Button and pointer queries read the latched side,
 * so a press fed during a frame shows after the next BeginFrame. Axes skip the latch and read back
 * at once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace jb {

void Input::PressButton(const std::string& name) {
    Button& b = buttons_[name];
    // Repeated presses of a held button, such as key repeat, count no new down edge.
    if (!b.held) b.pendingDowns++;
    b.held = true;
}

void Input::ReleaseButton(const std::string& name) {
    Button& b = buttons_[name];
    // A carried button lets go silently; clearing the mark below gives its next press and release
    // normal edges.
    if (b.held && !b.carried) b.pendingUps++;
    b.held = false;
    b.carried = false;
}

void Input::SetAxis(const std::string& axis, AxisSource source, float value) {
    axes_[axis][source].value = std::clamp(value, -1.f, 1.f);
}

void Input::CarryHeldOver() {
    for (auto& [name, b] : buttons_) {
        if (!b.held) continue;
        b.carried = true;
        b.pendingDowns = b.pendingUps = 0;
        b.frameDown = b.frameUp = false;
    }
}

void Input::PointerPress(int id, Vector2 screen) {
    pointerPos_[id] = screen;
    pendingEvents_.push_back({id, screen, true});
}

void Input::PointerMove(int id, Vector2 screen) {
    pointerPos_[id] = screen;
}

void Input::PointerRelease(int id, Vector2 screen) {
    pointerPos_[id] = screen;
    pendingEvents_.push_back({id, screen, false});
}

void Input::ReleaseAll() {
    for (auto& [name, b] : buttons_)
        if (b.held) {
            b.held = false;
            b.pendingUps++;
        }
    for (auto& [axis, sources] : axes_)
        for (auto& [src, a] : sources) a = {};
    for (auto& [id, held] : pointerHeld_)
        if (held) pendingEvents_.push_back({id, pointerPos_[id], false});
}

void Input::BeginFrame() {
    for (auto& [name, b] : buttons_) {
        // A press and release between two frames still counts as one press.
        b.frameDown = b.pendingDowns > 0;
        b.frameUp = b.pendingUps > 0;
        b.frameHeld = b.held || b.frameDown;
        // A tap between frames leaves down and up both true but held false, while a release
        // followed by a new press leaves all three true.
        if (b.frameDown && b.frameUp && !b.held) b.frameHeld = false;
        b.pendingDowns = b.pendingUps = 0;
    }
    frameEvents_.swap(pendingEvents_);
    // After the swap this holds the previous frame's events, which would be replayed if they
    // stayed.
    pendingEvents_.clear();
    pointers_.clear();
    // Keyed by id and seeded with pointers held from earlier frames, so a finger resting without
    // events is still listed.
    std::map<int, PointerState> states;
    for (auto& [id, held] : pointerHeld_)
        if (held) states[id] = {id, pointerPos_[id], false, false, true};
    for (const PointerEvent& e : frameEvents_) {
        PointerState& s = states[e.id];
        s.id = e.id;
        s.screen = e.screen;
        if (e.down) {
            s.down = true;
            s.held = true;
            pointerHeld_[e.id] = true;
        } else {
            s.up = true;
            s.held = false;
            pointerHeld_[e.id] = false;
        }
    }
    // Moves queue no event, so the latest position replaces that of the last press or release.
    for (auto& [id, s] : states) {
        s.screen = pointerPos_[id];
        pointers_.push_back(s);
    }
    std::erase_if(pointerHeld_, [](const auto& kv) { return !kv.second; });
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.frameDown;
}

bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.frameHeld;
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.frameUp;
}

float Input::GetAxis(std::string_view axis) const {
    auto it = axes_.find(axis);
    if (it == axes_.end()) return 0;
    float best = 0;
    // The strict comparison lets the earlier source win a tie: Keyboard 1 with Gamepad -1 gives 1.
    for (const auto& [src, a] : it->second) {
        if (std::fabs(a.value) > std::fabs(best)) best = a.value;
    }
    return best;
}

float Input::GetAxisFrom(std::string_view axis, AxisSource source) const {
    auto it = axes_.find(axis);
    if (it == axes_.end()) return 0;
    auto s = it->second.find(source);
    return s == it->second.end() ? 0 : s->second.value;
}

// BeginFrame rebuilds the list, so the result must not be kept past the current frame.
const PointerState* Input::primaryPointer() const {
    return pointers_.empty() ? nullptr : &pointers_.front();
}

std::vector<std::string> Input::heldButtons() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : buttons_)
        if (b.frameHeld) out.push_back(name);
    return out;
}

}  // namespace jb
