#pragma once
// Smooth motion between the 0.02 s physics steps: per moving body it keeps the
// world position after the last two steps and draws the pair blended by how far
// the frame has run into the next step. Render is one step behind, never ahead.
// It mirrors the engine's step accumulator from the frame times, as the engine
// does not expose its own.
#include <cstdint>
#include <unordered_map>

#include "platform/math/vec.h"

namespace jb {

class Engine;
class GameObject;

class MotionInterpolator {
public:
    // Call once per frame after the engine's physics steps (the render hook).
    void Update(Engine& engine);
    // 0..1: share of a physics step the accumulator holds.
    float alpha() const { return alpha_; }
    // How far from its true position to draw an object (its nearest moving body's blend).
    Vector2 Offset(const GameObject& go) const;
    void Reset() { bodies_.clear(), accumulator_ = 0, alpha_ = 0; }

private:
    struct Track {
        Vector2 previous, current;
        long long seen = 0;
    };
    std::unordered_map<uint64_t, Track> bodies_;
    double accumulator_ = 0;
    float alpha_ = 0;
    long long tick_ = 0;
};

}  // namespace jb
