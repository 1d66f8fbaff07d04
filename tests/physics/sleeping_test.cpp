// Bodies at rest fall asleep as Box2D intends, and whatever moves them wakes
// them: a hit, a force, a velocity, code moving the transform.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

// Tests below count in steps of this length; the 150 steps that one of them calls three seconds
// make it 0.02 s.
constexpr double kStep = Time::kFixedDeltaTime;

// Each test starts from a static ground, a box 60 wide and 1 high centred at y = -0.5, so its top
// lies at y = 0 and it spans x = -30 to 30. A crate one unit high therefore rests on it when
// centred at y = 0.5.
struct SleepingTest : ::testing::Test {
    Engine e;
    SleepingTest() {
        e.Step(0);
        GameObject& g = e.CreateObject("ground");
        g.transform().setPosition({0, -0.5f, 0});
        e.AddComponent<BoxCollider2D>(g).size = {60, 1};
        e.Activate(g);
    }
    void Run(int steps) { e.Steps(steps, kStep); }

    // Constraints are set before Activate, so the crate has them from its first step. Changing
    // them on a sleeping body is a case of its own, tested further down.
    Rigidbody2D& Crate(Vector2 pos, int constraints = kConstraintNone) {
        GameObject& go = e.CreateObject("crate");
        go.transform().setPosition(pos);
        Rigidbody2D& rb = e.AddComponent<Rigidbody2D>(go);
        rb.constraints = constraints;
        e.AddComponent<BoxCollider2D>(go);
        e.Activate(go);
        return rb;
    }
    // A pyramid of crates, four at the bottom.
    std::vector<Rigidbody2D*> Pile(float x) {
        // Rows hold 4, 3, 2 and 1 crates, ten in all, pushed from the bottom row up, so out[0] is
        // the bottom left crate. The 1.05 spacing leaves a gap of 0.05 between one-unit
        // neighbours, and the 0.52 shift sets a crate over the gap below it: row 1 starts at x +
        // 0.52, between the crates at x and x + 1.05.
        std::vector<Rigidbody2D*> out;
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4 - row; ++i)
                out.push_back(&Crate({x + i * 1.05f + row * 0.52f, 0.5f + row * 1.0f}));
        return out;
    }
    static int Awake(const std::vector<Rigidbody2D*>& bodies) {
        int n = 0;
        for (Rigidbody2D* rb : bodies) n += rb->IsAwake();
        return n;
    }
};

TEST_F(SleepingTest, PileFallsAsleepAndAHitWakesItUntilItSettlesAgain) {
    std::vector<Rigidbody2D*> pile = Pile(0);
    Run(150);  // three seconds
    EXPECT_EQ(Awake(pile), 0) << "a resting pile sleeps";
    // Positions are taken once the pile sleeps and compared after 50 more steps. A sleeping body
    // is not integrated, so no drift may build up.
    std::vector<Vector3> rest;
    for (Rigidbody2D* rb : pile) rest.push_back(rb->transform().position());
    Run(50);
    for (size_t i = 0; i < pile.size(); ++i)
        EXPECT_EQ(pile[i]->transform().position(), rest[i]) << "asleep, nothing drifts";

    // A heavy crate slid fast into the bottom row.
    Rigidbody2D& ram = Crate({-6, 0.5f});
    ram.mass = 5;
    ram.setVelocity({20, 0});
    // One-unit crates at x = -6 and 0 have 5 units between their facing sides. At 20 units a
    // second that takes about 0.25 s, or 12 to 13 steps before friction, so 15 steps end just
    // after the hit.
    Run(15);
    EXPECT_TRUE(pile[0]->IsAwake()) << "the crate that was hit";
    EXPECT_GT(Awake(pile), 1) << "the hit spreads through the pile";
    EXPECT_GT(pile[0]->transform().position().x, rest[0].x + 0.1f);

    Run(400);
    EXPECT_EQ(Awake(pile), 0) << "and the pile settles again";
    EXPECT_FALSE(ram.IsAwake());
}

TEST_F(SleepingTest, ForcesVelocitiesAndMovesWakeASleepingBody) {
    struct Case {
        const char* what;
        int constraints;
        std::function<void(Rigidbody2D&)> wake;
    };
    const Case cases[] = {
        {"a force", kConstraintNone,
         [](Rigidbody2D& rb) {
             rb.AddForce({0, 400});
         }},
        {"an impulse", kConstraintNone,
         [](Rigidbody2D& rb) {
             rb.AddForce({3, 0}, ForceMode2D::Impulse);
         }},
        {"a torque", kConstraintNone, [](Rigidbody2D& rb) { rb.AddTorque(50); }},
        {"a velocity", kConstraintNone,
         [](Rigidbody2D& rb) {
             rb.setVelocity({2, 0});
         }},
        {"a move by code", kConstraintNone,
         [](Rigidbody2D& rb) {
             // This goes through the transform and not the Rigidbody2D, so the engine has to carry
             // the change over to a body that sleeps. At y = 3 the crate hangs in the air and
             // starts to fall.
             rb.transform().setPosition({rb.position().x, 3, 0});
         }},
        // Frozen axes are held by the engine, and must not keep the body awake.
        {"a velocity, x frozen", kFreezePositionX,
         [](Rigidbody2D& rb) {
             rb.setVelocity({0, 3});
         }},
        {"a force, rotation frozen", kFreezeRotation,
         [](Rigidbody2D& rb) {
             rb.AddForce({0, 400});
         }},
    };
    // bodies[i] belongs to cases[i]. The seven crates stand at x = -20, -16 and so on up to 4, far
    // enough apart that waking one should not reach the next.
    std::vector<Rigidbody2D*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i)
        bodies.push_back(&Crate({-20.f + 4.f * static_cast<float>(i), 0.5f}, cases[i].constraints));
    Run(100);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Case i starts after 2 * i steps in which earlier crates were already moving, so this
        // also checks that waking them left this one alone.
        ASSERT_FALSE(bodies[i]->IsAwake()) << "asleep before";
        Vector3 before = bodies[i]->transform().position();
        cases[i].wake(*bodies[i]);
        Run(2);
        EXPECT_TRUE(bodies[i]->IsAwake());
        Vector3 after = bodies[i]->transform().position();
        // A torque can turn a crate without shifting its centre, so spin counts as movement too.
        EXPECT_TRUE(after != before || bodies[i]->angularVelocity() != 0) << "and it moved";
    }
    Run(300);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_FALSE(bodies[i]->IsAwake()) << "asleep again once still";
    }
}

