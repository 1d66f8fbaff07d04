#pragma once
// The engine: owns the scene objects, runs the frame, loads scenes. One frame
// is Engine::Frame(); read it to know the order of everything.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/signal.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace jb {

class PhysicsWorld;
class PrefsStore;
struct SceneDesc;
struct PointerEventData;
class TextCatalog;

// Which scene: a build index, or the path of a scene file (test scenes).
struct SceneRef {
    int buildIndex = -1;
    std::string path;
};

// Builds objects from scene and prefab data. The scene module implements it.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // Reads and checks a scene; nullptr and a message naming file, object and field on error.
    virtual std::shared_ptr<const SceneDesc> PrepareScene(const SceneRef& scene,
                                                          std::string* error) = 0;
    // Creates the scene's objects with their fields set, without creation calls.
    virtual bool BuildScene(Engine& engine, const SceneDesc& scene, std::vector<GameObject*>& roots,
                            std::string* error) = 0;
    // Creates one object tree from a template, without creation calls.
    virtual GameObject* BuildObject(Engine& engine, const std::shared_ptr<const ObjectDesc>& desc,
                                    Transform* parent, std::string* error) = 0;
    // Build index of a scene file, or -1.
    virtual int BuildIndexOf(const SceneRef& scene) const = 0;
    // The player-facing texts, or nullptr when there are none.
    virtual const TextCatalog* texts() { return nullptr; }
};

// A background scene load in progress.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }

private:
    friend class Engine;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
};

enum class LoadSceneMode { Single };

// Services the game reaches by type (audio, ads, game services...).
class Service {
public:
    virtual ~Service() = default;
};

struct EngineConfig {
    Clock* clock = nullptr;         // nullptr: the engine's own manual clock
    std::filesystem::path dataDir;  // empty: preferences in memory
    std::shared_ptr<ContentSource> content;
    int backgroundLoadFrames = 3;  // frames a background load takes at least
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in this order (the contract every component relies on):
    //  0. completions of the platform services (between frames), then latch input
    //  1. finish a pending scene switch: create the new scene's objects, then
    //     send the scene-loaded notification
    //  2. Start every enabled component that has not started
    //  3. fixed steps: per whole 0.02 s of scaled time, every physics-step call,
    //     one physics step, then the trigger and collision contacts
    //  4. UI focus navigation, pointer events on UI objects, then every frame
    //     call in a stable order
    //  5. timed routines whose wait has elapsed
    //  6. delayed calls that are due
    //  7. late calls, then rendering when there is a window
    //  8. end of frame: destroy what was marked, then a synchronous scene load
    void Frame();
    // Advances the manual clock by dt and runs one frame (tests, headless).
    void Step(double dt);
    void Steps(int frames, double dt);

    Time& time() { return time_; }
    Input& input() { return input_; }
    PrefsStore& prefs() { return *prefs_; }
    PhysicsWorld& physics() { return *physics_; }
    ManualClock* manualClock() { return manualClock_.get(); }
    ContentSource* content() { return config_.content.get(); }

