/*
 * Bombs, their dispenser and the bomber that throws them are tested by building each object by
 * hand, running short stretches of time and counting objects by name. Contacts are mostly made by
 * calling OnTriggerEnter2D directly, so a test decides the exact moment of a touch and no
 * collision has to be arranged. The effects then need engine steps to show, since explosions and
 * removals happen in a later frame. Bare templates stand for whatever gets spawned, except in one
 * test that loads the bomber prefab from the assets.
 */
#include "enemies/bomb.h"
#include "enemies/bomb_deploy.h"
#include "enemies/bomber_movement_ai.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/scene/asset_content.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

struct BombTest : EnemyTest {
    // All fields are set before Activate, so the bomb starts with its mode already chosen. Without
    // gravity it stays put, by default 10 units from the hero at the origin. The pointer is good
    // only until the bomb is destroyed.
    bomb* Drop(bool bossLevel, bool mortar, Vector3 at = {10, 0, 0}) {
        GameObject& go = Obj("Bomb", at);
        auto& body = Add<Rigidbody2D>(go);
        body.gravityScale = 0;
        Add<CircleCollider2D>(go).isTrigger = true;
        auto& b = Add<bomb>(go);
        b.bossLevel = bossLevel;
        b.mortar = mortar;
        b.torque = 1;
        b.boom = Blank("Boom");
        engine->Activate(go);
        engine->Step(0.02);
        return &b;
    }
};

TEST_F(BombTest, FusedBombGoesOffAloneWithoutShake) {
    Drop(true, false);
    // With the step inside Drop the bomb is 4.82 s old at the first check and 5.22 s old at the
    // second, so the fuse has to end between the two.
    Run(4.8f);
    EXPECT_EQ(Count("Bomb"), 1);
    Run(0.4f);
    EXPECT_EQ(Count("Bomb"), 0);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_EQ(shake->shakeTimerTotal, 0.f);
}

TEST_F(BombTest, ContactWithHeroDamagesAndShakesOnTheNextFrame) {
    bomb* b = Drop(true, false);
    b->OnTriggerEnter2D(*heroBox);
    b->OnTriggerEnter2D(*heroBox);  // set off already: ignored
    // One hit takes 20 from 100. A second hit that counted would leave 60.
    EXPECT_EQ(Health(), 80);
    EXPECT_TRUE(Log::Contains("Hit by BOMB"));
    EXPECT_EQ(Count("Boom"), 0);
    // Two steps of 0.02 s: enough for the pending explosion, far too short for the fuse to be the
    // cause.
    Run(0.04f);
    EXPECT_EQ(Count("Bomb"), 0);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_FLOAT_EQ(shake->startingIntensity, 4);
    EXPECT_FLOAT_EQ(shake->shakeTimerTotal, 0.3f);
}

TEST_F(BombTest, MortarShellPassesItsOwnAndIgnoredButBurstsOnGround) {
    bomb* b = Drop(false, true);
    for (const char* tag : {tags::Mortar, tags::ignore}) {
        b->OnTriggerEnter2D(*Block(tag, {30, 0, 0}, {1, 1}, tag).GetComponent<Collider2D>());
        // Gives a wrongly triggered explosion several frames to show before the bomb is counted.
        Run(0.1f);
        EXPECT_EQ(Count("Bomb"), 1) << tag;
    }
    b->OnTriggerEnter2D(
        *Block("Floor", {30, 5, 0}, {1, 1}, tags::Ground).GetComponent<Collider2D>());
    Run(0.04f);
    EXPECT_EQ(Count("Bomb"), 0);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_EQ(Health(), 100);
}

TEST_F(BombTest, PlainBombLiesInWaitForTheHero) {
    bomb* b = Drop(false, false);
    b->OnTriggerEnter2D(
        *Block("Floor", {30, 5, 0}, {1, 1}, tags::Ground).GetComponent<Collider2D>());
    // Twelve seconds is more than twice the fuse time of the boss-level bomb, so this kind has
    // neither a fuse nor a reaction to ground.
    Run(12);
    EXPECT_EQ(Count("Bomb"), 1);
    b->OnTriggerEnter2D(*heroBox);
    Run(0.04f);
    EXPECT_EQ(Count("Bomb"), 0);
    EXPECT_EQ(Health(), 80);
}

TEST_F(BombTest, DispenserReleasesAtOnceThenEveryInterval) {
    GameObject& go = Obj("Deploy", {0, 10, 0});
    auto& d = Add<BombDeploy>(go);
    d.startTimeBtwShots = 2;
    d.projectile = Blank("Drop");
    engine->Activate(go);
    engine->Step(0.02);
    EXPECT_EQ(Count("Drop"), 1);
    // The drop is a bare object with no body, so it is still exactly where it was released, 1.57
    // below the dispenser.
    EXPECT_NEAR(engine->Find("Drop")->transform().position().y, 10 - 1.57f, 1e-4f);
    // The dispenser's age is 1.92 s after this run and 2.12 s after the next, one on each side of
    // the 2 s interval.
    Run(1.9f);
    EXPECT_EQ(Count("Drop"), 1);
    Run(0.2f);
    EXPECT_EQ(Count("Drop"), 2);
}

