// The hero's bullet (from its shipped prefab) and the "Fire1" weapon.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "camera/camera_shake.h"
#include "enemies/evil_movement_ai.h"
#include "hero/bullet.h"
#include "hero/weapon.h"
#include "platform/core/engine.h"
#include "platform/looks/virtual_camera.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "vocabulary/input_names.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Builds the settings as a value, so the engine can be constructed in the fixture's member
// initialiser.
EngineConfig Config(std::shared_ptr<ContentSource> content) {
    EngineConfig c;
    c.content = std::move(content);
    return c;
}

// Gives each test its own engine, with an enemy to take damage and a camera shake to read. The
// order of the members matters: they are initialised from the top down, and the engine's
// initialiser reads content, so content has to stay above it.
struct HeroPartsBullet : ::testing::Test {
    std::shared_ptr<AssetContent> content =
        std::make_shared<AssetContent>(JB_SOURCE_ASSETS, CreateGameRegistry());
    Engine engine{Config(content)};
    EvilMovementAI* evil = nullptr;
    CameraShake* shake = nullptr;

    void SetUp() override {
        GameObject& e = engine.CreateObject("Evil");
        e.transform().setPosition({0, 50, 0});  // out of the way of every shot
        evil = &engine.AddComponent<EvilMovementAI>(e);
        evil->startTimeBtwShots = 1000;  // no shots of its own during a test
        engine.Activate(e);
        GameObject& cam = engine.CreateObject("vcam");
        engine.AddComponent<VirtualCamera>(cam);
        shake = &engine.AddComponent<CameraShake>(cam);
        engine.Activate(cam);
        // Lets the enemy and the camera parts run one frame before a test changes or reads them.
        engine.Step(kDt);
    }

    Template Prefab(const char* name) {
        std::string error;
        Template t = content->PrefabTemplate(name, &error);
        // A prefab that fails to load is reported with its error, but the test goes on with the
        // empty template.
        EXPECT_TRUE(t) << error;
        return t;
    }
    GameObject* Fire(Vector3 at, Quaternion rot = {}) {
        return engine.Instantiate(Prefab("player/bullet"), at, rot);
    }
    GameObject& Wall(const char* tag, Vector3 at, Vector2 size = {1, 4}) {
        GameObject& w = engine.CreateObject(std::string("wall-") + tag);
        w.setTag(tag);
        w.transform().setPosition(at);
        engine.AddComponent<BoxCollider2D>(w).size = size;
        engine.Activate(w);
        return w;
    }
    // Leaves out objects already marked for destruction, so the count does not depend on when the
    // engine removes them.
    int Count(const char* objectName) const {
        int n = 0;
        for (GameObject* g : engine.AllObjects())
            if (g->name() == objectName && !g->destroyPending()) ++n;
        return n;
    }
    int Bullets() const {
        return static_cast<int>(engine.FindGameObjectsWithTag(tags::PlayerBullet).size());
    }
};

TEST_F(HeroPartsBullet, PrefabIsATaggedTriggerWithoutGravity) {
    GameObject* b = Fire({0, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag(), tags::PlayerBullet);
    auto* rb = b->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, BodyType::Dynamic);
    EXPECT_EQ(rb->gravityScale, 0);
    auto* col = b->GetComponent<Collider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger);
    EXPECT_EQ(b->GetComponent<bullet>()->rb.get(), rb);
}

// The weapon spawns at the fire point with its rotation: a mirrored hero shoots left.
TEST_F(HeroPartsBullet, WeaponFiresOncePerPressAlongTheHerosFacing) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "facing left" : "facing right");
        GameObject& hero = engine.CreateObject(mirrored ? "HeroL" : "HeroR");
        hero.transform().setPosition({0, mirrored ? -10.f : -20.f, 0});
        GameObject& muzzle = engine.CreateObject("FirePoint", &hero.transform());
        muzzle.transform().setLocalPosition({0.8f, 0.2f, 0});
        auto& weapon = engine.AddComponent<Weapon>(hero);
        weapon.firePoint = &muzzle.transform();
        weapon.bulletTemplate = Prefab("player/bullet");
        // Half a turn about y moves the muzzle from x = 0.8 to x = -0.8 and keeps its height. The
        // turn comes before muzzleAt is read, so the expected height belongs to the turned hero.
        if (mirrored) hero.transform().Rotate(0, 180, 0);
        engine.Activate(hero);
        const Vector3 muzzleAt = muzzle.transform().position();

        engine.input().PressButton(input::Fire1);
        for (int i = 0; i < 5; ++i) engine.Step(kDt);  // held: still one shot
        engine.input().ReleaseButton(input::Fire1);
        engine.Step(kDt);
        std::vector<GameObject*> shots = engine.FindGameObjectsWithTag(tags::PlayerBullet);
        ASSERT_EQ(shots.size(), 1u);
        GameObject& shot = *shots[0];
        EXPECT_NEAR(shot.transform().position().y, muzzleAt.y, 1e-4f);
        const float sign = mirrored ? -1.f : 1.f;
        EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().x, sign * 20, 1e-3f);
        EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().y, 0, 1e-3f);
        const float x0 = shot.transform().position().x;
        engine.Steps(30, kDt);
        // Measured from x0 because the shot has already flown for a few frames. 30 frames are 0.5
        // s, so it covers 10 units to the side he faces.
        EXPECT_NEAR(shot.transform().position().x - x0, sign * 20 * 30 * kDt, 0.05f);

        engine.Destroy(&shot);
        // The hero has to go before the second pass, or his weapon would answer the next press too
        // and two shots would be found.
        engine.Destroy(&hero);
        engine.Step(kDt);
    }
}

