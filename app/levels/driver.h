#pragma once
// Takes a way the level search found on the real hero, headless: walks, backs
// up for a run-up, lines up for a standing hop, waits for the mini-jump to be
// offered again and for moving floors and blinking blocks, and writes down the
// inputs it gave as script lines.
#include <string>
#include <vector>

#include "app/levels/envelope.h"
#include "app/levels/reach.h"
#include "app/levels/session.h"

namespace jb::levels {

struct ScriptLine {
    long long frame = 0;
    std::string text;  // "axis Horizontal 1", "tap Jump", ...
};

class Driver {
public:
    Driver(Session& s, std::vector<ScriptLine>& out) : s_(s), out_(out) {}

    // An input as a script line would give it, applied before the next frame.
    void Give(const std::string& command, const std::string& arg);
    void Axis(int dir);
    bool Grounded();  // standing, or carried by a lift
    float Vx();
    bool HopReady();  // the mini-jump is offered again
    // The last flight's button routine has run out: until then it may hide the
    // jump button that the next mini-jump shows.
    bool FlightReady() const;
    Vector2 Feet() { return s_.Feet(); }
    bool Frame();  // false once the hero is gone
    Session& session() { return s_; }
    int health = 0;
    Vector2 last;

private:
    Session& s_;
    std::vector<ScriptLine>& out_;
    std::string axis_ = "0";
    long long lastFlight_ = -1000;
};

// Follows `steps` (towards `goal`, for messages); false with the step that failed.
// `index` counts the steps across calls.
bool FollowWay(Driver& d, const Envelope& env, const std::vector<Step>& steps,
               const std::string& goal, int& index, std::string* why);

std::string At(Vector2 p);

}  // namespace jb::levels
