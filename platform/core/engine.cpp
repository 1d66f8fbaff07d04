#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/pointer_event.h"

namespace jb {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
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
    for (auto& o : objects_) MarkDestroy(o.get());
    for (GameObject* go : toDestroy_) {
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    calls_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->lifetime_.expire();
        o->lifetime_.expire();
    }
    components_.clear();
    for (auto& list : hooks_) list.clear();
    unstarted_.clear();
    typed_.clear();
    objects_.clear();
    services_.clear();
    physics_.reset();
}

// ---------------------------------------------------------------- the frame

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
    RoutinePass();      // 5
    DelayedCallPass();  // 6
    LatePass();         // 7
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

void Engine::StartPass() {
    // Components started here may spawn more; those start next frame.
    size_t n = unstarted_.size();
    bool any = false;
    for (size_t i = 0; i < n && i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->destroyed_ || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        any = true;
        c->Start();
    }
    if (any) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

template <class Call>
void Engine::RunHook(Hook hook, uint16_t lacks, Call call) {
    // Components added during the pass wait for the next one.
    std::vector<Component*>& list = hooks_[hook];
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(c);
        if (c->lacks_ & lacks) hookLacking_[hook] = true;
    }
    if (hookLacking_[hook]) {
        hookLacking_[hook] = false;
        std::erase_if(list, [&](Component* c) { return (c->lacks_ & lacks) != 0; });
    }
}

void Engine::FixedStepPass() {
    accumulator_ += time_.delta_ * time_.scale_;
    const double step = Time::kFixedDeltaTime;
    // A tiny tolerance keeps 0.02 steps from being lost to rounding.
    while (accumulator_ + 1e-6 >= step) {
        accumulator_ -= step;
        time_.inFixedStep_ = true;
        RunHook(kFixedUpdateHook, Component::kLacksFixedUpdate,
                [](Component* c) { c->FixedUpdate(); });
        physics_->Step(Time::kFixedDeltaTime);
        physics_->DispatchContacts();
        time_.inFixedStep_ = false;
    }
}

void Engine::UpdatePass() {
    RunHook(kUpdateHook, Component::kLacksUpdate, [](Component* c) { c->Update(); });
}

