#pragma once
// Frame time, the fixed physics step, the time scale and real time.

namespace jb {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A stall longer than this counts as this much, so it cannot start a
    // spiral of catch-up physics steps.
    static constexpr float kMaximumDeltaTime = 0.1f;

    // Scaled frame time; the fixed step inside physics steps.
    float deltaTime() const {
        return inFixedStep_ ? kFixedDeltaTime : static_cast<float>(delta_ * scale_);
    }
    float unscaledDeltaTime() const { return static_cast<float>(delta_); }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Scaled time since the engine started, at the start of this frame.
    float time() const { return static_cast<float>(scaledTime_); }
    double timeAsDouble() const { return scaledTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Real time read from the clock at the start of this frame.
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    long long frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double delta_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    float scale_ = 1;
    long long frame_ = 0;
    bool inFixedStep_ = false;
};

// Whether a countdown that is decremented by the frame time has run out. A
// frame time like 1/60 s has no exact float form, so after its nominal number
// of frames a countdown can stand a rounding error above zero and would wait a
// whole frame more; anything this close to zero has run out.
inline constexpr float kCountdownSlack = 1e-4f;
inline bool RunOut(float countdown) {
    return countdown <= kCountdownSlack;
}

}  // namespace jb
