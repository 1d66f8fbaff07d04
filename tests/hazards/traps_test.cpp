/*
 * Runs the hazards against a hero who starts with 100 health and reads the outcome from his
 * health, from spawned objects, sound cues, camera shake and the log. A test builds its objects
 * through the EnemyTest fixture, wires their fields, activates them and then moves time on with
 * Run or Step. Contacts come about in two ways: some tests call the trigger methods directly with
 * a collider, others place the hero and let rays and physics find him. Timed behaviour is checked
 * just before and just after the expected moment, or frame by frame at 0.02 s a step.
 */
#include <algorithm>
#include <vector>

#include "enemies/destroy_when_hit.h"
#include "hazards/dead_zone.h"
#include "hazards/explosive_barrel.h"
#include "hazards/falling_spike.h"
#include "hazards/flames.h"
#include "hazards/hammer.h"
#include "hazards/hell_floor.h"
#include "hazards/hell_move.h"
#include "hazards/spike_ball.h"
#include "hazards/spike_trap.h"
#include "hazards/spikes_behaviour.h"
#include "hero/hero_link.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/scene/asset_content.h"
#include "run/barrido.h"
#include "run/manager.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

// Feeds a stay contact each physics step, like a hero standing in the hazard.
template <class T>
struct Stander : Component {
    T* hazard = nullptr;
    Collider2D* heroBox = nullptr;
    void FixedUpdate() override { hazard->OnTriggerStay2D(*heroBox); }
};

// Both pointers are set before Activate because Stander dereferences them unchecked in
// FixedUpdate. The contact is a direct call, so the hazard needs no collider and does not have to
// overlap the hero. The caller gets the hazard back already active, and has to set further fields
// before its next Run.
template <class T>
T& StayHazard(EnemyTest& t) {
    GameObject& go = t.Obj("Hazard");
    auto& h = t.Add<T>(go);
    auto& s = t.Add<Stander<T>>(go);
    s.hazard = &h;
    s.heroBox = t.heroBox;
    t.engine->Activate(go);
    return h;
}

// Each hit costs 20. The checks fall at 0.44, 0.54, 1.00 and 1.10 s, which pins the first hit
// between the first two and the second hit between the last two. A contact that hurt at once would
// already fail the check at 0.44 s.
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

// Unlike the spikes, the first contact counts: 33 is gone by 0.04 s. At 0.94 s nothing more has
// been lost, and at 1.14 s the second hit leaves 100 - 66 = 34.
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
    // Activated first and then switched off, so the jet starts dark and the later check proves
    // that the hazard lit it.
    flame.SetActive(false);
    auto& f = StayHazard<Flames>(*this);
    // Set after StayHazard has activated the hazard, but before the first Run, so the reference is
    // there by the first physics step.
    f.flame = &flame;
    // Running totals: the jet is lit by 4.1 s, harmless until at least 4.9 s, and has hit once for
    // 10 by 5.2 s.
    Run(4.1f);
    EXPECT_TRUE(flame.activeSelf());
    Run(0.8f);
    EXPECT_EQ(Health(), 100);  // warming up
    Run(0.3f);
    EXPECT_EQ(Health(), 90);
    Run(3.f);  // hits keep the jet burning past its 3 s
    EXPECT_TRUE(flame.activeSelf());
    // From 90 down to 40 or less takes at least five more hits of 10 in these 3 s. The bound is
    // loose because the exact number of hits is not the point here.
    EXPECT_LE(Health(), 40);
}