void Engine::LatePass() {
    RunHook(kLateUpdateHook, Component::kLacksLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Engine::PointerPass() {
    // First, so a click it queues goes out with this frame's pointer events.
    if (onUiNavigation) onUiNavigation();
    std::vector<PendingPointer> queued;
    queued.swap(pendingPointers_);
    if (uiHitTest) {
        for (const Input::PointerEvent& e : input_.pointerEvents()) {
            if (GameObject* hit = uiHitTest(e.screen))
                queued.push_back({hit, e.id, e.screen, e.down});
            else if (!e.down)
                queued.push_back({nullptr, e.id, e.screen, false});
        }
    }
    for (const PendingPointer& p : queued) {
        PointerEventData data{p.id, p.screen, p.target.get()};
        std::vector<Component*> targets;
        if (GameObject* t = p.target.get()) {
            if (!t->activeInHierarchy() || t->destroyPending()) continue;
            for (auto& c : t->components_) targets.push_back(c.get());
        }
        if (!p.down) {
            // A release also reaches whatever took the press, wherever the pointer is now.
            for (auto& [id, obj] : pressedBy_)
                if (id == p.id)
                    if (GameObject* t = obj.get(); t && t != p.target.get())
                        for (auto& c : t->components_) targets.push_back(c.get());
            std::erase_if(pressedBy_, [&](const auto& kv) { return kv.first == p.id; });
        } else if (p.target) {
            pressedBy_.push_back({p.id, p.target});
        }
        Ref<GameObject> keep = p.target;
        for (Component* c : targets) {
            if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
            if (p.down)
                c->OnPointerDown(data);
            else
                c->OnPointerUp(data);
        }
    }
}

// --------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.owner_->activeInHierarchy() || owner.destroyed_) {
        // Inactive objects run no routines.
        Log::Warning("Routine not started: " + owner.owner_->name() + " is inactive");
        h.destroy();
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->owner = &owner;
    e->watch = owner.lifetime_.watch();
    e->handle = h;
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    RoutineId id = ref.id;
    ResumeRoutine(ref);  // the first step runs now
    return id;
}

void Engine::ResumeRoutine(RoutineEntry& e) {
    e.running = true;
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    if (e.killed || e.handle.done()) {
        e.killed = true;
        return;
    }
    WaitRequest w = std::move(e.handle.promise().wait);
    e.kind = w.kind;
    e.suspendFrame = time_.frame_;
    switch (w.kind) {
        case WaitKind::Scaled:
            e.due = time_.scaledTime_ + w.seconds;
            break;
        case WaitKind::Realtime:
            e.due = time_.realtime_ + w.seconds;
            break;
        case WaitKind::Until:
            e.until = std::move(w.until);
            break;
        default:
            break;
    }
}

void Engine::RoutinePass() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.killed || e.watch.expired()) {
            e.killed = true;
            continue;
        }
        if (e.suspendFrame >= time_.frame_) continue;  // never twice in one frame
        bool due = false;
        switch (e.kind) {
            case WaitKind::Scaled:
                due = time_.scaledTime_ + 1e-6 >= e.due;
                break;
            case WaitKind::Realtime:
                due = time_.realtime_ + 1e-6 >= e.due;
                break;
            case WaitKind::Until:
                due = !e.until || e.until();
                break;
            default:
                due = true;
                break;
        }
        if (due) ResumeRoutine(*routines_[i]);
    }
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) {
        if (!e->killed) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    routines_.erase(it, routines_.end());
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    for (auto& e : routines_)
        if (e->owner == &owner && e->id == id) {
            e->killed = true;
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

void Engine::StopRoutines(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner && !e->killed) {
            e->killed = true;
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

size_t Engine::routineCount() const {
    size_t n = 0;
    for (const auto& e : routines_)
        if (!e->killed) ++n;
    return n;
}

// ----------------------------------------------------------- delayed calls

void Engine::ScheduleCall(Component& owner, std::string_view method, float delay) {
    if (!owner.HasMethod(method)) {
        Log::Warning("Delayed call to unknown method " + std::string(method) + " on " +
                     owner.owner_->name());
        return;
    }
    calls_.push_back({&owner, owner.lifetime_.watch(), std::string(method),
                      time_.scaledTime_ + std::max(0.f, delay), time_.frame_});
}

void Engine::CancelCalls(Component& owner, std::string_view method) {
    std::erase_if(calls_, [&](const DelayedCall& c) {
        return c.owner == &owner && (method.empty() || c.method == method);
    });
}

bool Engine::HasCall(const Component& owner, std::string_view method) const {
    for (const DelayedCall& c : calls_)
        if (c.owner == &owner && (method.empty() || c.method == method) && !c.watch.expired())
            return true;
    return false;
}

void Engine::DelayedCallPass() {
    // Due calls in the order they were scheduled; calls scheduled while these
    // run wait for a later frame.
    std::vector<DelayedCall> due;
    auto it = std::stable_partition(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.watch.expired()
                   ? false
                   : !(c.scheduledFrame < time_.frame_ && time_.scaledTime_ + 1e-6 >= c.due);
    });
    for (auto i = it; i != calls_.end(); ++i)
        if (!i->watch.expired()) due.push_back(std::move(*i));
    calls_.erase(it, calls_.end());
    for (DelayedCall& c : due) {
        if (c.watch.expired() || c.owner->destroyed_) continue;
        c.owner->CallMethod(c.method);
    }
}

// ------------------------------------------------------------------ objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *go;
    if (parent) ref.transform().SetParent(parent, false);
    objects_.push_back(std::move(go));
    return ref;
}

Component& Engine::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    c->owner_ = &go;
    c->seq_ = nextSeq_++;
    Component& ref = *c;
    go.components_.push_back(std::move(c));
    components_.push_back(&ref);
    for (auto& list : hooks_) list.push_back(&ref);
    unstarted_.push_back(&ref);
    // Added to a live object: it is created at once.
    if (go.inScene_ && go.activeInHierarchy()) {
        CallAwake(ref);
        if (ref.enabled_ && !ref.enabledCalled_) {
            ref.enabledCalled_ = true;
            ref.OnEnable();
        }
    }
    return ref;
}

void Engine::CallAwake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
}

