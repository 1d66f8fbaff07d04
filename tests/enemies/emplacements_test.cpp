/*
 * Turret, cannon, mortar and the shots they use are each placed at chosen distances from the hero
 * and stepped in frames of 0.02 s. The firing tests count spawned objects by name, with bare
 * templates as ammunition, so they measure timing and range apart from flight. The flight tests
 * create the shot itself, let it take aim in its first frame and then move the hero, which shows
 * whether it keeps to its first aim. Hits are made by calling OnTriggerEnter2D by hand.
 */
#include <cmath>
#include <vector>

#include "enemies/cannon.h"
#include "enemies/cannon_bullet.h"
#include "enemies/mortar.h"
#include "enemies/projectile.h"
#include "enemies/projectile_load.h"
#include "enemies/turret.h"
#include "platform/looks/sprite_renderer.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

TEST_F(EnemyTest, TurretFiresTenShotBurstsThenReloads) {
    // Hero and turret stand 10 units apart at the same height with nothing between them. The crate
    // placed at x 0 later on blocks exactly this line.
    PlaceHero({5, 0, 0});
    GameObject& base = Obj("Base");
    auto& look = Add<SpriteRenderer>(base);
    engine->Activate(base);
    GameObject& go = Obj("Turret", {-5, 0, 0});
    auto& t = Add<Turret>(go);
    t.startTimeBtwShots = 0.2f;
    t.projectile = Blank("TBullet");
    t.turretBase = &base;
    t.turretOn = "on";
    t.turretOff = "off";
    engine->Activate(go);
    // Frame times at which shots appear.
    std::vector<float> shots;
    // 250 frames are 5 s. Ten shots 0.2 s apart end near 2 s, and the reload of 1.5 s puts the
    // eleventh near 3.5 s, well inside the loop.
    for (int f = 0; f < 250; ++f) {
        engine->Step(0.02);
        int n = Count("TBullet");
        // At most one time is noted per frame, and f + 1 is used because the step for frame f has
        // already run.
        if (n > static_cast<int>(shots.size())) shots.push_back(0.02f * static_cast<float>(f + 1));
        if (n == 1) {
            EXPECT_EQ(look.sprite, "on");
        } else if (n == 10) {
            EXPECT_EQ(look.sprite, "off");
        }
    }
    ASSERT_GE(shots.size(), 11u);
    EXPECT_NEAR(shots[0], 0.2f, 0.05f);
    for (size_t i = 1; i < 10; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.2f, 0.05f) << i;
    EXPECT_NEAR(shots[10] - shots[9], 1.5f, 0.05f);  // reload
    EXPECT_FLOAT_EQ(shake->startingIntensity, 1);
    // Something else on the line breaks the burst off.
    Block("Crate", {0, 0, 0});
    Run(0.1f);
    EXPECT_EQ(t.bulletCount, 0);
    EXPECT_EQ(look.sprite, "off");
}

TEST_F(EnemyTest, CannonCoversOneSideWithinRange) {
    GameObject& light = Obj("Light");
    engine->Activate(light);
    // The light starts switched off, so finding it on later proves that the cannon did it.
    light.SetActive(false);
    GameObject& go = Obj("Cannon", {0, 0, 0});
    auto& c = Add<Cannon>(go);
    c.startTimeBtwShots = 1;
    c.projectile = Blank("Ball");
    c.iluminate = &light;
    PlaceHero({5, 0, 0});
    engine->Activate(go);
    Run(0.1f);
    EXPECT_TRUE(light.activeSelf());
    // The cannon has now run for 1.1 s, just past one interval of 1 s, so one ball is due and a
    // second is not.
    Run(1.0f);
    EXPECT_EQ(Count("Ball"), 1);
    PlaceHero({30, 0, 0});  // out of range: the light stays as it was
    Run(2.f);
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(Count("Ball"), 1);
    PlaceHero({-5, 0, 0});  // behind it
    Run(2.f);
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(Count("Ball"), 1);
}

TEST_F(EnemyTest, CannonBallFliesOnPastTheOldPosition) {
    PlaceHero({4, 3, 0});
    GameObject& go = Obj("Ball", {0, 0, 0});
    auto& ball = Add<CannonBullet>(go);
    engine->Activate(go);
    // The ball takes its aim in this step. Moving the hero to the opposite side afterwards must
    // not bend its path, whose slope stays 3 / 4 = 0.75.
    engine->Step(0.02);
    PlaceHero({-20, -20, 0});
    Run(2.f);
    Vector3 p = go.transform().position();
    EXPECT_NEAR(p.y / p.x, 0.75f, 1e-3f);  // same line
    // Each arrival at an aim point drops the rest of that frame's step.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 8.5f * 2.02f, 0.5f);
    ball.OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(Health(), 80);
}