// Four contacts must leave three explosions: one for each of the two barrel hits, and one for the
// wreck although it is struck twice. Both objects use the same explosion name, so a single count
// covers them.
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
    Collider2D& bullet =
        *Block("Bullet", {0, 50, 0}, {1, 1}, tags::PlayerBullet).GetComponent<Collider2D>();
    Collider2D& fire =
        *Block("Fire", {0, 60, 0}, {1, 1}, tags::Fireball).GetComponent<Collider2D>();
    // The second call reaches the barrel straight through its method, so it arrives whatever the
    // first hit did to the barrel's active state.
    barrel.OnTriggerEnter2D(bullet);
    barrel.OnTriggerEnter2D(bullet);
    wreck.OnTriggerEnter2D(fire);
    wreck.OnTriggerEnter2D(bullet);
    Run(0.2f);
    EXPECT_EQ(Count("Boom"), 3);
    EXPECT_EQ(Cues("miniExplosion"), 2);
    EXPECT_FALSE(b.activeSelf());
    // One step of progress after two hits on the turret shows that the second hit on the wreck is
    // not counted again.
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
    // The spike gets a step at (0, 5) before it is moved to (3, 1). The later check on its
    // position can then tell a return to the start from a rearm at the place where it hit.
    engine->Step(0.02);
    go.transform().setPosition({3, 1, 0});
    s.OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(Health(), 85);
    EXPECT_FALSE(go.activeSelf());
    // The spike is inactive during this wait, so the pending restart has to run on an inactive
    // object. With restartTime at 1, 1.1 s leaves a few steps of slack.
    Run(1.1f);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(Xy(go.transform().position()), (Vector2{0, 5}));
    // The absolute value is taken because 180 and -180 degrees are the same rotation and either
    // may be read back.
    EXPECT_NEAR(std::fabs(go.transform().eulerAngles().z), 180.f, 1e-3f);
    EXPECT_EQ(body.constraints, kFreezeAll);
}

// The cast a spike makes is skipped only where it cannot find the hero: each
// placement puts one of his shapes just inside or just outside the ray.
TEST_F(EnemyTest, SpikeRaySkipsOnlyWhereTheHeroCannotBe) {
    GameObject& boot = Obj("Boot");  // a child collider counts as the hero too
    boot.transform().SetParent(&hero->transform(), false);
    boot.transform().setLocalPosition({-1, 0, 0});
    Add<BoxCollider2D>(boot).size = {0.5f, 0.5f};
    engine->Activate(boot);
    GameObject& eye = Obj("Eye", {0, 5, 0});  // looks 8 down, to y = -3
    engine->Activate(eye);
    // One step with the boot and the eye in place before the first cast.
    Run(0.02f);
    struct Case {
        const char* what;
        Vector2 at;
        bool hits, near;  // near: the bound takes in both shapes and what lies between
    } cases[] = {
        {"box edge just left of the ray", {-0.49f, 0}, true, true},
        {"box edge just right of the ray", {0.49f, 0}, true, true},
        {"ray between box and boot", {0.6f, 0}, false, true},
        {"box clear to the left, boot further", {-0.6f, 0}, false, false},
        {"boot edge just over the ray", {1.24f, 0}, true, true},
        {"boot clear to the right", {1.35f, 0}, false, false},
        {"box top just above the ray's end", {0, -3.49f}, true, true},
        {"box top below the ray's end", {0, -3.6f}, false, false},
    };
    // The ray stands at x = 0. The box reaches half a unit to each side of the hero, and the boot
    // covers 1.25 to 0.75 left of him. With the hero at 0.6 the boot ends at -0.15 and the box
    // begins at 0.1, so the ray slips between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceHero({c.at.x, c.at.y, 0});
        bool hero = false;
        TripRay(*engine, &eye.transform(), 8, hero);
        EXPECT_EQ(hero, c.hits);
        // The bound may say yes where the cast misses, as between box and boot, which costs a
        // needless cast. It must not say no where the cast hits, or a spike would fail to see the
        // hero.
        EXPECT_EQ(HeroMayMeetRay(*engine, &eye.transform(), 8), c.near);
    }
    // Moved in code, not yet stepped: the cast still finds him where his body is.
    PlaceHero({0, 0, 0});
    // Moves the transform alone, so for the moment it disagrees with the body. The bound has to
    // follow the body as the cast does; one worked out from x = 10 would rule out a ray that still
    // hits.
    hero->transform().setPosition({10, 0, 0});
    bool hero2 = false;
    TripRay(*engine, &eye.transform(), 8, hero2);
    EXPECT_TRUE(hero2);
    EXPECT_TRUE(HeroMayMeetRay(*engine, &eye.transform(), 8));

    // A spike falls on the hero just inside and stays up just outside.
    auto spike = [&](float x) -> FallingSpike& {
        GameObject& go = Obj("Spike", {x, 5, 0});
        Add<Rigidbody2D>(go).constraints = kFreezeAll;
        auto& s = Add<FallingSpike>(go);
        // The spike is its own ray origin, so the ray runs straight down from wherever it is
        // placed.
        s.groundDetection = &go.transform();
        s.distancePatrol = 8;
        engine->Activate(go);
        return s;
    };
    // Brings him back after the transform was moved to 10. His box now spans -0.5 to 0.5, so the
    // ray at -0.49 meets it and the ray at 0.6 passes it.
    PlaceHero({0, 0, 0});
    FallingSpike& near = spike(-0.49f);
    FallingSpike& away = spike(0.6f);
    engine->Step(0.02);
    EXPECT_TRUE(near.fallen);
    EXPECT_FALSE(away.fallen);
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
    // Read between the two contacts, because the ground contact raises the shake from 5 to 10 and
    // this value would be lost.
    EXPECT_FLOAT_EQ(shake->startingIntensity, 5);
    Collider2D& ground =
        *Block("Floor", {0, -1, 0}, {4, 1}, tags::Ground).GetComponent<Collider2D>();
    h.OnTriggerEnter2D(ground);
    // 100 - 30: the hero contact took the damage once and the ground contact added none.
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

