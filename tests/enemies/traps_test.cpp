/*
 * Checks the level hazards one by one: their damage timing, what they do when hit, and how they
 * rearm. Hazards that hurt on lasting contact get a helper component that repeats the contact
 * while the engine runs; for the others the test calls the enter and exit handlers itself, then
 * runs the engine so that delayed calls can fire.
 */
#include "enemies/barrido.h"
#include "enemies/dead_zone.h"
#include "enemies/destroy_when_hit.h"
#include "enemies/explosive_barrel.h"
#include "enemies/falling_spike.h"
#include "enemies/flames.h"
#include "enemies/hammer.h"
#include "enemies/hell_floor.h"
#include "enemies/hero_link.h"
#include "enemies/spikes_behaviour.h"
#include "platform/looks/sprite_renderer.h"
#include "runflow/manager.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

// Feeds a stay contact each physics step, like a hero standing in the hazard.
template <class T>
struct Stander : Component {
    // Both pointers must be set before the object is activated, because FixedUpdate uses them
    // without a check.
    T* hazard = nullptr;
    Collider2D* heroBox = nullptr;
    void FixedUpdate() override { hazard->OnTriggerStay2D(*heroBox); }
};

template <class T>
T& StayHazard(EnemyTest& t) {
    // The hazard and its feeder share one object, which the engine owns; the returned reference
    // lets a test set further fields before the first step.
    GameObject& go = t.Obj("Hazard");
    auto& h = t.Add<T>(go);
    auto& s = t.Add<Stander<T>>(go);
    s.hazard = &h;
    s.heroBox = t.heroBox;
    t.engine->Activate(go);
    return h;
}

// The checks fall at 0.44, 0.54, 1.00 and 1.10 s, so they bracket both stings of 20 without
// depending on the exact step.
TEST_F(EnemyTest, SpikesStingAfterOneCooldownThenEveryHalfSecond) {
    StayHazard<SpikesBehaviour>(*this);
    Run(0.44f);
    EXPECT_EQ(Health(), 100);
    Run(0.1f);
    EXPECT_EQ(Health(), 80);
    Run(0.46f);
    EXPECT_EQ(Health(), 80);
    Run(0.1f);
    EXPECT_EQ(Health(), 60);
}

// Two hits of 33: the first within 0.04 s of contact, the second between 0.94 and 1.14 s.
TEST_F(EnemyTest, BurningFloorHurtsAtOnceThenEverySecond) {
    StayHazard<HellFloor>(*this);
    Run(0.04f);
    EXPECT_EQ(Health(), 67);
    Run(0.9f);
    EXPECT_EQ(Health(), 67);
    Run(0.2f);
    EXPECT_EQ(Health(), 34);
}

TEST_F(EnemyTest, FlamesWarmUpThenBurnAndStayOnWhileHitting) {
    GameObject& flame = Obj("Flame");
    engine->Activate(flame);
    flame.SetActive(false);
    auto& f = StayHazard<Flames>(*this);
    f.flame = &flame;
    // The jet is lit by 4.1 s, still harmless at 4.9 s and has hit once by 5.2 s. The last run
    // ends at 8.2 s, more than 3 s after lighting, and needs at least five further hits of 10.
    Run(4.1f);
    EXPECT_TRUE(flame.activeSelf());
    Run(0.8f);
    EXPECT_EQ(Health(), 100);  // warming up
    Run(0.3f);
    EXPECT_EQ(Health(), 90);
    Run(3.f);  // hits keep the jet burning past its 3 s
    EXPECT_TRUE(flame.activeSelf());
    EXPECT_LE(Health(), 40);
}

TEST_F(EnemyTest, BarrelExplodesOncePerHitAndWreckHappensOnce) {
    GameObject& b = Obj("Barrel");
    auto& barrel = Add<ExplosiveBarrel>(b);
    barrel.explosion = Blank("Boom");
    engine->Activate(b);
    GameObject& t = Obj("Turret");
    Add<SpriteRenderer>(t);
    auto& wreck = Add<DestroyWhenHit>(t);
    GameObject& gun = Obj("Gun");
    engine->Activate(gun);
    wreck.objectToDestroy = &gun;
    wreck.explosion = Blank("Boom");
    wreck.isTurret = true;
    wreck.turretOff = "wrecked";
    engine->Activate(t);
    // Parked high up, so the touches that matter are the direct handler calls below.
    Collider2D& bullet =
        *Block("Bullet", {0, 50, 0}, {1, 1}, tags::PlayerBullet).GetComponent<Collider2D>();
    Collider2D& fire =
        *Block("Fire", {0, 60, 0}, {1, 1}, tags::Fireball).GetComponent<Collider2D>();
    barrel.OnTriggerEnter2D(bullet);
    barrel.OnTriggerEnter2D(bullet);
    wreck.OnTriggerEnter2D(fire);
    wreck.OnTriggerEnter2D(bullet);
    Run(0.2f);
    // Two explosions come from the barrel's two hits and one from the turret, whose second hit
    // adds nothing.
    EXPECT_EQ(Count("Boom"), 3);
    EXPECT_EQ(Cues("miniExplosion"), 2);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(Steps(AchievementNames::Cannondestroyer), 1);
    EXPECT_EQ(Count("Gun"), 0);
    EXPECT_EQ(t.GetComponent<SpriteRenderer>()->sprite, "wrecked");
}