TEST_F(EnemyTest, MortarTiltsAndFiresOnlyBelowZero) {
    GameObject& go = Obj("Mortar", {-10, 0, 0});
    auto& body = Add<Rigidbody2D>(go);
    body.bodyType = BodyType::Kinematic;
    auto& m = Add<Mortar>(go);
    m.bomb = Blank("Shell");
    engine->Activate(go);
    engine->Step(0.02);
    EXPECT_NEAR(body.rotation(), -20.f, 1e-3f);
    // The clock is set to exactly 0. The next step sees 0 and holds fire but takes its time off
    // the clock, so the step after that sees a negative value and fires.
    m.time = 0;
    engine->Step(0.02);
    EXPECT_EQ(Count("Shell"), 0);  // at 0, not below
    engine->Step(0.02);
    EXPECT_EQ(Count("Shell"), 1);
    // The hero is now 25 units away instead of 10. Out of range the mortar levels out and its
    // clock stands still.
    PlaceHero({15, 0, 0});
    float t = m.time;
    Run(0.5f);
    EXPECT_NEAR(body.rotation(), 0.f, 1e-3f);
    EXPECT_EQ(m.time, t);
}

// Degrees between two headings, folded into [0, 180].
float AngleGap(float a, float b) {
    // 350 and 10 differ by 340, which folds to 20. Headings a full turn apart, such as -15 and
    // 345, give 0, so it doesn't matter which form the engine reports.
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}

TEST_F(EnemyTest, ProjectileTurnsByItsQuadrantRuleFliesToTheOldSpotAndStays) {
    struct Case {
        Vector2 toHero;
        float turn;  // added to the spawn rotation
    };
    const Case cases[] = {
        {{1, 1}, 135}, {{-1, 1}, 225}, {{-1, -1}, -45}, {{1, -1}, 45}, {{1, 0}, 0},
        {{0, 1}, 90},  {{-1, 0}, 180}, {{0, -1}, 90},   {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        PlaceHero({0, 0, 0});
        // Spawning at -3 times the direction puts the hero, at the origin, exactly that way: for
        // {1, 1} the shot starts at (-3, -3).
        GameObject& go = Obj("Shot", {-3 * c.toHero.x, -3 * c.toHero.y, 0});
        // A starting angle of 30 shows that the turn is added and not set: the {1, 1} row has to
        // end at 30 + 135 = 165.
        go.transform().setEulerAngles({0, 0, 30});
        auto& p = Add<Projectile>(go);
        engine->Activate(go);
        engine->Step(0.02);
        EXPECT_LT(AngleGap(go.transform().eulerAngles().z, 30 + c.turn), 1e-2f)
            << c.toHero.x << "," << c.toHero.y << " faced " << go.transform().eulerAngles().z;
        PlaceHero({7, 7, 0});  // it keeps to where the hero was
        // The diagonal rows are the longest, about 4.24 units, which takes 0.5 s.
        Run(0.6f);             // at most 4.25 units at 8.5 units/s
        EXPECT_LT(go.transform().position().magnitude(), 1e-4f) << c.toHero.x << "," << c.toHero.y;
        EXPECT_EQ(p.target, (Vector2{0, 0}));
        engine->Destroy(&go);
        engine->Step(0.02);
    }
    // It stays after a hit and hurts again on every new touch.
    GameObject& go = Obj("Shot", {0, 0, 0});
    auto& p = Add<Projectile>(go);
    engine->Activate(go);
    engine->Step(0.02);
    p.OnTriggerEnter2D(*heroBox);
    p.OnTriggerEnter2D(*heroBox);
    Run(0.1f);
    // Two touches at 25 each, from 100.
    EXPECT_EQ(Health(), 50);
    EXPECT_EQ(Count("Shot"), 1);
}

TEST_F(EnemyTest, LoadedProjectileIsShotDownButPassesTheEnemyHitBoxes) {
    PlaceHero({10, 0, 0});
    GameObject& go = Obj("Loaded", {0, 0, 0});
    Add<Rigidbody2D>(go).gravityScale = 0;
    auto& p = Add<Projectile_load>(go);
    engine->Activate(go);
    Run(0.1f);
    p.OnTriggerEnter2D(
        *Block("Capsule", {0, 20, 0}, {1, 1}, tags::evilCapsule).GetComponent<Collider2D>());
    p.OnTriggerEnter2D(*Block("Body", {0, 30, 0}, {1, 1}, tags::evil).GetComponent<Collider2D>());
    Run(0.3f);
    ASSERT_EQ(Count("Loaded"), 1);
    // By now it has flown for about 0.4 s, some 3.4 of the 10 units to the hero, so it hasn't
    // reached him when the player's bullet removes it.
    EXPECT_NEAR(go.GetComponent<Rigidbody2D>()->velocity().x, 8.5f, 1e-3f);
    p.OnTriggerEnter2D(
        *Block("Shot", {0, 40, 0}, {1, 1}, tags::PlayerBullet).GetComponent<Collider2D>());
    engine->Step(0.02);
    EXPECT_EQ(Count("Loaded"), 0);
    EXPECT_EQ(Health(), 100);
}

}  // namespace
}  // namespace jb::testing