void Engine::Activate(GameObject& root) {
    // Mark the whole tree first so components created now see a live tree.
    std::vector<GameObject*> order;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        order.push_back(&t->gameObject());
        t->gameObject().inScene_ = true;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : order) {
        if (!go->activeInHierarchy() || go->destroyPending_) continue;
        // Index loop: an Awake may add components to its own object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            CallAwake(*c);
            if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void Engine::EnableCalls(GameObject& go, bool active) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            CallAwake(*c);
            if (c->enabled_ && !c->enabledCalled_ && go.activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            StopRoutines(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::ObjectActiveChanged(GameObject& go, bool nowActive) {
    // The subtree below follows, except children that are inactive themselves.
    std::vector<GameObject*> order;
    std::vector<Transform*> stack{&go.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->gameObject();
        if (&o != &go && !o.activeSelf_) continue;
        order.push_back(&o);
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : order)
        if (o->inScene_ && !o->destroyPending_) EnableCalls(*o, nowActive);
}

void Engine::ComponentEnabledChanged(Component& c) {
    if (!c.owner_->inScene_ || c.destroyed_) return;
    bool active = c.isActiveAndEnabled();
    if (active && !c.enabledCalled_) {
        CallAwake(c);
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!active && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

GameObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    if (!t || !config_.content) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    std::string error;
    GameObject* go = config_.content->BuildObject(*this, t.desc(), parent, &error);
    if (!go) {
        Log::Error("Instantiate " + t.name() + ": " + error);
        return nullptr;
    }
    go->transform().setPosition(position);
    go->transform().setRotation(rotation);
    Activate(*go);
    return go;
}

void Engine::MarkDestroy(GameObject* go) {
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    toDestroy_.push_back(go);
    for (Transform* ch : go->transform().children()) MarkDestroy(&ch->gameObject());
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        timedDestroys_.push_back({go, time_.scaledTime_ + delay});
        return;
    }
    MarkDestroy(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (std::find(componentsToDestroy_.begin(), componentsToDestroy_.end(), c) ==
        componentsToDestroy_.end())
        componentsToDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    // Only whole trees survive: the root is what counts.
    go.transform().root()->gameObject().persistent_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    StopRoutines(*c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyNow(GameObject* go) {
    for (auto& c : go->components_) DestroyComponentNow(c.get());
}

void Engine::EndOfFrame() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->target) {
            it = timedDestroys_.erase(it);
        } else if (time_.scaledTime_ + 1e-6 >= it->due) {
            MarkDestroy(it->target.get());
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    FlushDestroyed();

    if (syncLoad_) {
        std::unique_ptr<PendingSwitch> s = std::move(syncLoad_);
        std::string error;
        s->desc = config_.content ? config_.content->PrepareScene(s->scene, &error) : nullptr;
        if (!s->desc) {
            lastSceneError_ = error.empty() ? "no content source" : error;
            Log::Error("Scene not loaded: " + lastSceneError_);
        } else {
            UnloadSceneObjects();
            ready_ = std::move(s);
        }
    }
}

void Engine::FlushDestroyed() {
    // Destruction calls may destroy more; keep going until nothing is left.
    while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentsToDestroy_);
        std::vector<GameObject*> gos;
        gos.swap(toDestroy_);
        for (Component* c : comps) DestroyComponentNow(c);
        for (GameObject* go : gos) DestroyNow(go);
        // Nothing may reach them from here on.
        DropGone();
        for (Component* c : comps) {
            c->lifetime_.expire();
            std::erase_if(c->owner_->components_, [&](const auto& p) { return p.get() == c; });
        }
        for (GameObject* go : gos) {
            for (auto& c : go->components_) c->lifetime_.expire();
            go->lifetime_.expire();
        }
        for (GameObject* go : gos) {
            go->transform().SetParent(nullptr, false);
            go->transform().DetachChildren();
        }
        std::erase_if(objects_,
                      [](const auto& o) { return o->destroyPending_ && !o->lifetime_.alive(); });
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.watch.expired(); });
}

// ------------------------------------------------------------------ lookups

void Engine::DropGone() {
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    for (auto& list : hooks_) std::erase_if(list, gone);
    std::erase_if(unstarted_, gone);
    for (auto& [type, t] : typed_) std::erase_if(t.list, gone);
}

const std::vector<Component*>& Engine::ComponentsOfType(std::type_index type,
                                                        bool (*isA)(const Component*)) const {
    TypedList& t = typed_[type];
    uint64_t last = nextSeq_ - 1;
    if (t.scannedSeq < last) {
        // Only the components added since the last look (creation order is seq order).
        auto from = std::upper_bound(components_.begin(), components_.end(), t.scannedSeq,
                                     [](uint64_t s, const Component* c) { return s < c->seq_; });
        for (auto it = from; it != components_.end(); ++it)
            if (!(*it)->destroyed_ && isA(*it)) t.list.push_back(*it);
        t.scannedSeq = last;
    }
    return t.list;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->name_ == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyPending_) out.push_back(o.get());
    return out;
}

void Engine::QueuePointerOnObject(GameObject& target, int pointerId, bool down) {
    pendingPointers_.push_back({&target, pointerId, {}, down});
}

// ------------------------------------------------------------------- scenes

void Engine::LoadScene(int buildIndex) {
    LoadScene(SceneRef{buildIndex, {}});
}

void Engine::LoadScene(const SceneRef& scene) {
    syncLoad_ = std::make_unique<PendingSwitch>();
    syncLoad_->scene = scene;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(SceneRef{buildIndex, {}});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const SceneRef& scene) {
    auto s = std::make_unique<PendingSwitch>();
    s->scene = scene;
    s->async = true;
    s->op = std::make_shared<AsyncOperation>();
    s->framesLeft = std::max(1, config_.backgroundLoadFrames);
    auto op = s->op;
    asyncLoads_.push_back(std::move(s));
    return op;
}

void Engine::AdvanceSwitches() {
    // A background load reads its data on its first frame and reports done
    // after its frames; the switch itself comes on the frame after that.
    if (!ready_) {
        for (auto& s : asyncLoads_) {
            if (s->op->done_) {
                UnloadSceneObjects();
                ready_ = std::move(s);
                break;
            }
        }
        std::erase(asyncLoads_, nullptr);
    }
    if (ready_) {
        std::unique_ptr<PendingSwitch> s = std::move(ready_);
        std::string error;
        if (!SwitchScene(s->scene, s->desc.get(), &error)) {
            lastSceneError_ = error;
            Log::Error("Scene not loaded: " + error);
        }
    }
    for (auto& s : asyncLoads_) {
        if (s->op->done_ || s->op->failed_) continue;
        if (!s->desc) {
            std::string error;
            s->desc = config_.content ? config_.content->PrepareScene(s->scene, &error) : nullptr;
            if (!s->desc) {
                s->op->failed_ = true;
                lastSceneError_ = error.empty() ? "no content source" : error;
                Log::Error("Scene not loaded: " + lastSceneError_);
                continue;
            }
        }
        int total = std::max(1, config_.backgroundLoadFrames);
        s->framesLeft--;
        s->op->progress_ = std::min(0.9f, 0.9f * static_cast<float>(total - s->framesLeft) / total);
        if (s->framesLeft <= 0) {
            s->op->progress_ = 1;
            s->op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& s) { return s && s->op->failed_; });
}

void Engine::UnloadSceneObjects() {
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_) MarkDestroy(o.get());
    // Run the destruction now: the old scene is gone before the new one starts.
    FlushDestroyed();
}