TEST_F(EnemyTest, FallingSpikeHitsThenRearmsPointingDown) {
    GameObject& go = Obj("Spike", {0, 5, 0});
    go.transform().setEulerAngles({0, 0, 180});
    auto& body = Add<Rigidbody2D>(go);
    body.constraints = kFreezeAll;
    auto& s = Add<FallingSpike>(go);
    s.restartTime = 1;
    s.startTime = 2;
    engine->Activate(go);
    engine->Step(0.02);
    // Moves the spike as if it had fallen, so the later check at {0, 5} proves it was put back.
    // The delayed restart has to fire although the hit switched the object off.
    go.transform().setPosition({3, 1, 0});
    s.OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(Health(), 85);
    EXPECT_FALSE(go.activeSelf());
    Run(1.1f);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(Xy(go.transform().position()), (Vector2{0, 5}));
    // The absolute value is compared because 180 and -180 degrees are the same rotation.
    EXPECT_NEAR(std::fabs(go.transform().eulerAngles().z), 180.f, 1e-3f);
    EXPECT_EQ(body.constraints, kFreezeAll);
}

TEST_F(EnemyTest, HammerHitsHeroThenGroundWithOneRestart) {
    GameObject& up = Obj("Up");
    GameObject& down = Obj("Down");
    engine->Activate(up);
    engine->Activate(down);
    GameObject& go = Obj("Hammer", {0, 3, 0});
    auto& h = Add<Hammer>(go);
    h.groundTarget = &down;
    h.originTarget = &up;
    h.deadline = 5;
    h.restartTime = 1;
    h.damage = 30;
    h.explosion = Blank("Boom");
    engine->Activate(go);
    Run(0.06f);
    ASSERT_TRUE(down.activeSelf());
    ASSERT_TRUE(h.falling);
    h.OnTriggerEnter2D(*heroBox);
    EXPECT_FLOAT_EQ(shake->startingIntensity, 5);
    Collider2D& ground =
        *Block("Floor", {0, -1, 0}, {4, 1}, tags::Ground).GetComponent<Collider2D>();
    // No step runs between the two hits, so the hero's restart is still pending when the ground is
    // struck; the second hit must not queue another.
    h.OnTriggerEnter2D(ground);
    EXPECT_EQ(Health(), 70);
    EXPECT_FLOAT_EQ(shake->startingIntensity, 10);
    EXPECT_FLOAT_EQ(shake->shakeTimerTotal, 0.5f);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_TRUE(go.GetComponent<Hammer>()->IsInvoking("Restart"));
    Run(1.1f);
    EXPECT_TRUE(up.activeSelf());
    EXPECT_FALSE(down.activeSelf());
    EXPECT_GT(h.time, 1.5f);  // one Restart only, counting down from backTime
}

// The speed is multiplied, not raised by a fixed amount: 2, 2.2, then 2.42, where adding 0.2 twice
// would give 2.4. The step after each call carries the new speed to the body.
TEST_F(EnemyTest, SweepingWallSpeedsUpPerMarker) {
    GameObject& go = Obj("Wall");
    auto& body = Add<Rigidbody2D>(go);
    body.gravityScale = 0;
    auto& w = Add<Barrido>(go);
    w.speed = 2;
    w.increaseSpeed = 1.1f;
    engine->Activate(go);
    engine->Step(0.02);
    EXPECT_FLOAT_EQ(body.velocity().x, 2);
    w.IncreaseSpeed();
    engine->Step(0.02);
    EXPECT_FLOAT_EQ(body.velocity().x, 2.2f);
    w.IncreaseSpeed();
    engine->Step(0.02);
    EXPECT_NEAR(body.velocity().x, 2.42f, 1e-5f);
}

TEST_F(EnemyTest, KillZoneEndsTheRunOnlyOnExit) {
    GameObject& m = Obj("Manager");
    Add<manager>(m);
    engine->Activate(m);
    GameObject& z = Obj("Zone");
    auto& zone = Add<DeadZone>(z);
    engine->Activate(z);
    Collider2D& marker =
        *Block("Marker", {0, 50, 0}, {1, 1}, tags::DeadZoneIndicator).GetComponent<Collider2D>();
    engine->Step(0.02);
    // Drops lines logged during setup, so GAME OVER can only come from the handlers called below.
    // The marker entering and the hero leaving must both leave the run alive.
    Log::Clear();
    zone.OnTriggerEnter2D(marker);
    zone.OnTriggerExit2D(*heroBox);
    EXPECT_FALSE(Log::Contains("GAME OVER"));
    zone.OnTriggerExit2D(marker);
    EXPECT_EQ(Cues("DeadZone"), 1);
    EXPECT_TRUE(Log::Contains("DeadZone"));
    EXPECT_TRUE(Log::Contains("GAME OVER"));
}

}  // namespace
}  // namespace jb::testing
