// What the arcade run rains (screws, nuts, drinks, ammunition) lands on the ground and
// lies there until picked up, in front of the ground; the hero still walks into it and
// takes it, and is not pushed by it.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/layers.h"
#include "run/manager.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60;

class RainedPickups : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        setup.storesInMemory = true;
        engine = CreateGameEngine(setup);
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow({scenes::Arcade, ""}, &error)) << error;
        engine->Steps(30, kDt);  // the hero settles on the run-up
        rain = engine->FindObjectOfType<manager>();
        ASSERT_NE(rain, nullptr);
        ASSERT_TRUE(rain->player);
    }
    void TearDown() override {
        engine.reset();
        manager::score = 0;
    }
    // Under a name of its own: a destroyed object's memory may hold the next drop.
    GameObject* Drop(const Template& kind, Vector3 at, const std::string& name) {
        GameObject* d = engine->Instantiate(kind, at, Quaternion::identity());
        if (d) d->setName(name);
        return d;
    }
    bool Alive(const std::string& name) const {
        for (GameObject* go : engine->AllObjects())
            if (go->name() == name && !go->destroyPending()) return true;
        return false;
    }
    Vector3 Hero() const { return rain->player->position(); }

    std::unique_ptr<Engine> engine;
    manager* rain = nullptr;
};

TEST_F(RainedPickups, EachKindLandsOnTheGroundAndStays) {
    const Template* kinds[] = {&rain->tornillo, &rain->tuerca, &rain->health, &rain->bulletsObject};
    float x = Hero().x + 3;
    for (const Template* kind : kinds) {
        ASSERT_TRUE(*kind);
        const std::string name = "Dropped" + std::to_string(x);
        GameObject* d = Drop(*kind, {x, Hero().y + 8, 0}, name);
        ASSERT_NE(d, nullptr);
        engine->Steps(90, kDt);  // 1.5 s: inside the shortest lifetime, long past the fall
        ASSERT_TRUE(Alive(name)) << name;
        const Vector2 at{d->transform().position().x, d->transform().position().y};
        // On the ground: nearly still, and the ground just under it, not above it.
        EXPECT_LT(d->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.05f) << d->name();
        const RaycastHit2D below = engine->physics().Raycast(at, {0, -1}, 2.f, 1 << layers::Ground);
        ASSERT_TRUE(below) << d->name() << " fell through the ground at " << at.x << ", " << at.y;
        EXPECT_LT(below.distance, 0.6f) << d->name() << " hangs over the ground";
        EXPECT_FALSE(
            engine->physics().Raycast(at + Vector2{0, 0.3f}, {0, 1}, 0.2f, 1 << layers::Ground))
            << d->name() << " sank into the ground";
        x += 1.5f;
    }
}

TEST_F(RainedPickups, HeroTakesALandedScrewWithoutBeingPushed) {
    const Vector3 hero = Hero();
    ASSERT_NE(Drop(rain->tornillo, {hero.x, hero.y + 4, 0}, "Dropped screw"), nullptr);
    const int before = manager::score;
    engine->Steps(60, kDt);
    EXPECT_FALSE(Alive("Dropped screw")) << "the screw that fell on the hero is taken";
    EXPECT_EQ(manager::score, before + 1);
    EXPECT_NEAR(Hero().x, hero.x, 0.01f) << "a falling screw does not push the hero";
}

}  // namespace
}  // namespace jb
