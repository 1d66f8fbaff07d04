#pragma once
// Drives the main camera: follows a target with damping and an optional dead
// zone, then adds a smooth shake scaled by amplitudeGain (0: none at all).
// It writes the camera in LateUpdate, after everything has moved.
#include "platform/core/component.h"

namespace jb {

class Camera;

class VirtualCamera : public Component {
public:
    Ref<Transform> follow;
    Vector2 offset;                 // added to the target's position
    Vector2 damping{0.25f, 0.25f};  // seconds to catch up on x and y; 0 sticks to the target
    Vector2 deadZone;               // half-size of the box, world units, the target moves in freely
    // Leads the way the target runs: its horizontal speed times lookAheadTime, at most
    // lookAheadMax units, eased over lookAheadSmoothing seconds so a turn swings smoothly.
    float lookAheadTime = 0;
    float lookAheadMax = 0;
    float lookAheadSmoothing = 0.5f;
    // Below the aim the dead zone may be shallower than above it (negative: deadZone.y), so a
    // jump is free but a drop is followed at once and the ground under the target stays in view.
    float deadZoneDown = -1;
    float dampingDown =
        -1;  // seconds to catch up on y while the target is below (negative: damping.y)
    // Looks down the way the target falls: its falling speed times lookDownTime, at least
    // lookDownMin units (a slow descent from high up shows the ground too), at most
    // lookDownMax, eased over lookDownSmoothing seconds.
    float lookDownTime = 0;
    float lookDownMin = 0;
    float lookDownMax = 0;
    float lookDownSmoothing = 0.2f;
    // A target that has kept its height this long (landed, or hovering) is centred again,
    // dead zone or not (0: never).
    float settleTime = 0;
    bool snapOnStart = true;  // the first frame starts on the target instead of damping to it
    // Keeps the view inside the scene's tile layers, so it never shows past a map's ends (a
    // map smaller than the view is centred).
    bool confineToMap = false;
    // Noise: the game scales the profile through the two gains.
    float amplitudeGain = 0;
    float frequencyGain = 1;
    float noiseAmplitude = 0.5f;  // world units of shake at gain 1
    float noiseFrequency = 1;     // base frequency in Hz at gain 1

    // Where the camera aims before the shake, and the shake itself.
    Vector2 followPoint() const { return aim_; }
    Vector2 shakeOffset() const { return shake_; }
    float lead() const { return lead_; }
    float lookDown() const { return drop_; }
    // The shake at a point of noise time, bounded by amplitudeGain * noiseAmplitude per axis.
    Vector2 NoiseAt(float noiseTime) const;

    void Awake() override;
    void LateUpdate() override;

private:
    static constexpr int kOctaves = 3;
    float phases_[2 * kOctaves] = {};
    Vector2 aim_;
    Vector2 velocity_;
    float lead_ = 0, leadVelocity_ = 0;
    float drop_ = 0, dropVelocity_ = 0;
    float still_ = 0;  // seconds the target has kept its height
    Vector2 lastTarget_;
    Vector2 shake_;
    float noiseTime_ = 0;
    bool placed_ = false;
    // The tile layers' extent, found on the first frame; empty when the scene has none.
    bool mapKnown_ = false;
    Vector2 mapMin_, mapMax_;
    void Confine(const Camera& cam);
};

}  // namespace jb