    // --- objects ---
    // A new empty object; the creation calls run when Activate is called on
    // it (or at once through the helpers below).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class T, class... A>
    T& AddComponent(GameObject& go, A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AttachComponent(go, std::move(c));
        return ref;
    }
    Component& AttachComponent(GameObject& go, std::unique_ptr<Component> c);
    // Issues creation and enable calls for a freshly built tree (scene order).
    void Activate(GameObject& root);
    // Spawns a copy of a template at a world position and rotation.
    GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t) { return Instantiate(t, {}, {}, nullptr); }
    // Marks for removal at the end of the frame (or after a delay of scaled time).
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject& go);

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;  // active objects by name
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectOfType<T>(
            [&](T* t) {
                found = t;
                return false;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>(
            [&](T* t) {
                out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    // Calls fn for each component of type T in creation order until it returns false.
    template <class T, class Fn>
    void ForEachObjectOfType(Fn fn, bool includeInactive = false) const {
        static const size_t slot = TypeSlot(typeid(T));
        const std::vector<Component*>& list = ComponentsOfType(slot, &IsA<T>);
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            Component* c = list[i];
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (!fn(AsA<T>(c))) return;
        }
    }
    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;

    // --- scenes ---
    // Synchronous: at the end of this frame; the new scene starts next frame.
    void LoadScene(int buildIndex);
    void LoadScene(const SceneRef& scene);
    // Background: reads over several frames; the switch happens on the frame after done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const SceneRef& scene);
    // Loads a scene right now, outside the frame (start of a run, tests).
    bool LoadSceneNow(const SceneRef& scene, std::string* error = nullptr);
    int activeSceneIndex() const { return activeScene_.buildIndex; }
    const SceneRef& activeScene() const { return activeScene_; }
    const std::string& lastSceneError() const { return lastSceneError_; }
    Signal<int, LoadSceneMode> sceneLoaded;

    // --- services by type ---
    // Each type's slot is looked up once per process: hashing the type's name on every
    // call cost more than the work of many of the callers, several times a frame.
    template <class T>
    T* service() const {
        static const size_t slot = ServiceSlot(typeid(T));
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }
    template <class T>
    T& setService(std::unique_ptr<T> s) {
        static const size_t slot = ServiceSlot(typeid(T));
        T& ref = *s;
        if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = &ref;
        services_[std::type_index(typeid(T))] = std::move(s);
        return ref;
    }

    // --- pointer events on UI ---
    // Installed by the UI module: which UI object is under a screen point.
    std::function<GameObject*(Vector2 screen)> uiHitTest;
    // Sends a pointer press or release straight to a named object (scripts).
    void QueuePointerOnObject(GameObject& target, int pointerId, bool down);

    // --- frame hooks ---
    std::function<void()> onRender;         // step 7, when there is a window
    std::function<void()> onBetweenFrames;  // step 0: service completions
    std::function<void()> onUiNavigation;   // step 4, first: keyboard and gamepad focus

    // --- used by Component ---
    void ScheduleCall(Component& owner, std::string_view method, float delay) {
        scheduler_.ScheduleCall(owner, method, delay);
    }
    void CancelCalls(Component& owner, std::string_view method) {  // empty: all
        scheduler_.CancelCalls(owner, method);
    }
    bool HasCall(const Component& owner, std::string_view method) const {
        return scheduler_.HasCall(owner, method);
    }
    RoutineId StartRoutine(Component& owner, Routine routine) {
        return scheduler_.StartRoutine(owner, std::move(routine));
    }
    void StopRoutine(Component& owner, RoutineId id) { scheduler_.StopRoutine(owner, id); }
    void StopRoutines(Component& owner) { scheduler_.StopRoutines(owner); }
    void ComponentEnabledChanged(Component& c);
    void ObjectActiveChanged(GameObject& go, bool nowActive);
    // Counts parent changes of live objects, so caches that follow the tree know to look again.
    void NoteHierarchyChange() { ++hierarchyVersion_; }
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Counts components attached, so what is known about an object's hooks can be kept.
    uint64_t componentsAttached() const { return nextSeq_; }

    // How far scaled time has run into the next physics step, 0..1 (renderers interpolate by it).
    double fixedStepFraction() const { return accumulator_ / Time::kFixedDeltaTime; }

    size_t pendingCallCount() const { return scheduler_.pendingCallCount(); }
    size_t routineCount() const { return scheduler_.routineCount(); }

private:
    struct PendingPointer {
        Ref<GameObject> target;
        int id;
        Vector2 screen;
        bool down;
    };
    struct PendingSwitch {
        SceneRef scene;
        std::shared_ptr<const SceneDesc> desc;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 0;
        bool async = false;
    };

    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    // One already known to be a T: a component type needs no check, an interface a cross cast.
    template <class T>
    static T* AsA(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    // The components of a type, kept up to date as they are added (lookups by
    // type do not scan every component); may hold destroyed ones until the flush.
    // `slot` is the type's TypeSlot, found once per type: hashing its name on every call cost
    // more than many of the lookups.
    const std::vector<Component*>& ComponentsOfType(size_t slot,
                                                    bool (*isA)(const Component*)) const;
    enum Hook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };
    template <class Call>
    void RunHook(Hook hook, uint16_t lacks, Call call);
    void DropGone();

    // The frame passes (engine_passes.cpp).
    void StartPass();
    void FixedStepPass();
    void UpdatePass();
    void LatePass();
    void PointerPass();
    void EndOfFrame();
    // Object lifetime (engine_objects.cpp).
    void CallAwake(Component& c);
    void EnableCalls(GameObject& go, bool active);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void MarkDestroy(GameObject* go);
    void MarkDueTimedDestroys();
    void FlushDestroyed();
    // Scene switching (engine_scenes.cpp).
    void PrepareSyncLoad();
    void AdvanceSwitches();
    bool SwitchScene(const SceneRef& scene, const SceneDesc* desc, std::string* error);
    void UnloadSceneObjects();

    EngineConfig config_;
    std::unique_ptr<ManualClock> manualClock_;
    Clock* clock_;
    double lastClock_ = 0;
    double accumulator_ = 0;
    Time time_;
    Scheduler scheduler_;  // after time_, which it reads
    Input input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    static size_t ServiceSlot(std::type_index type);  // the same in every engine
    static size_t TypeSlot(std::type_index type);     // for component types, the same
    std::vector<Service*> serviceSlots_;              // by slot, null where none is set

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null when gone
    uint64_t nextSeq_ = 1;
    uint64_t hierarchyVersion_ = 0;
    // Per frame hook, the components that may have it, in creation order.
    std::vector<Component*> hooks_[kHookCount];
    bool hookLacking_[kHookCount] = {};
    std::vector<Component*> unstarted_;
    struct TypedList {
        std::vector<Component*> list;
        uint64_t scannedSeq = 0;
    };
    // By type slot; a deque, so a list stays put while a lookup of a new type adds one.
    mutable std::deque<TypedList> typed_;
    std::vector<GameObject*> toDestroy_;
    std::vector<Component*> componentsToDestroy_;
    struct TimedDestroy {
        Ref<GameObject> target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<PendingPointer> pendingPointers_;
    std::vector<std::pair<int, Ref<GameObject>>> pressedBy_;  // pointer id -> pressed object

    SceneRef activeScene_;
    std::string lastSceneError_;
    std::unique_ptr<PendingSwitch> syncLoad_;  // asked this frame, done at its end
    std::unique_ptr<PendingSwitch> ready_;     // switch at the next frame's start
    std::vector<std::unique_ptr<PendingSwitch>> asyncLoads_;
    bool inFrame_ = false;
};

}  // namespace jb