struct BomberTest : EnemyTest {
    bomberMovementAI* Bomber(Vector3 at) {
        GameObject& go = Obj("Bomber", at);
        Add<Rigidbody2D>(go).gravityScale = 0;
        Add<SpriteRenderer>(go);
        auto& b = Add<bomberMovementAI>(go);
        b.deadline = 10;
        // An interval of 3 s leaves room for a single throw in the 0.2 s that the side test runs.
        b.startTimeBtwShots = 3;
        b.projectileR = Blank("BombR");
        b.projectileL = Blank("BombL");
        engine->Activate(go);
        return &b;
    }
};

TEST_F(BomberTest, ThrowsTowardsTheHeroSide) {
    struct Side {
        Vector3 bomber;
        const char* expected;
    };
    // The last row is the tie: a bomber level with the hero in x throws to the left.
    for (Side s : {Side{{-3, 4, 0}, "BombR"}, Side{{3, 4, 0}, "BombL"}, Side{{0, 4, 0}, "BombL"}}) {
        bomberMovementAI* b = Bomber(s.bomber);
        Run(0.2f);
        EXPECT_EQ(Count(s.expected), 1) << s.expected << " from x " << s.bomber.x;
        EXPECT_EQ(Count("BombR") + Count("BombL"), 1);
        engine->Destroy(&b->gameObject());
        // The thrown bombs are cleared along with the bomber, because the next row expects exactly
        // one bomb in total.
        for (GameObject* go : engine->AllObjects())
            if (go->name() == "BombR" || go->name() == "BombL") engine->Destroy(go);
        engine->Step(0.02);
    }
}

// The shipped bomber: its two bomb templates carry the lob to either side.
TEST_F(BomberTest, ShippedBomberLobsItsBombsTowardsTheHero) {
    auto* content = dynamic_cast<AssetContent*>(engine->content());
    ASSERT_NE(content, nullptr);
    std::string why;
    Template prefab = content->PrefabTemplate("enemies/bomber", &why);
    ASSERT_TRUE(prefab) << why;
    struct Side {
        float bomberX;
        const char* bomb;
        float sign;  // towards the hero at x 0
    };
    for (Side s : {Side{-3, "BombRight", 1}, Side{3, "BombLeft", -1}}) {
        GameObject* bomber = engine->Instantiate(prefab, {s.bomberX, 4, 0}, Quaternion{});
        GameObject* thrown = nullptr;
        // Waits up to 30 frames, or 0.6 s, and stops in the frame the bomb appears, while it is
        // still within 0.1 of the bomber.
        for (int f = 0; f < 30 && !thrown; ++f) {
            engine->Step(0.02);
            thrown = engine->Find(s.bomb);
        }
        ASSERT_NE(thrown, nullptr) << s.bomb;
        EXPECT_NEAR(thrown->transform().position().x, s.bomberX, 0.1f);
        Run(0.1f);
        auto* body = thrown->GetComponent<Rigidbody2D>();
        // Multiplying by the sign lets one check serve both sides: a leftward speed of -4 times -1
        // gives 4. The spin below has the opposite sign to the flight, since a negative angular
        // velocity is clockwise.
        EXPECT_GT(s.sign * body->velocity().x, 3.f) << s.bomb;
        EXPECT_GT(body->velocity().y, 0.f) << s.bomb << " is lobbed, not dropped";
        EXPECT_GT(s.sign * (thrown->transform().position().x - s.bomberX), 0.3f) << s.bomb;
        EXPECT_LT(s.sign * body->angularVelocity(), 0.f) << s.bomb << " spins the way it flies";
        engine->Destroy(bomber);
        engine->Destroy(thrown);
        engine->Step(0.02);
    }
}

TEST_F(BomberTest, TouchHealsAndDissolvesWithOneStepPerTouch) {
    bomberMovementAI* b = Bomber({0, 40, 0});  // out of range: no throws
    Run(0.1f);
    pm->TakeDamage(40);
    b->OnTriggerEnter2D(*heroBox);
    // 100 less 40 is 60, and the touch gives back 15.
    EXPECT_EQ(Health(), 75);
    EXPECT_EQ(Steps(AchievementNames::Bomberhunter), 1);
    auto* sprite = b->GetComponent<SpriteRenderer>();
    Run(0.5f);
    EXPECT_GT(sprite->GetFloat("_Fade"), 0.f);
    // The dissolve is still under way 0.5 s after the touch and has to be over, with the object
    // removed, by 1.06 s.
    Run(0.56f);
    EXPECT_EQ(Count("Bomber"), 0);
}

}  // namespace
}  // namespace jb::testing
