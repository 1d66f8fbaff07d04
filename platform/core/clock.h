#pragma once
// Where real time comes from. The window uses the steady clock; tests and the
// headless runner use a manual clock that only moves when told.
#include <chrono>

namespace jb {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds
};

class ManualClock : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class SteadyClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace jb