// What code changes on sleeping bodies and static colliders is taken up by the
// next step, though the step passes over what lies still and unchanged.
TEST_F(SleepingTest, ChangesToWhatLiesStillTakeEffectOnTheNextStep) {
    // With a collider but no Rigidbody2D the wall is static, so its changes cannot be noticed
    // through a moving body.
    GameObject& wall = e.CreateObject("wall");
    wall.transform().setPosition({30, 2, 0});
    BoxCollider2D& wallBox = e.AddComponent<BoxCollider2D>(wall);
    e.Activate(wall);
    Rigidbody2D& crate = Crate({10, 0.5f});
    Rigidbody2D& pinned = Crate({14, 0.5f}, kFreezePositionX);
    Run(100);
    ASSERT_FALSE(crate.IsAwake());
    ASSERT_FALSE(pinned.IsAwake());
    PhysicsWorld& physics = e.physics();
    auto* crateBox = crate.gameObject().GetComponent<BoxCollider2D>();

    crateBox->size = {3, 1};  // a field, not a call
    wall.transform().setPosition({30, 5, 0});
    wallBox.offset = {2, 0};
    crate.bodyType = BodyType::Kinematic;
    Run(1);
    // Three units wide around x = 10, the box now reaches 11.5, so a circle of 0.1 at 11.3 lies
    // inside it.
    EXPECT_EQ(physics.OverlapCircle({11.3f, 0.5f}, 0.1f), crateBox) << "the crate's new size";
    // Position and offset add up: 30 + 2 gives x = 32, at the new height of 5. The query after
    // this one checks that nothing is left at the old place.
    EXPECT_EQ(physics.OverlapCircle({32, 5}, 0.1f), &wallBox) << "the wall moved, then offset";
    EXPECT_EQ(physics.OverlapCircle({30, 2}, 0.1f), nullptr);
    EXPECT_EQ(crate.body()->GetType(), b2_kinematicBody);

    // Rammed awake, the frozen crate keeps its place across.
    const float x = pinned.transform().position().x;
    Rigidbody2D& ram = Crate({11.5f, 0.5f});
    ram.setVelocity({15, 0});
    Run(10);
    // Being awake proves that the ram arrived; without it the unchanged x would prove nothing.
    EXPECT_TRUE(pinned.IsAwake());
    EXPECT_EQ(pinned.transform().position().x, x);
}

TEST_F(SleepingTest, AnAxisFrozenWhileTheBodySleepsHoldsWhereItLies) {
    Rigidbody2D& crate = Crate({10, 0.5f});
    Run(100);
    ASSERT_FALSE(crate.IsAwake());
    crate.setConstraints(kFreezePositionX);
    Run(5);
    // Checked again after the constraint is set, so that the ram is what wakes the crate and the
    // freeze must already hold by then.
    ASSERT_FALSE(crate.IsAwake()) << "a setting alone wakes nothing";
    const float x = crate.transform().position().x;
    Rigidbody2D& ram = Crate({7.5f, 0.5f});
    ram.setVelocity({15, 0});
    Run(10);
    EXPECT_TRUE(crate.IsAwake());
    EXPECT_EQ(crate.transform().position().x, x);
}

// A resting pair in a zone that nobody listens to costs nothing each step, and
// a listener attached later hears it from the next step.
TEST_F(SleepingTest, AStayListenerAddedToACrateAtRestInAZoneHearsItNextStep) {
    // Counts calls and ignores which collider is reported, since there is one pair in the zone.
    struct Stays : Component {
        int heard = 0;
        void OnTriggerStay2D(Collider2D&) override { ++heard; }
    };
    GameObject& zone = e.CreateObject("zone");
    BoxCollider2D& zoneBox = e.AddComponent<BoxCollider2D>(zone);
    zoneBox.size = {6, 2};
    zoneBox.isTrigger = true;
    e.Activate(zone);
    Rigidbody2D& crate = Crate({0, 0.5f});
    Run(100);
    ASSERT_FALSE(crate.IsAwake());
    // The listener joins an object that is already active, asleep and inside the zone, so no new
    // contact begins that could announce it.
    Stays& onCrate = e.AddComponent<Stays>(crate.gameObject());
    Run(1);
    EXPECT_EQ(onCrate.heard, 1);
    Stays& onZone = e.AddComponent<Stays>(zone);
    Run(3);
    // Both sides of the pair are told separately: the crate's listener heard 1 + 3 steps, the
    // zone's only the last 3.
    EXPECT_EQ(onCrate.heard, 4);
    EXPECT_EQ(onZone.heard, 3);
}

}  // namespace
}  // namespace jb
