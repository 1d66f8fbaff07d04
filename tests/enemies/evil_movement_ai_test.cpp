/*
 * The enemy is spawned with chosen speeds, distances and firing interval, then watched for damage,
 * revival, movement and shots. Spawn also gives it a health bar and a checkpoint object, whose
 * states show what a knock-out and a revival do to the world around it. Each test places the hero
 * as needed and compares values after a known number of steps. Tests that spawn in a loop destroy
 * the enemy and step once, so the next one starts alone.
 */
#include "enemies/evil_movement_ai.h"

#include "platform/looks/sprite_renderer.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

// Counts how often an object is switched on.
struct EnableCounter : Component {
    int count = 0;
    void OnEnable() override { ++count; }
};

struct EvilTest : EnemyTest {
    EvilMovementAI* evil = nullptr;
    GameObject* bar = nullptr;
    EnableCounter* checkpoint = nullptr;

    void Spawn(Vector3 at, float stopping = 8, float retreat = 4) {
        GameObject& go = Obj("Evil", at);
        auto& body = Add<Rigidbody2D>(go);
        body.gravityScale = 0;
        Add<SpriteRenderer>(go);
        evil = &Add<EvilMovementAI>(go);
        evil->speedFollow = 2;
        evil->speedRetreat = 3;
        evil->stoppingDistance = stopping;
        evil->retreatDistance = retreat;
        evil->margen_inf = 1;
        evil->velLEv = 0.5f;
        evil->startTimeBtwShots = 1;
        evil->projectile = Blank("Shot");
        bar = &Obj("Bar");
        engine->Activate(*bar);
        evil->healthBar = bar;
        GameObject& cp = Obj("Check");
        checkpoint = &Add<EnableCounter>(cp);
        // Switched off before activation, so the counter still stands at 0 and its first OnEnable
        // comes from the enemy's knock-out.
        cp.SetActive(false);
        engine->Activate(cp);
        evil->checkPoint = &cp;
        engine->Activate(go);
        // The enemy has already lived one frame of 0.02 s when Spawn returns, which counts towards
        // its firing clock and may have moved it.
        engine->Step(0.02);
    }
};

struct Hits {
    int damage, hitsToKnockOut;
};

TEST_F(EvilTest, KnockedOutByBodyOrCapsuleHitsWithCheckpointOnce) {
    // Both rows add up to the full health of 75: 3 times 25 and 5 times 15. One hit fewer leaves
    // the bar at 25 / 75 or 15 / 75.
    for (Hits h : {Hits{25, 3}, Hits{15, 5}}) {
        Spawn({0, 5, 0});
        for (int i = 1; i < h.hitsToKnockOut; ++i) evil->TakeDamage(h.damage);
        EXPECT_FALSE(evil->isKnockedOut) << h.damage;
        EXPECT_FLOAT_EQ(bar->transform().localScale().x,
                        static_cast<float>(75 - h.damage * (h.hitsToKnockOut - 1)) / 75.f);
        // The first of these hits knocks it out and the other three land on a beaten enemy. Health
        // has to stop at 0 and the checkpoint must not be switched on again.
        for (int i = 0; i < 4; ++i) evil->TakeDamage(h.damage);
        EXPECT_TRUE(evil->isKnockedOut);
        EXPECT_EQ(evil->currentHealth, 0);
        EXPECT_EQ(bar->transform().localScale().x, 0.f);
        EXPECT_NEAR(evil->sprite->color.r, 0.34117648f, 1e-6f);
        EXPECT_EQ(checkpoint->count, 1);
        engine->Destroy(&evil->gameObject());
        engine->Step(0.02);
    }
}

TEST_F(EvilTest, IncreaseLevelRevivesFullyWithOneCuePerCall) {
    Spawn({0, 5, 0});
    for (int i = 0; i < 3; ++i) evil->TakeDamage(25);
    float frozen = evil->timeBtwShots;
    Run(0.5f);
    EXPECT_EQ(evil->timeBtwShots, frozen);  // no firing clock while knocked out
    evil->IncreaseLevel();
    // The second call finds the enemy already revived. It changes no state but still asks for its
    // cue, hence two in the log.
    evil->IncreaseLevel();
    EXPECT_FALSE(evil->isKnockedOut);
    EXPECT_EQ(evil->currentHealth, 75);
    EXPECT_EQ(bar->transform().localScale().x, 1.f);
    EXPECT_EQ(evil->sprite->color, Color::white());
    EXPECT_EQ(Cues("EnemyLevelUp"), 2);
}

TEST_F(EvilTest, IncreaseLevelBeforeStartIsSafe) {
    GameObject& go = Obj("Early");
    Add<SpriteRenderer>(go);
    auto& e = Add<EvilMovementAI>(go);
    engine->Activate(go);
    // No step has run since activation, and neither a health bar nor a checkpoint was given, so
    // the call has to manage without them.
    e.IncreaseLevel();
    EXPECT_EQ(e.currentHealth, 75);
}

struct Band {
    const char* what;
    Vector3 hero;
    float dx;  // expected sideways step over one 0.1 s frame
};

TEST_F(EvilTest, KeepsItsDistanceBand) {
    // Enemy at (0, 5); stopping 8, retreat 4.
    for (Band b : {Band{"far right: approach", {20, 5, 0}, 0.2f},
                   Band{"inside the band: hold", {6, 5, 0}, 0.f},
                   Band{"close, level: back off at full speed", {2, 5, 0}, -0.3f},
                   Band{"close, straight below: no sideways step", {0, 3, 0}, 0.f}}) {
        PlaceHero(b.hero);
        Spawn({0, 5, 0});
        // Taken after Spawn's own step, so that only the 0.1 s frame below is measured:
        // approaching at speed 2 gives 0.2, retreating at 3 gives -0.3. In the last row the hero
        // is 2 away, inside the retreat distance, but straight below, so the retreat has no
        // sideways part.
        float x0 = evil->transform().position().x;
        engine->Step(0.1);
        EXPECT_NEAR(evil->transform().position().x - x0, b.dx, 1e-4f) << b.what;
        engine->Destroy(&evil->gameObject());
        engine->Step(0.02);
    }
}

TEST_F(EvilTest, FiresOnItsIntervalAboveAndBehindItself) {
    // At 6 units the hero is between the retreat distance of 4 and the stopping distance of 8, so
    // the enemy holds its x at 0 and the shot's x can be checked exactly.
    PlaceHero({6, 5, 0});
    Spawn({0, 5, 0});
    // Together with Spawn's step this makes 0.92 s, short of the 1 s interval; the next run takes
    // it to 1.12 s.
    Run(0.9f);
    EXPECT_EQ(Count("Shot"), 0);
    Run(0.2f);
    ASSERT_EQ(Count("Shot"), 1);
    Vector3 p = engine->Find("Shot")->transform().position();
    // The hero is to the right, so a negative x puts the shot's starting point on the far side of
    // the enemy.
    EXPECT_NEAR(p.x, -1.6f, 1e-3f);
    EXPECT_GT(p.y, 5);  // bobbing moved the enemy a little since
}

}  // namespace
}  // namespace jb::testing
