/*
 * Runs components' coroutine routines and their delayed calls by method name. StartRoutine takes
 * over a coroutine frame and runs its first step, Resume files the wait that step left in its
 * promise, and ResumeDue continues the routine once Due agrees. Stopping a routine only marks its
 * entry, which the next ResumeDue sweeps out, so the list does not shrink under a running loop.
 * Both lists watch the owner's lifetime, so nothing is resumed or called for a component that is
 * gone.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace jb {

// ---------------------------------------------------------------- routines

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
    // After release() no Routine object will destroy the frame, so each path below must store the
    // handle or destroy it.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        // Inactive objects run no routines.
        Log::Warning("Routine not started: " + owner.name() + " is inactive");
        h.destroy();
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->owner = &owner;
    e->watch = owner.lifetime().watch();
    e->handle = h;
    // The entry lives on the heap, so this reference holds even if the first step starts another
    // routine and routines_ reallocates.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    RoutineId id = ref.id;
    Resume(ref);  // the first step runs now
    return id;
}

void Scheduler::Resume(RoutineEntry& e) {
    e.running = true;
    // Without this reset, the wait of the previous step could be read again after the resume.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    if (e.killed || e.handle.done()) {
        e.killed = true;
        return;
    }
    WaitRequest w = std::move(e.handle.promise().wait);
    e.kind = w.kind;
    e.suspendFrame = time_.frameCount();
    switch (w.kind) {
        case WaitKind::Scaled:
            e.due = time_.timeAsDouble() + w.seconds;
            break;
        case WaitKind::Realtime:
            e.due = time_.realtimeSinceStartup() + w.seconds;
            break;
        case WaitKind::Until:
            e.until = std::move(w.until);
            break;
        default:
            break;
    }
}

// A 0.5 second wait begun at time 2.0 is due at 2.5; the 1e-6 slack accepts a clock that lands a
// rounding error short. An empty predicate counts as met.
bool Scheduler::Due(const RoutineEntry& e) const {
    switch (e.kind) {
        case WaitKind::Scaled:
            return time_.timeAsDouble() + 1e-6 >= e.due;
        case WaitKind::Realtime:
            return time_.realtimeSinceStartup() + 1e-6 >= e.due;
        case WaitKind::Until:
            return !e.until || e.until();
        default:
            return true;
    }
}

void Scheduler::ResumeDue() {
    // Routines started while these run wait for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.killed || e.watch.expired()) {
            e.killed = true;
            continue;
        }
        // Even WaitForSeconds(0) begun in frame 10 resumes in frame 11 at the earliest.
        if (e.suspendFrame >= time_.frameCount()) continue;  // never twice in one frame
        if (Due(e)) Resume(*routines_[i]);
    }
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) {
        if (!e->killed) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    routines_.erase(it, routines_.end());
}

void Scheduler::StopRoutine(Component& owner, RoutineId id) {
    for (auto& e : routines_)
        if (e->owner == &owner && e->id == id) {
            e->killed = true;
            // A routine that stops itself is still executing, and destroying a coroutine that is
            // not suspended is undefined, so its frame waits for the sweep in ResumeDue.
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

void Scheduler::StopRoutines(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner && !e->killed) {
            e->killed = true;
            if (!e->running) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (const auto& e : routines_)
        if (!e->killed) ++n;
    return n;
}

// ----------------------------------------------------------- delayed calls

void Scheduler::ScheduleCall(Component& owner, std::string_view method, float delay) {
    if (!owner.HasMethod(method)) {
        Log::Warning("Delayed call to unknown method " + std::string(method) + " on " +
                     owner.name());
        return;
    }
    calls_.push_back({&owner, owner.lifetime().watch(), std::string(method),
                      time_.timeAsDouble() + std::max(0.f, delay), time_.frameCount()});
}

void Scheduler::CancelCalls(Component& owner, std::string_view method) {
    std::erase_if(calls_, [&](const DelayedCall& c) {
        return c.owner == &owner && (method.empty() || c.method == method);
    });
}

bool Scheduler::HasCall(const Component& owner, std::string_view method) const {
    for (const DelayedCall& c : calls_)
        if (c.owner == &owner && (method.empty() || c.method == method) && !c.watch.expired())
            return true;
    return false;
}

void Scheduler::MakeDueCalls() {
    // Due calls in the order they were scheduled; calls scheduled while these
    // run wait for a later frame.
    const double now = time_.timeAsDouble();
    const long long frame = time_.frameCount();
    std::vector<DelayedCall> due;
    // Calls to keep move to the front; due and expired ones go to the tail in their old order. The
    // due ones are moved to a local list because the methods called may change calls_.
    auto it = std::stable_partition(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.watch.expired() ? false : !(c.scheduledFrame < frame && now + 1e-6 >= c.due);
    });
    for (auto i = it; i != calls_.end(); ++i)
        if (!i->watch.expired()) due.push_back(std::move(*i));
    calls_.erase(it, calls_.end());
    for (DelayedCall& c : due) {
        // An earlier call in this pass may have destroyed this owner. The watch is tested first,
        // since the pointer must not be followed once it has expired.
        if (c.watch.expired() || c.owner->destroyed_) continue;
        c.owner->CallMethod(c.method);
    }
}

void Scheduler::DropExpiredCalls() {
    std::erase_if(calls_, [](const DelayedCall& c) { return c.watch.expired(); });
}

void Scheduler::Clear() {
    // Frames are destroyed even if running, so this must not be called from inside a routine.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    calls_.clear();
}

}  // namespace jb
