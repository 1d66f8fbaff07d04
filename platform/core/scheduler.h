#pragma once
// Timed routines and delayed calls of components: started and cancelled by
// their owners, resumed and made by the engine in steps 5 and 6 of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace jb {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() { Clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- routines ---
    // Runs the first step now; 0 when the owner is inactive or the routine empty.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    // Step 5: resumes the routines whose wait has elapsed, once a frame at most.
    void ResumeDue();
    size_t routineCount() const;

    // --- delayed calls ---
    void ScheduleCall(Component& owner, std::string_view method, float delay);
    void CancelCalls(Component& owner, std::string_view method);  // empty: all
    bool HasCall(const Component& owner, std::string_view method) const;
    // Step 6: makes the due calls in the order they were scheduled.
    void MakeDueCalls();
    // Forgets the calls of components that are gone.
    void DropExpiredCalls();
    size_t pendingCallCount() const { return calls_.size(); }

    // Ends every routine and forgets every call (engine teardown).
    void Clear();

private:
    struct DelayedCall {
        Component* owner;
        std::weak_ptr<char> watch;
        std::string method;
        double due;
        long long scheduledFrame;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::weak_ptr<char> watch;
        Routine::Handle handle;
        double due = 0;
        long long suspendFrame = 0;
        WaitKind kind = WaitKind::None;
        std::function<bool()> until;
        bool running = false;
        bool killed = false;
    };
    void Resume(RoutineEntry& e);
    bool Due(const RoutineEntry& e) const;

    const Time& time_;
    std::vector<DelayedCall> calls_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutine_ = 1;
};

}  // namespace jb
