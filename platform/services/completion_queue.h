#pragma once
// Completions of the platform services: posted with a number of frames to
// wait, run on the main thread by Pump(), which the app calls once per frame
// after Engine::Frame (see PumpServices).
#include <functional>
#include <vector>

namespace jb {

class Engine;

class CompletionQueue {
public:
    // Runs `fn` on the Pump that comes `frames` pumps from now (at least the next one).
    void Post(int frames, std::function<void()> fn) {
        pending_.push_back({frames < 1 ? 1 : frames, std::move(fn)});
    }
    void Pump() {
        // Completions posted while we run wait for a later pump.
        std::vector<Entry> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (Entry& e : due) e.fn();
    }
    size_t size() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    struct Entry {
        int framesLeft;
        std::function<void()> fn;
    };
    std::vector<Entry> pending_;
};

// Delivers the due completions of every platform service the engine holds. Call once per
// frame, right after Engine::Frame (tests: after each Step).
void PumpServices(Engine& engine);

}  // namespace jb
