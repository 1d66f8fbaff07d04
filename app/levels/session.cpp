/*
 * Runs one game without a window, a frame at a time, and gives access to its hero. The constructor
 * builds the engine and, above level 1, a data store holding the level; Load then brings in a
 * scene, and Apply followed by Frame feeds it inputs and moves it on. The hero is looked up afresh
 * on each call, so callers must expect null when there is none.
 */
#include "app/levels/session.h"

#include "app/game_setup.h"
#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "progression/data_manager.h"
#include "vocabulary/input_names.h"
#include "vocabulary/tags.h"

namespace jb::levels {

Session::Session(const std::filesystem::path& assets, int playerLevel) {
    GameSetup setup;
    setup.assets = assets;
    engine_ = CreateGameEngine(setup);
    if (playerLevel > 1) {
        // The title scene's data store, which gives the hero his level. The store is
        // one per process; a session opened while another lives (the envelope measured
        // during a check) needs its own, and gives the outer one back when it ends.
        outerStore_ = DataManager::instance;
        DataManager::instance = nullptr;
        ownsStore_ = true;
        GameObject& store = engine_->CreateObject("DataManager");
        store.setTag(tags::DataManager);
        engine_->AddComponent<DataManager>(store).playerLevel = playerLevel;
        // Load comes after the constructor, and the store has to survive it for the hero to find
        // his level.
        engine_->DontDestroyOnLoad(store);
        engine_->Activate(store);
        store.GetComponent<DataManager>()->playerLevel = playerLevel;
    }
}

Session::~Session() {
    // The engine goes first, so nothing done while it shuts down can overwrite the restored
    // pointer. Sessions with stores must end in reverse order of opening: if the outer one ended
    // first, the inner one would put back a pointer to a store already gone.
    engine_.reset();
    if (ownsStore_) DataManager::instance = outerStore_;
}

bool Session::Load(const SceneRef& scene, std::string* error) {
    Log::Clear();
    frame_ = 0;
    return engine_->LoadSceneNow(scene, error);
}

GameObject* Session::hero() const {
    return engine_->FindWithTag(tags::Player) ? engine_->Find("Player") : nullptr;
}

PlayerMovement* Session::controller() const {
    GameObject* h = hero();
    return h ? h->GetComponent<PlayerMovement>() : nullptr;
}

CharacterController2D* Session::motor() const {
    GameObject* h = hero();
    return h ? h->GetComponent<CharacterController2D>() : nullptr;
}

Rigidbody2D* Session::body() const {
    GameObject* h = hero();
    return h ? h->GetComponent<Rigidbody2D>() : nullptr;
}

Vector2 Session::Feet() const {
    GameObject* h = hero();
    if (!h) return {};
    Vector3 p = h->transform().position();
    // With the origin at height 3 and a distance of 1 the feet are at 2. Without a hero the result
    // is (0, 0), which looks like a real position.
    return {p.x, p.y - feetBelowOrigin};
}

void Session::Apply(const std::string& command, const std::string& arg) {
    Input& in = engine_->input();
    if (command == "axis") {
        in.SetAxis(input::Horizontal, AxisSource::Script, std::stof(arg));
    } else if (command == "press") {
        in.PressButton(arg);
    } else if (command == "release") {
        in.ReleaseButton(arg);
    } else if (command == "pointer-down" || command == "pointer-up") {
        if (GameObject* target = engine_->Find(arg))
            engine_->QueuePointerOnObject(*target, 0, command == "pointer-down");
    } else if (command == "tap") {
        in.PressButton(arg);
        release_.push_back(arg);
    }
}

void Session::Frame() {
    engine_->Step(kDt);
    ++frame_;
    // Released after the step, so a tap is held for exactly one frame.
    for (const std::string& b : release_) engine_->input().ReleaseButton(b);
    release_.clear();
}

}  // namespace jb::levels
