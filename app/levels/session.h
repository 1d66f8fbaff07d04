#pragma once
// One headless game for the level tools: the real engine and scenes, the
// hero at a chosen player level, inputs applied as a script would apply them.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace jb {
class PlayerMovement;
class CharacterController2D;
class Rigidbody2D;
class DataManager;
}  // namespace jb

namespace jb::levels {

class Session {
public:
    static constexpr double kDt = 1.0 / 60;

    // playerLevel 1 adds nothing: a scene started headless has no data store,
    // and its hero plays at level 1, as a replay does.
    Session(const std::filesystem::path& assets, int playerLevel);
    ~Session();
    bool Load(const SceneRef& scene, std::string* error);

    Engine& engine() { return *engine_; }
    GameObject* hero() const;
    PlayerMovement* controller() const;
    CharacterController2D* motor() const;
    Rigidbody2D* body() const;
    Vector2 Feet() const;  // the hero's feet
    float feetBelowOrigin = 1;

    // As the script commands do; taps are released after the next frame.
    void Apply(const std::string& command, const std::string& arg);
    void Frame();  // one frame of kDt
    long long frame() const { return frame_; }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> release_;
    long long frame_ = 0;
    DataManager* outerStore_ = nullptr;
    bool ownsStore_ = false;
};

}  // namespace jb::levels