// The two spike objects start in opposite states on purpose. Until the first change each must stay
// as placed, and from then on both follow spikeIsActive.
TEST_F(EnemyTest, SpikeTrapKeepsThePlacedStateThenCyclesDownTenUpThreeAndAHalf) {
    GameObject& a = Obj("Spikes234");
    engine->Activate(a);
    a.SetActive(false);  // placed down
    GameObject& b = Obj("Spikes1");
    engine->Activate(b);  // placed up
    GameObject& go = Obj("Trap");
    auto& trap = Add<SpikeTrap>(go);
    trap.spikes234 = &a;
    trap.spikes1 = &b;
    engine->Activate(go);
    std::vector<float> flips;
    // The starting value is read and not assumed, so the loop records changes whichever state the
    // trap begins in.
    bool up = trap.spikeIsActive;
    // 1500 steps are 30 s. The changes are due at 10, 13.5, 23.5 and 27 s and the next would come
    // at 37 s, so exactly four fit.
    for (int f = 1; f <= 1500; ++f) {
        engine->Step(0.02);
        float t = 0.02f * static_cast<float>(f);
        if (trap.spikeIsActive != up) {
            up = trap.spikeIsActive;
            flips.push_back(t);
            EXPECT_EQ(a.activeSelf(), up) << t;
            EXPECT_EQ(b.activeSelf(), up) << t;
        } else if (flips.empty()) {
            ASSERT_FALSE(a.activeSelf()) << t;
            ASSERT_TRUE(b.activeSelf()) << t;
        }
    }
    // Each change takes a frame of its own on top of the phase, and the float countdown
    // may need one more: up to two frames late per phase.
    ASSERT_EQ(flips.size(), 4u);
    const float expected[] = {10, 13.5f, 23.5f, 27};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(flips[i], expected[i]) << i;
        // Lateness adds up, since each phase starts when the last one really ended. The first
        // change may be 0.04 s late and the fourth 0.16 s, so it may come as late as about 27.16
        // s.
        EXPECT_LE(flips[i], expected[i] + 0.04f * static_cast<float>(i + 1) + 1e-3f) << i;
    }
}