// The walls are plain boxes that carry just a tag, while the enemy sits 50 units up. A hit on an
// evil wall still costs that enemy 25 and one on an evilCapsule wall 15, so the tag of the thing
// struck decides the damage.
TEST_F(HeroPartsBullet, HitsByTag) {
    struct Case {
        const char* tag;
        int enemyHealthAfter;
        int evilImpacts, fireballImpacts;
        bool destroyed;
        float shakeAmplitude, shakeTime;  // amplitude at the default multiplier 3
    };
    const Case cases[] = {
        {tags::evil, 50, 1, 0, true, 9, 0.6f},      {tags::evilCapsule, 60, 1, 0, true, 9, 0.6f},
        {tags::Fireball, 75, 0, 1, true, 18, 0.2f}, {"Untagged", 75, 0, 0, true, 0, 0},
        {tags::Ground, 75, 0, 0, true, 0, 0},       {tags::ignore, 75, 0, 0, false, 0, 0},
        {tags::Player, 75, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        evil->IncreaseLevel();  // full health again
        ASSERT_EQ(evil->currentHealth, 75);
        // The shake keeps its last values between cases. Without the reset, a case that expects no
        // shake would read the one before it.
        shake->startingIntensity = 0;
        shake->shakeTimerTotal = 0;
        GameObject& wall = Wall(c.tag, {3, 0, 0});
        // A Ref tests false once its object is destroyed, so it can be checked safely after the
        // bullet is gone.
        Ref<GameObject> shot = Fire({0, 0, 0});
        engine.Steps(15, kDt);  // 0.25 s: well past the wall

        EXPECT_EQ(evil->currentHealth, c.enemyHealthAfter);
        EXPECT_EQ(Count("ImpactEffectEvil"), c.evilImpacts);
        EXPECT_EQ(Count("ImpactEffect"), c.fireballImpacts);
        EXPECT_EQ(!shot, c.destroyed);
        EXPECT_FLOAT_EQ(shake->startingIntensity, c.shakeAmplitude);
        EXPECT_FLOAT_EQ(shake->shakeTimerTotal, c.shakeTime);

        // Effects left over would be counted in the next case, and the bullets that passed through
        // their wall are still flying.
        for (GameObject* g : engine.AllObjects())
            if (g->name().starts_with("Impact")) engine.Destroy(g);
        if (shot) engine.Destroy(shot.get());
        engine.Destroy(&wall);
        engine.Step(kDt);
    }
}

TEST_F(HeroPartsBullet, ImpactSpawnsWhereTheBulletIs) {
    Wall(tags::Fireball, {3, 0, 0});
    Fire({0, 1, 0});
    engine.Steps(15, kDt);
    GameObject* fx = engine.Find("ImpactEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->transform().position().y, 1, 1e-3f);
    // The wall's near face is at 2.5. The lower limit leaves room for the bullet's own length and
    // for the third of a unit it flies in a frame.
    EXPECT_GT(fx->transform().position().x, 1.5f);  // at the wall's near face, not the muzzle
    EXPECT_LT(fx->transform().position().x, 3.f);
}

// Two hit boxes met in the same physics step: the first one spends the bullet.
TEST_F(HeroPartsBullet, OneImpactPerBullet) {
    Wall(tags::evil, {3, 0, 0});
    Wall(tags::evilCapsule, {3, 0, 0});
    // Only 0.1 behind the other two, less than a bullet covers in one frame, so all three can be
    // met together.
    Wall(tags::Fireball, {3.1f, 0, 0});
    Fire({0, 0, 0});
    engine.Steps(15, kDt);
    EXPECT_EQ(Count("ImpactEffectEvil") + Count("ImpactEffect"), 1);
    const int lost = 75 - evil->currentHealth;
    // Which box comes first is left open: the fireball costs the enemy 0, the capsule 15 and the
    // evil box 25. A loss of 40 would mean that one bullet had struck twice.
    EXPECT_TRUE(lost == 0 || lost == 15 || lost == 25) << lost;
    EXPECT_EQ(Bullets(), 0);
}

// Spawned inside the hero, it flies through him and an "ignore" collider and
// stops at the first wall after them.
TEST_F(HeroPartsBullet, PassesTheHeroAndIgnoreThenStopsAtTheFirstWall) {
    Wall(tags::Player, {0, 0, 0}, {1, 2});
    Wall(tags::ignore, {3, 0, 0});
    Wall("Untagged", {6, 0, 0});
    Wall("Untagged", {9, 0, 0});
    Ref<GameObject> shot = Fire({0, 0, 0});
    float lastX = 0;
    // 40 frames are over 13 units of flight, enough to pass the second wall at 9, so a bullet that
    // failed to stop would show.
    for (int i = 0; i < 40 && shot; ++i) {
        // Read before the step, since the step may destroy the bullet. It is therefore the last
        // place where the bullet was still seen alive.
        lastX = shot->transform().position().x;
        engine.Step(kDt);
    }
    EXPECT_FALSE(shot);
    // The "ignore" wall ends at 3.5, so 4 proves that the bullet came out on the far side.
    EXPECT_GT(lastX, 4.f);
    EXPECT_LT(lastX, 5.5f + 0.34f);  // one frame of flight past the first wall's face
}

TEST_F(HeroPartsBullet, DestroyBulletByName) {
    Ref<GameObject> shot = Fire({0, 0, 0});
    engine.Step(kDt);
    // The method is looked up by its name, so renaming it without its registration fails here and
    // not in the compiler.
    ASSERT_TRUE(shot->GetComponent<bullet>()->CallMethod("DestroyBullet"));
    engine.Step(kDt);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace jb
