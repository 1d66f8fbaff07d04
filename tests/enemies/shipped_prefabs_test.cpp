// The shipped enemy prefabs in a small world: how their colliders, tags and
// children meet the hero and the kill zone that encloses every level.
#include <string>

#include "enemies/spider_movement_ai.h"
#include "platform/scene/asset_content.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

struct ShippedPrefab : EnemyTest {
    GameObject* Spawn(const std::string& prefab, Vector3 at) {
        auto* content = dynamic_cast<AssetContent*>(engine->content());
        if (!content) return nullptr;
        std::string why;
        Template t = content->PrefabTemplate(prefab, &why);
        EXPECT_TRUE(t) << why;
        return t ? engine->Instantiate(t, at, Quaternion{}) : nullptr;
    }
    // Every level lies inside a kill zone.
    void KillZone() { ASSERT_NE(Spawn("enemies/dead_zone", {0, 0, 0}), nullptr); }
};

// Spawned inside their own emplacement and inside the kill zone, with the
// previous shot still on the sight line: none of that may stop a shot.
TEST_F(ShippedPrefab, TurretBurstAndCannonBallReachTheHeroInsideTheKillZone) {
    KillZone();
    ASSERT_NE(Spawn("enemies/turret", {-6, 0, 0}), nullptr);
    Run(2.9f);  // first shot at 0.2 s, ten 0.2 s apart, 0.35 s of flight each
    EXPECT_EQ(Health(), 100 - 10 * 5);
    Run(1.f);  // reloading
    EXPECT_EQ(Health(), 100 - 10 * 5);

    PlaceHero({0, 30, 0});
    ASSERT_NE(Spawn("enemies/cannon", {-6, 30, 0}), nullptr);
    int before = Health();
    Run(2.9f);  // first ball 2 s after the hero is on its side, 6 units at 8.5
    EXPECT_EQ(Health(), before - 20);
}

TEST_F(ShippedPrefab, StandingInTheLurkingSpidersBiteHurtsWithoutKillingIt) {
    Block("Floor", {0, -1, 0}, {30, 1}, tags::Ground);
    PlaceHero({-20, 0, 0});
    GameObject* spider = Spawn("enemies/spider_lurking", {0, -0.2f, 0});
    ASSERT_NE(spider, nullptr);
    Run(0.3f);
    // In the middle of its pacing stretch, standing still, the hero just in reach of the bite
    // (in front of its head) and clear of its body.
    auto* body = spider->GetComponent<Rigidbody2D>();
    body->setPosition({-1, body->position().y});
    body->setVelocity({});
    PlaceHero({-2.15f, 0, 0});
    Run(1.5f);
    EXPECT_EQ(Health(), 80) << "a bite at once and one a second later";
    EXPECT_FALSE(spider->GetComponent<spiderMovementAI>()->isDissolving);
    EXPECT_EQ(Cues("Bite"), 2);
}

TEST_F(ShippedPrefab, PlainBombGoesOffWholeWhenTheHeroTouchesIt) {
    Block("Floor", {0, -1, 0}, {30, 1}, tags::Ground);
    PlaceHero({-5, 0, 0});
    ASSERT_NE(Spawn("enemies/plain_bomb", {3, 0, 0}), nullptr);
    Run(3.f);
    EXPECT_EQ(Count("PlainBomb"), 1) << "lies in wait";
    PlaceHero({2.5f, 0, 0});
    Run(0.1f);
    EXPECT_EQ(Health(), 80);
    EXPECT_EQ(Count("PlainBomb"), 0);
    EXPECT_EQ(Count("Explosion"), 1);
}

}  // namespace
}  // namespace jb::testing