TEST_F(EnemyTest, SpikeBallDropsEachDoorOnceAndAMissEndsTheFrame) {
    GameObject& go = Obj("Trap", {0, 5, 0});
    auto& sb = Add<SpikeBall>(go);
    GameObject& ray1 = Obj("Ray1", {-3, 5, 0});
    GameObject& ray2 = Obj("Ray2", {3, 5, 0});
    engine->Activate(ray1);
    engine->Activate(ray2);
    auto door = [&](const char* name, float x) -> Rigidbody2D& {
        GameObject& d = Obj(name, {x, 20, 0});
        auto& body = Add<Rigidbody2D>(d);
        // Without gravity a released door stays where it is, so the test tells a release by the
        // constraints alone.
        body.gravityScale = 0;
        body.constraints = kFreezeAll;
        engine->Activate(d);
        return body;
    };
    Rigidbody2D& box = door("BoxDoor", 40);
    Rigidbody2D& ball = door("Ball", 50);
    // Both rays start at y = 5 and reach 8 down to y = -3, the box ray at x = -3 and the ball ray
    // at x = 3.
    sb.groundDetection = &ray1.transform();
    sb.groundDetection2 = &ray2.transform();
    sb.distancePatrol = 8;
    sb.boxDoor = &box.gameObject();
    sb.ballDoor = &ball.gameObject();
    engine->Activate(go);

    PlaceHero({3, 0, 0});  // under the ball ray, nothing under the box ray
    Run(0.1f);
    EXPECT_EQ(ball.constraints, kFreezeAll) << "a box ray that hits nothing skips the ball ray";
    Block("Floor", {-3, 0, 0});  // the box ray now hits something that is not the hero
    engine->Step(0.02);
    EXPECT_EQ(ball.constraints, kConstraintNone);
    EXPECT_TRUE(sb.fallen);
    EXPECT_TRUE(Log::Contains("Should fall"));
    EXPECT_EQ(box.constraints, kFreezeAll);
    // At y = 2 he stands above the floor block, so the box ray coming from above meets him first.
    PlaceHero({-3, 2, 0});
    engine->Step(0.02);
    EXPECT_EQ(box.constraints, kConstraintNone);
    EXPECT_TRUE(sb.closed);
    // Released once: frozen again by hand, they stay frozen.
    box.setConstraints(kFreezeAll);
    ball.setConstraints(kFreezeAll);
    PlaceHero({3, 0, 0});
    Run(0.1f);
    PlaceHero({-3, 2, 0});
    Run(0.1f);
    EXPECT_EQ(box.constraints, kFreezeAll);
    EXPECT_EQ(ball.constraints, kFreezeAll);
}

TEST_F(EnemyTest, BurningFloorShuttlesBetweenItsStartAndZero) {
    struct Case {
        float start;
        bool left;
    };
    // One case starts on each side of zero, so a bound or a turn that works on one side only would
    // fail.
    for (Case c : {Case{-20, true}, Case{15, false}}) {
        GameObject& go = Obj("Shuttle", {c.start, 3, 0});
        Add<HellMove>(go).left = c.left;
        engine->Activate(go);
        float lo = std::min(c.start, 0.f), hi = std::max(c.start, 0.f);
        // A value of -1 means not reached yet. The return is looked for only once zero has been
        // reached, because the shuttle also begins at its start point.
        float prev = c.start, atZero = -1, back = -1;
        // 250 steps are 5 s. The longer trip, from -20, takes 2 s each way and is back at 4 s, so
        // the limits are also checked on the next leg.
        for (int f = 1; f <= 250; ++f) {
            engine->Step(0.02);
            float t = 0.02f * static_cast<float>(f);
            Vector3 p = go.transform().position();
            ASSERT_GE(p.x, lo - 1e-3f) << t;
            ASSERT_LE(p.x, hi + 1e-3f) << t;
            ASSERT_FLOAT_EQ(p.y, 3);
            // 10 units/s; its start takes one extra step.
            ASSERT_LE(std::fabs(p.x - prev), (f == 1 ? 0.4f : 0.2f) + 1e-3f) << t;
            prev = p.x;
            if (atZero < 0 && std::fabs(p.x) < 1e-3f) atZero = t;
            if (atZero > 0 && back < 0 && std::fabs(p.x - c.start) < 1e-3f) back = t;
        }
        float way = std::fabs(c.start) / 10;
        EXPECT_NEAR(atZero, way, 0.05f) << c.start;
        EXPECT_NEAR(back, 2 * way, 0.08f) << c.start;
        engine->Destroy(&go);
        engine->Step(0.02);
    }
}