bool Engine::SwitchScene(const SceneRef& scene, const SceneDesc* desc, std::string* error) {
    if (!desc || !config_.content) {
        if (error) *error = "no scene data";
        return false;
    }
    std::vector<GameObject*> roots;
    if (!config_.content->BuildScene(*this, *desc, roots, error)) return false;
    activeScene_ = scene;
    if (activeScene_.buildIndex < 0) activeScene_.buildIndex = config_.content->BuildIndexOf(scene);
    lastSceneError_.clear();
    for (GameObject* r : roots) Activate(*r);
    sceneLoaded.Emit(activeScene_.buildIndex, LoadSceneMode::Single);
    return true;
}

bool Engine::LoadSceneNow(const SceneRef& scene, std::string* error) {
    std::string err;
    auto desc = config_.content ? config_.content->PrepareScene(scene, &err) : nullptr;
    if (!desc) {
        lastSceneError_ = err.empty() ? "no content source" : err;
        if (error) *error = lastSceneError_;
        Log::Error("Scene not loaded: " + lastSceneError_);
        return false;
    }
    UnloadSceneObjects();
    if (!SwitchScene(scene, desc.get(), &err)) {
        lastSceneError_ = err;
        if (error) *error = err;
        Log::Error("Scene not loaded: " + err);
        return false;
    }
    return true;
}

}  // namespace jb
