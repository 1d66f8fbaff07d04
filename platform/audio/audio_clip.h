#pragma once
// A sound as mono float PCM in [-1, 1]. Clips are shared and never change
// once rendered, so channels and backends hold them by shared pointer.
// A clip knows its length from the start; its samples may be rendered only
// when something first listens to them (headless runs never do).
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace jb {

class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    // A clip of these samples.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)),
          sampleRate(sampleRate),
          frames_(samples.size()),
          samples_(std::move(samples)),
          rendered_(true) {}
    // A clip of `frames` samples that render() makes on first use; render must
    // give exactly that many.
    AudioClip(std::string name, int sampleRate, size_t frames, Render render)
        : name(std::move(name)),
          sampleRate(sampleRate),
          frames_(frames),
          render_(std::move(render)) {}

    std::string name;
    int sampleRate = 44100;

    size_t frames() const { return frames_; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames_) / sampleRate : 0.f; }
    // Safe from any thread; the first call renders them.
    const std::vector<float>& samples() const {
        std::call_once(once_, [this] {
            if (rendered_) return;
            if (render_) samples_ = render_();
            samples_.resize(frames_, 0.f);  // a recipe that ran long or short keeps the length
            render_ = nullptr;
            rendered_ = true;
        });
        return samples_;
    }
    bool rendered() const { return rendered_.load(); }

private:
    size_t frames_;
    mutable std::vector<float> samples_;
    mutable Render render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_ = false;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace jb
