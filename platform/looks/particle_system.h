#pragma once
// A small particle emitter: particles are born at the object's position with
// a random lifetime, speed, size and colour, fall under a share of the
// physics gravity and are kept in world space for the renderer to draw.
// Draws come from the game-wide random, so a seeded run replays the same.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace jb {

struct Particle {
    Vector2 position;  // world
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    // Ranges are (min, max); equal ends give a fixed value.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;       // seconds of one emission cycle
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    Vector2 startLifetime{5, 5};
    Vector2 startSpeed{5, 5};
    Vector2 startSize{1, 1};
    Color startColor;
    Color startColor2;  // with randomColor, a random blend of the two
    bool randomColor = false;
    float gravityModifier = 0;
    Vector2 direction{0, 1};  // centre of the emission cone
    float spreadAngle = 25;   // full cone angle in degrees; 360 for every direction
    float shapeRadius = 0;    // particles are born within this distance of the centre

    void Play();
    // Stops emitting; particles alive go on until they die, unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    float systemTime() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles carried between frames
    bool cycleDone_ = false;
};

}  // namespace jb
