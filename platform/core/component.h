#pragma once
// The base of every game component. The engine calls the virtual hooks; each
// hook's comment says when. Delayed calls and timed routines belong to their
// component and end with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/method.h"
#include "platform/core/object_pool.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"

namespace jb {

class Collider2D;
class Engine;
class Time;
class Input;
class PrefsStore;
struct Collision2D;
struct PointerEventData;

class Component : public pool::Pooled {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }
    bool CompareTag(const char* t) const { return owner_->CompareTag(t); }

    // The registered type name ("PlayerMovement"); set when built from data.
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string n) { typeName_ = std::move(n); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    bool started() const { return started_; }

    // --- engine hooks ---
    // When the object is created (or first activated), after every field and
    // reference of its scene or template has been set.
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Before its first physics step or frame call.
    virtual void Start() {}
    // Each physics step (0.02 s of scaled time), before the physics engine steps.
    virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    // Each frame.
    virtual void Update() { lacks_ |= kLacksUpdate; }
    // Each frame, after routines and delayed calls (cameras).
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    // Trigger contacts, after the physics step, on both objects of the pair.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) { lacks_ |= kLacksTriggerEnter; }
    virtual void OnTriggerStay2D(Collider2D& /*other*/) { lacks_ |= kLacksTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) { lacks_ |= kLacksTriggerExit; }
    // Solid contacts between non-trigger colliders, after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {
        lacks_ |= kLacksCollisionEnter;
    }
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {
        lacks_ |= kLacksCollisionExit;
    }
    // Pointer pressed or released on this UI object, before the frame calls.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // Each time the component stops being active and enabled.
    virtual void OnDisable() {}
    // At the end of the frame in which it or its object was destroyed.
    virtual void OnDestroy() {}

    // --- methods by name ---
    void RegisterMethod(std::string name, Method method);
    void RegisterMethod(std::string name, std::function<void()> method);
    bool HasMethod(std::string_view name) const;
    // Calls a registered method; false (and a warning) when there is none.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});

    // --- delayed calls (scaled time; a delay of 0 runs on a later frame) ---
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // --- timed routines ---
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- lookups and shortcuts ---
    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    Time& time() const;
    Input& input() const;
    PrefsStore& prefs() const;

    const Lifetime& lifetime() const { return lifetime_; }

    // The base hooks note that a type has none, so callers can skip it.
    enum Lacks : uint16_t {
        kLacksFixedUpdate = 1,
        kLacksUpdate = 2,
        kLacksLateUpdate = 4,
        kLacksTriggerEnter = 8,
        kLacksTriggerStay = 16,
        kLacksTriggerExit = 32,
        kLacksCollisionEnter = 64,
        kLacksCollisionExit = 128,
    };
    bool lacks(Lacks hook) const { return (lacks_ & hook) != 0; }

private:
    friend class Engine;
    friend class Scheduler;
    uint16_t lacks_ = 0;
    uint64_t seq_ = 0;  // attach order
    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable issued and not yet matched by OnDisable
    bool destroyed_ = false;
    std::vector<std::pair<std::string, Method>> methods_;
    Lifetime lifetime_;
};

inline const Lifetime& lifetimeOf(const Component* c) {
    return c->lifetime();
}

}  // namespace jb
