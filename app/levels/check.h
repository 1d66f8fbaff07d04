#pragma once
// The level validator: a map's references, its one hero and run manager, its
// checkpoints and door (or last marker), nothing inside the ground, and every
// goal reachable in order with the envelope of the map's stated player level.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/levels/envelope.h"
#include "app/levels/reach.h"

namespace jb::levels {

// Envelopes by player level, measured once per run of the tool.
class Envelopes {
public:
    // groundMoves: runs, falls and hops only, the moves of every player level (a
    // replay's fallback where a flight or a dash does not land as measured).
    explicit Envelopes(std::filesystem::path assets, bool groundMoves = false)
        : assets_(std::move(assets)), groundMoves_(groundMoves) {}
    const Envelope* Get(int level, std::string* error);

private:
    std::filesystem::path assets_;
    bool groundMoves_ = false;
    std::map<int, Envelope> cache_;
};

struct Goal {
    std::string object;  // the map object's name
    Box box;
    Vector2 at;          // its position, for messages
    int levelAfter = 0;  // the player level from here on (training), 0 unchanged
};

struct Stage {
    Goal goal;
    int playerLevel = 1;
    std::vector<Step> steps;  // from the previous goal (or the start)
    int settle = 0;           // frames to stand still after it (a released gate falling)
};

struct LevelReport {
    std::string map;  // file name
    int playerLevel = 1;
    std::vector<std::string> errors;  // each names the map and the object
    std::vector<Stage> stages;        // the way found, goal by goal
    std::string summary;              // the one line for a passing map
    bool stageMarker = false;         // the boss level: its goal is the stage marker
    int levelCharged = 0;             // the map property "levelCharged": the menu's level
    bool ok() const { return errors.empty(); }
};

// The world box of an object's colliders and its children's (only the solid ones).
std::optional<Box> Bounds(GameObject& root, bool solidOnly = false);

LevelReport ValidateLevel(const std::filesystem::path& assets, const std::filesystem::path& map,
                          Envelopes& envelopes);

}  // namespace jb::levels
