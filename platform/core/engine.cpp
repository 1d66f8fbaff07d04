// The engine façade: construction, teardown and the frame itself. The passes,
// object lifetime and scene switching have a file each beside this one; timed
// routines and delayed calls live in the Scheduler.
#include "platform/core/engine.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"

namespace jb {

Engine::Engine(EngineConfig config) : config_(std::move(config)), scheduler_(time_) {
    if (config_.clock) {
        clock_ = config_.clock;
    } else {
        manualClock_ = std::make_unique<ManualClock>();
        clock_ = manualClock_.get();
    }
    prefs_ = config_.dataDir.empty() ? std::make_unique<PrefsStore>(PrefsStore::InMemory())
                                     : std::make_unique<PrefsStore>(config_.dataDir);
    physics_ = std::make_unique<PhysicsWorld>();
    lastClock_ = clock_->Now();
}

Engine::~Engine() {
    // Everything goes, persistent objects too; destruction calls run first so
    // components can still reach the physics world and the services.
    physics_->BeginTeardown();
    toDestroy_.reserve(toDestroy_.size() + objects_.size());
    for (auto& o : objects_) MarkDestroy(o.get());
    for (GameObject* go : toDestroy_) {
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    scheduler_.Clear();
    components_.clear();
    for (auto& list : hooks_) list.clear();
    unstarted_.clear();
    typed_.clear();
    // Each object's references end as it goes, in one walk over memory that
    // no longer fits the caches: destructors let go of references without
    // following them.
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->lifetime_.expire();
        o->lifetime_.expire();
        o.reset();
    }
    objects_.clear();
    serviceSlots_.clear();
    services_.clear();
    physics_.reset();
}

size_t Engine::ServiceSlot(std::type_index type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, size_t> slots;
    std::lock_guard<std::mutex> hold(lock);
    return slots.emplace(type, slots.size()).first->second;
}

size_t Engine::TypeSlot(std::type_index type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, size_t> slots;
    std::lock_guard<std::mutex> hold(lock);
    return slots.emplace(type, slots.size()).first->second;
}

void Engine::Frame() {
    inFrame_ = true;
    double now = clock_->Now();
    double raw = now - lastClock_;
    lastClock_ = now;
    double dt = std::clamp(raw, 0.0, static_cast<double>(Time::kMaximumDeltaTime));
    time_.frame_++;
    time_.delta_ = dt;
    time_.unscaledTime_ += dt;
    time_.scaledTime_ += dt * time_.scale_;
    time_.realtime_ = now;

    if (onBetweenFrames) onBetweenFrames();  // 0
    input_.BeginFrame();
    AdvanceSwitches();  // 1
    StartPass();        // 2
    FixedStepPass();    // 3
    PointerPass();      // 4
    UpdatePass();
    scheduler_.ResumeDue();     // 5
    scheduler_.MakeDueCalls();  // 6
    LatePass();                 // 7
    if (onRender) onRender();
    EndOfFrame();  // 8
    inFrame_ = false;
}

void Engine::Step(double dt) {
    if (manualClock_) manualClock_->Advance(dt);
    Frame();
}

void Engine::Steps(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

}  // namespace jb
