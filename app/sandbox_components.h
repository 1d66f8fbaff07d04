#pragma once
// Components of the sandbox scene, for trying the engine by hand and by script.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class OnScreenJoystick;
class Text;

// Logs the trigger contacts of its object's colliders.
class TriggerLogger : public Component {
public:
    std::string label = "Zone";
    int enterCount = 0;
    int stayCount = 0;
    int exitCount = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

// Pushes its body sideways from the "Horizontal" axis (keys, pad) or the
// on-screen joystick, whichever is deflected more.
class BoxPusher : public Component {
public:
    float force = 40;                // newtons at full deflection
    float maxSpeed = 5;              // no more push along the way it already moves this fast
    Ref<OnScreenJoystick> joystick;  // the scene's joystick when unset

    void Start() override;
    void FixedUpdate() override;
    float Deflection() const;
};

// Plays a sound cue when its object hits something hard enough, at most once
// per interval so a box sliding over bumps does not rattle.
class ImpactSound : public Component {
public:
    std::string cue;  // jb::cues::Bullets unless the data names another
    float minSpeed = 1.5f;
    float minInterval = 0.15f;
    int played = 0;

    ImpactSound();
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    double last_ = -1e9;
};

// The sandbox's panel: the shake button's method and the effects slider's
// start value.
class SandboxPanel : public Component {
public:
    float shakeIntensity = 3;
    float shakeTime = 0.5f;
    int shakes = 0;

    SandboxPanel();
    void Start() override;
    void ShakeCamera();
};

// Frames per second from unscaled frame times, smoothed, shown a few times a
// second so it can be read.
class FpsCounter : public Component {
public:
    Ref<Text> text;
    float smoothing = 0.1f;         // share of each new frame in the average
    float refreshInterval = 0.25f;  // seconds between text changes
    float averageDelta = 0;

    void Update() override;

private:
    float sinceRefresh_ = 1e9f;
};

}  // namespace jb
