/*
 * Exercises a patrolling spider, a lurking one and a bite hazard, partly by stepping the engine
 * and partly by handing the hero's collider straight to the trigger handlers. Both builders set a
 * component's fields before activating its object, so the first step already runs with the test's
 * distances and speeds. Outcomes are read from public flags, health, cues and the objects left.
 */
#include <cmath>

#include "enemies/spider.h"
#include "enemies/spider_bite.h"
#include "enemies/spider_movement_ai.h"
#include "platform/looks/animator.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

struct SpiderTest : EnemyTest {
    // One probe serves as both the ground and the front detector and sits at the walker's own
    // spawn point; the spider decides nothing until the caller steps the engine.
    spider* Patroller(Vector3 at) {
        GameObject& probe = Obj("Probe", at);
        engine->Activate(probe);
        GameObject& go = Obj("Walker", at);
        go.transform().setEulerAngles({0, -180, 0});
        auto& anim = Add<Animator>(go);
        auto& s = Add<spider>(go);
        s.speedPatrol = 1;
        s.speedAngry = 3;
        s.distancePatrol = 1.5f;
        s.distanceAngry = 6;
        s.groundDetection = &probe.transform();
        s.frontDetection = &probe.transform();
        s.anim = &anim;
        engine->Activate(go);
        return &s;
    }
    bool Angry(spider* s) { return s->anim->GetBool("isAngry"); }
};

// One step has to produce both the turn and the anger, so the spider must look along its new
// direction within the step that turned it.
TEST_F(SpiderTest, TurnsAtAnEdgeAndAlreadyLooksTheNewWay) {
    spider* s = Patroller({4, 0, 0});  // no floor under it, hero to its left
    engine->Step(0.02);
    EXPECT_FALSE(s->movingRight);
    EXPECT_TRUE(Angry(s));
}

TEST_F(SpiderTest, TurnsAtANearWallButNotAtAnotherSpider) {
    struct Ahead {
        const char* name;
        float x;
        bool turns;
    };
    // The walker stands at 10: a wall 1 unit ahead turns it, one 4 units ahead does not, and a
    // spider or Bite at 1 unit is ignored.
    for (Ahead a : {Ahead{"Wall", 11, true}, Ahead{"Wall", 14, false}, Ahead{"spider", 11, false},
                    Ahead{"Bite", 11, false}}) {
        GameObject& floor = Block("Floor", {10, -1, 0}, {6, 1});
        GameObject& ahead = Block(a.name, {a.x, 0, 0}, {1, 1});
        spider* s = Patroller({10, 0, 0});
        // Set beforehand, so that the check for calm below proves the step cleared it.
        s->anim->SetBool("isAngry", true);
        engine->Step(0.02);
        EXPECT_EQ(s->movingRight, !a.turns) << a.name << " at " << a.x;
        if (a.name[0] != 'W') {
            EXPECT_FALSE(Angry(s)) << a.name;
        }
        for (GameObject* go : {&floor, &ahead, &s->gameObject()}) engine->Destroy(go);
        engine->Step(0.02);
    }
}

// 100 - 50 + 15 = 65: the second touch, while the spider is dying, neither heals again nor counts
// another achievement step.
TEST_F(SpiderTest, PatrollerDiesOnceHealingOnce) {
    spider* s = Patroller({20, 0, 0});
    engine->Step(0.02);
    pm->TakeDamage(50);
    s->OnTriggerEnter2D(*heroBox);
    s->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(Health(), 65);
    EXPECT_EQ(Steps(AchievementNames::Spiderhunter), 1);
    Run(1.1f);
    EXPECT_EQ(Count("Walker"), 0);
}

struct LurkerTest : EnemyTest {
    spiderMovementAI* Lurker(Vector3 at) {
        GameObject& go = Obj("Lurker", at);
        Add<Rigidbody2D>(go).gravityScale = 0;
        Add<Animator>(go);
        auto& s = Add<spiderMovementAI>(go);
        s.speedFollow = 2;
        s.angryDistance = 4;
        s.retreatDistance = 10;
        s.margen_inf = 1;
        s.velIdle = 0.5f;
        engine->Activate(go);
        engine->Step(0.02);
        return &s;
    }
};

// With angryDistance 4, a hero 6 units off is ignored and one about 3 units off is chased at speed
// 2, roughly 0.2 units in 0.1 s. At -30 the hero is past retreatDistance 10, and the lurker
// removes itself.
TEST_F(LurkerTest, ChasesHoldsInTheDeadBandAndGivesUp) {
    PlaceHero({0, 0, 0});
    spiderMovementAI* s = Lurker({6, 0, 0});
    Run(0.2f);
    EXPECT_FALSE(s->angry);
    PlaceHero({3, 0, 0});
    float x0 = s->transform().position().x;
    engine->Step(0.1);
    EXPECT_TRUE(s->angry);
    EXPECT_LT(s->transform().position().x, x0 - 0.15f);
    EXPECT_FALSE(s->m_FacingRight);
    // Close by: it stops and, inside the 1-unit band, does not turn to a hero just past it.
    s->GetComponent<Rigidbody2D>()->setVelocity({});
    PlaceHero({s->transform().position().x + 0.5f, 0, 0});
    float held = s->transform().position().x;
    engine->Step(0.1);
    EXPECT_NEAR(s->transform().position().x, held, 1e-4f);
    EXPECT_FALSE(s->m_FacingRight);
    PlaceHero({s->transform().position().x + 1.5f, 0, 0});
    engine->Step(0.02);
    EXPECT_TRUE(s->m_FacingRight);
    PlaceHero({-30, 0, 0});
    Run(1.2f);
    EXPECT_EQ(Count("Lurker"), 0);
}

TEST_F(LurkerTest, EveryTouchDuringTheDissolveHeals) {
    PlaceHero({50, 0, 0});
    spiderMovementAI* s = Lurker({0, 0, 0});
    pm->TakeDamage(50);
    s->OnTriggerEnter2D(*heroBox);
    s->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(Health(), 80);
}

// The second contact falls within the cooldown and costs nothing. 49 steps of 0.02 s make 0.98 s,
// still too early; three more reach 1.04 s, and the next bite lands.
TEST_F(EnemyTest, BiteHurtsAtOnceThenOncePerCooldown) {
    GameObject& go = Obj("Bite");
    auto& bite = Add<spiderBite>(go);
    engine->Activate(go);
    engine->Step(0.02);
    bite.OnTriggerStay2D(*heroBox);
    bite.OnTriggerStay2D(*heroBox);
    EXPECT_EQ(Health(), 90);
    EXPECT_EQ(Cues("Bite"), 1);
    EXPECT_FLOAT_EQ(shake->startingIntensity, 3);
    for (int f = 0; f < 49; ++f) {
        engine->Step(0.02);
        bite.OnTriggerStay2D(*heroBox);
    }
    EXPECT_EQ(Health(), 90);
    for (int f = 0; f < 3; ++f) {
        engine->Step(0.02);
        bite.OnTriggerStay2D(*heroBox);
    }
    EXPECT_EQ(Health(), 80);
}

}  // namespace
}  // namespace jb::testing