TEST_F(EnemyTest, HammerMoverSlamsDownToTheGroundTargetAndLiftsBack) {
    std::string why;
    // Reads the prefab through the engine's own content. The cast is asserted first because
    // PrefabTemplate is called through the resulting pointer.
    auto* content = dynamic_cast<AssetContent*>(engine->content());
    ASSERT_NE(content, nullptr);
    Template prefab = content->PrefabTemplate("enemies/hammer", &why);
    ASSERT_TRUE(prefab) << why;
    GameObject* trap = engine->Instantiate(prefab, {0, 5, 0}, Quaternion{});
    ASSERT_NE(trap, nullptr);
    GameObject* head = engine->Find("Head");
    ASSERT_NE(head, nullptr);
    auto& hammer = *head->GetComponent<Hammer>();
    auto& body = *head->GetComponent<Rigidbody2D>();
    const float top = 5, ground = 1;  // origin and ground targets
    // The block's top is at 0.8. The head touches it after 3.7 units, before it comes to rest on
    // the target after 4, so the explosion comes a little ahead of the stop.
    Block("Floor", {0, 0.3f, 0}, {6, 1}, tags::Ground);
    PlaceHero({0, 2.5f, 0});
    float prevY = top, hitAt = -1, boomAt = -1, upAt = -1, lowest = top;
    int booms = 0;  // explosions clear themselves away, so count the most at once
    for (int f = 1; f <= 150; ++f) {
        engine->Step(0.02);
        float t = 0.02f * static_cast<float>(f);
        float y = head->transform().position().y;
        // Checks the speed limit as distance per step: at most 0.24 down and 0.06 up. A jump to
        // the target instead of a movement would fail here.
        ASSERT_LE(prevY - y, 12 * 0.02f + 1e-3f) << "down faster than downSpeed at " << t;
        ASSERT_LE(y - prevY, 3 * 0.02f + 1e-3f) << "up faster than upSpeed at " << t;
        ASSERT_NEAR(head->transform().position().x, 0, 1e-4f);
        ASSERT_LE(y, top + 1e-3f);
        lowest = std::min(lowest, y);
        prevY = y;
        if (hitAt < 0 && Health() < 100) hitAt = t;
        if (boomAt < 0 && Count("Explosion") > 0) boomAt = t;
        booms = std::max(booms, Count("Explosion"));
        if (boomAt > 0 && upAt < 0 && std::fabs(y - top) < 1e-3f) upAt = t;
    }
    EXPECT_NEAR(lowest, ground, 1e-3f) << "stops on the ground target";
    EXPECT_EQ(Health(), 75);
    EXPECT_EQ(booms, 1);
    // Down 1.5 units to the hero, 3.7 to the ground at 12 units/s; back up 4 units at 3
    // units/s once Restart has run 1 s after the hit.
    EXPECT_NEAR(hitAt, 0.04f + 1.5f / 12, 0.05f);
    EXPECT_NEAR(boomAt, 0.04f + 3.7f / 12, 0.05f);
    // With the hit near 0.17 s, the head is back near 2.5 s. The loop ends at 3 s, so the checks
    // after it find the head resting at the top.
    EXPECT_NEAR(upAt, hitAt + 1 + 4.f / 3, 0.08f);
    EXPECT_LT(body.velocity().magnitude(), 1e-3f) << "at rest on the origin target";
    EXPECT_FALSE(hammer.falling);
    // With neither target on it holds still.
    hammer.originTarget->SetActive(false);
    // A speed given by hand must be gone after one step, so with no target the head is actively
    // stopped and does not coast on.
    body.setVelocity({0, -5});
    engine->Step(0.02);
    EXPECT_LT(body.velocity().magnitude(), 1e-3f);
}

// The factor compounds: 2, then 2 * 1.1 = 2.2, then 2.2 * 1.1 = 2.42. Each new speed is read after
// a step that follows the call.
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
    // Clears what start-up may have logged, so the checks below see just the messages of the three
    // contacts.
    Log::Clear();
    zone.OnTriggerEnter2D(marker);
    // Neither the marker coming in nor the hero going out may end the run. It takes the marker's
    // exit, and the single cue counted below shows that the earlier calls played none.
    zone.OnTriggerExit2D(*heroBox);
    EXPECT_FALSE(Log::Contains("GAME OVER"));
    zone.OnTriggerExit2D(marker);
    EXPECT_EQ(Cues("DeadZone"), 1);
    EXPECT_TRUE(Log::Contains("DeadZone"));
    EXPECT_TRUE(Log::Contains("GAME OVER"));
}

}  // namespace
}  // namespace jb::testing
