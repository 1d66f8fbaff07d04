#pragma once
// The hero's movement envelope at one player level, measured by playing the
// real hero (prefab, motor, controller) headless on a test runway: each move
// is a short input sequence and the path his feet took, frame by frame.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace jb {
class GameObject;
}

namespace jb::levels {

struct MoveInput {
    int frame = 0;        // from the take-off frame
    std::string command;  // "tap", "press", "release", "axis"
    std::string arg;      // button name, or the Horizontal value for "axis"
};

struct Move {
    std::string name;
    bool running = true;   // taken at full speed towards +x; else from a standstill
    bool offEdge = false;  // taken where the ground ends (a run off a ledge)
    std::vector<MoveInput> inputs;
    std::vector<Vector2> path;  // feet offsets from the take-off point, one per frame
};

struct Envelope {
    int playerLevel = 1;
    float halfWidth = 0.4f, height = 2;  // the hero's standing box, feet up
    float feetBelowOrigin = 1;
    float runSpeed = 8;       // measured, units per second
    std::vector<Move> moves;  // all towards +x; mirror for -x
};

// False with the reason (the runway scene failed to load, or the hero never ran).
bool MeasureEnvelope(const std::filesystem::path& assets, int playerLevel, Envelope& out,
                     std::string* error);

// The hero's standing box (feet at y = 0) from his colliders.
void HeroBox(GameObject& hero, float& halfWidth, float& height, float& feetBelowOrigin);

}  // namespace jb::levels
