// Pickups: lifetimes, and what each gives the hero on contact.
#include "pickups/bullets_drop.h"
#include "pickups/drop.h"
#include "pickups/energy_drink.h"
#include "tests/run/run_fixture.h"

namespace jb::testing {
namespace {

class PickupsTest : public RunflowTest {};

// The prefab is the path given to Spawn, while the name is what the spawned object is called and
// what Named counts.
struct Lifetime {
    const char* prefab;
    const char* name;
    float seconds;
};

TEST_F(PickupsTest, UntouchedPickupsVanishAfterTheirLifetime) {
    for (Lifetime c : {Lifetime{"runflow/tornillo", "Tornillo", 3.f},
                       Lifetime{"runflow/energy_drink", "EnergyDrink", 5.5f},
                       Lifetime{"runflow/ammo_box", "AmmoBox", 6.5f}}) {
        Spawn(c.prefab, {0, 50, 0});
        // Run takes seconds here. Each pickup is counted 0.1 s before and 0.1 s after its limit,
        // for a screw at 2.9 s and 3.1 s.
        Run(c.seconds - 0.1);
        EXPECT_EQ(Named(c.name), 1) << c.name;
        Run(0.2);
        EXPECT_EQ(Named(c.name), 0) << c.name;
    }
}

TEST_F(PickupsTest, PlacedPickupsStay) {
    GameObject* screw = Spawn("runflow/tornillo", {0, 50, 0});
    // Clearing bossLevel before the first step keeps the lifetime from ending the pickup; the 10 s
    // below outlast the longest one, 6.5 s.
    screw->GetComponent<drop>()->bossLevel = false;
    GameObject* box = Spawn("runflow/ammo_box", {5, 50, 0});
    box->GetComponent<bulletsDrop>()->bossLevel = false;
    Run(10);
    EXPECT_EQ(Named("Tornillo"), 1);
    EXPECT_EQ(Named("AmmoBox"), 1);
}

TEST_F(PickupsTest, ScrewTiltsALittle) {
    for (int i = 0; i < 10; ++i) {
        GameObject* s = Spawn("runflow/tuerca", {0, 50, 0});
        engine->Step(kFrame);
        float z = s->transform().eulerAngles().z;
        // Angles that come back as 0 to 360 show a tilt of -3 as 357; taking off 360 restores the
        // sign before the size is compared. The extra 0.001 allows for rounding.
        if (z > 180) z -= 360;
        EXPECT_LE(std::abs(z), 5.001f);
    }
}

TEST_F(PickupsTest, ScrewScoresOnceEvenAfterTheRunEnded) {
    AddHero({0, 0, 0});
    GameObject& mg = engine->CreateObject("GameManager");
    manager& m = engine->AddComponent<manager>(mg);
    m.bossLevel = false;
    engine->Activate(mg);
    engine->Step(kFrame);
    // The run ends before the screw appears, so score and achievement must still count for a
    // finished run, and once each.
    m.EndGame();
    Spawn("runflow/tornillo", {0, 0.2f, 0});
    Run(0.1);
    EXPECT_EQ(manager::score, 1);
    EXPECT_EQ(Named("Tornillo"), 0);
    EXPECT_EQ(Services("achievement.increment Masterofthescrews 1"), 1);
}

TEST_F(PickupsTest, EnergyDrinkHealsUpToTheMaximum) {
    PlayerMovement& hero = AddHero();
    engine->Step(kFrame);
    // From 90 the drink stops at maxHealth, and from 50 it gives 65: it adds 15 and the sum is
    // capped.
    hero.currentHealth = 90;
    Spawn("runflow/energy_drink", {0, 0, 0});
    Run(0.1);
    EXPECT_EQ(hero.currentHealth, hero.maxHealth);
    EXPECT_EQ(Cues(cues::PlayerHealth), 1);
    EXPECT_EQ(Named("EnergyDrink"), 0);

    hero.currentHealth = 50;
    Spawn("runflow/energy_drink", {0, 0, 0});
    Run(0.1);
    EXPECT_EQ(hero.currentHealth, 65);
}

TEST_F(PickupsTest, AmmunitionBoxFillsToThree) {
    PlayerMovement& hero = AddHero();
    engine->Step(kFrame);
    hero.currentBullets = 2;
    Spawn("runflow/ammo_box", {0, 0, 0});
    Run(0.1);
    EXPECT_EQ(hero.currentBullets, 3);
    EXPECT_EQ(Cues(cues::Bullets), 1);
    EXPECT_EQ(Named("AmmoBox"), 0);
}

TEST_F(PickupsTest, OtherCollidersAreIgnored) {
    GameObject& other = engine->CreateObject("Crate");
    engine->AddComponent<Rigidbody2D>(other).bodyType = BodyType::Kinematic;
    engine->AddComponent<BoxCollider2D>(other);
    engine->Activate(other);
    // With bossLevel cleared the lifetime cannot remove the screw, so its fate depends on the
    // contact with the crate alone.
    Spawn("runflow/tornillo", {0, 0, 0})->GetComponent<drop>()->bossLevel = false;
    Run(0.2);
    EXPECT_EQ(Named("Tornillo"), 1);
}

}  // namespace
}  // namespace jb::testing
