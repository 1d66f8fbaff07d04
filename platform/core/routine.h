#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component and is
// started with Component::StartRoutine; its first step runs inside that call,
// and each co_await hands a wait to the engine, which resumes the routine after
// the frame calls of the frame in which the wait has elapsed.
#include <coroutine>
#include <functional>
#include <utility>

namespace jb {

enum class WaitKind { None, Scaled, Realtime, NextFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds(t): t seconds of scaled time (stands still while paused).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{WaitKind::Scaled, seconds, {}}};
}
// co_await WaitForSecondsRealtime(t): t seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{WaitKind::Realtime, seconds, {}}};
}
// co_await NextFrame(): resume in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
// co_await WaitUntil(pred): checked once a frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{WaitKind::Until, 0, std::move(pred)}};
}

using RoutineId = unsigned long long;

}  // namespace jb
