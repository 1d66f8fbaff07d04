/*
 * Forwards a component's requests for delayed calls, routines and shared services to the engine of
 * its object, and keeps the component's own table of methods callable by name. Whatever goes
 * through engine() follows the owner pointer, which is null until the engine attaches the
 * component, so a constructor can register methods but cannot schedule calls or start routines.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace jb {

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Without an owner the flag is only stored; AttachComponent and Activate read it later.
    if (owner_) engine().ComponentEnabledChanged(*this);
}

void Component::RegisterMethod(std::string name, Method method) {
    // A name registered again replaces its method, so names stay unique and the searches can stop
    // at the first match.
    for (auto& [n, m] : methods_)
        if (n == name) {
            m = std::move(method);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(method));
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    RegisterMethod(std::move(name), Method([m = std::move(method)](const MethodArg&) { m(); }));
}

bool Component::HasMethod(std::string_view name) const {
    for (const auto& [n, m] : methods_)
        if (n == name) return true;
    return false;
}

bool Component::CallMethod(std::string_view name, const MethodArg& arg) {
    for (auto& [n, m] : methods_)
        if (n == name) {
            Method copy = m;  // the method may register others
            copy(arg);
            return true;
        }
    Log::Warning(std::string(typeName_.empty() ? "Component" : typeName_) + " on " +
                 owner_->name() + " has no method " + std::string(name));
    return false;
}

void Component::Invoke(std::string_view method, float delay) {
    engine().ScheduleCall(*this, method, delay);
}
void Component::CancelInvoke() {
    // The empty name stands for all of this component's calls.
    engine().CancelCalls(*this, {});
}
void Component::CancelInvoke(std::string_view method) {
    engine().CancelCalls(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return engine().HasCall(*this, method);
}

RoutineId Component::StartRoutine(Routine routine) {
    return engine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    engine().StopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    engine().StopRoutines(*this);
}

Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
PrefsStore& Component::prefs() const {
    return engine().prefs();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing gives the exception in flight a type to catch. The function is noexcept, so
        // one that got out would end the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

}  // namespace jb
