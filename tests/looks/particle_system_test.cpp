// Particle emission, simulation and the one-shot system stopping itself.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/looks/particle_system.h"
#include "platform/math/random.h"

namespace jb {
namespace {

// At 50 steps a second, an emission rate of 20 gives 0.4 of a particle per step.
constexpr double kDt = 1.0 / 50.0;

struct Rig {
    Engine e;
    GameObject& go = e.CreateObject("fx");
    ParticleSystem& ps = e.AddComponent<ParticleSystem>(go);

    // Sets a short one-shot effect but does not activate it, so that a test can change fields
    // before Start.
    Rig() {
        ps.loop = false;
        ps.duration = 1;
        ps.emissionRate = 20;
        ps.burstCount = 5;
        ps.startLifetime = {0.4f, 0.5f};
        ps.startSpeed = {1, 2};
        go.transform().setPosition({3, 4, 0});
    }
    void Start() {
        e.Activate(go);
        e.Step(kDt);  // the first frame has no time in it
    }
};

// Emission ends after 1 s, or 50 steps, and the loop runs 52. Particles born near the end live at
// least 0.4 s, so some remain; none lives past 0.5 s, so 30 further steps, to 1.64 s, outlast them
// all.
TEST(LooksParticles, OneShotEmitsForItsDurationThenStopsWhenParticlesAreGone) {
    Rig r;
    r.Start();
    EXPECT_TRUE(r.ps.isPlaying());
    EXPECT_EQ(r.ps.particleCount(), 5) << "the burst comes first";
    int born = 5;
    int last = r.ps.particleCount();
    for (int i = 0; i < 52; ++i) {
        r.e.Step(kDt);
        // Nothing has lived 0.4 s in the first frames, so the count only grows there.
        if (i < 15) born += r.ps.particleCount() - last;
        last = r.ps.particleCount();
    }
    EXPECT_NEAR(born, 5 + 6, 1) << "20 per second over the first 0.3 s";
    EXPECT_FALSE(r.ps.isEmitting());
    EXPECT_TRUE(r.ps.isPlaying()) << "still playing while particles live";
    EXPECT_GT(r.ps.particleCount(), 0);
    r.e.Steps(30, kDt);
    EXPECT_EQ(r.ps.particleCount(), 0);
    EXPECT_FALSE(r.ps.isPlaying());
    EXPECT_TRUE(r.ps.isStopped());
}

// Equal ends of a range and no spread take the chance out: each particle leaves along x at speed 2
// and is 1 unit away after half a second.
TEST(LooksParticles, ParticlesMoveFromTheEmitterAndFallWithGravity) {
    Rig r;
    r.ps.burstCount = 20;
    r.ps.emissionRate = 0;
    r.ps.startLifetime = {10, 10};
    r.ps.direction = {1, 0};
    r.ps.spreadAngle = 0;
    r.ps.startSpeed = {2, 2};
    r.ps.gravityModifier = 1;
    r.Start();
    for (const Particle& p : r.ps.particles()) EXPECT_EQ(p.position, Vector2(3, 4));
    r.e.Steps(25, kDt);  // half a second
    for (const Particle& p : r.ps.particles()) {
        EXPECT_NEAR(p.position.x, 3 + 2 * 0.5f, 1e-3f);
        EXPECT_LT(p.position.y, 4 - 0.9f) << "fell about g t^2 / 2";
        EXPECT_NEAR(p.age, 0.5f, 1e-3f);
    }
}

// After Stop the system is no longer playing, yet it counts as stopped only once its last particle
// is gone.
TEST(LooksParticles, StopLetsParticlesDieAndClearRemovesThem) {
    Rig r;
    r.ps.loop = true;
    r.Start();
    r.e.Steps(10, kDt);
    r.ps.Stop();
    EXPECT_FALSE(r.ps.isPlaying());
    EXPECT_FALSE(r.ps.isStopped());
    int n = r.ps.particleCount();
    r.e.Step(kDt);
    EXPECT_LE(r.ps.particleCount(), n) << "no new ones";
    r.ps.Clear();
    EXPECT_TRUE(r.ps.isStopped());
    r.ps.Play();
    r.e.Step(kDt);
    // Play starts over with the burst; the 0.4 of a particle due in that step adds none.
    EXPECT_EQ(r.ps.particleCount(), 5);
}

TEST(LooksParticles, SameSeedSameParticles) {
    auto run = [] {
        // Seeded anew in each run, before anything can draw from the shared generator.
        GameRandom().Seed(42);
        Rig r;
        r.ps.shapeRadius = 0.5f;
        r.ps.randomColor = true;
        r.ps.startColor2 = {1, 0, 0, 0};
        r.Start();
        r.e.Steps(10, kDt);
        // Returned by value, so the particles outlive the rig.
        return r.ps.particles();
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].color, b[i].color);
    }
}

}  // namespace
}  // namespace jb
