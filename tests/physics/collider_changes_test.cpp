// A collider's fields changed while the game runs: the fixtures follow on the
// next step on the body they are on, the contacts they keep keep going, and
// what they touched or leave hears it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

constexpr double kStep = Time::kFixedDeltaTime;

// Counts the contact calls by kind, and the frame of the first of each.
class Calls : public Component {
public:
    // Calls stay in the order they came in and are not cleared, which is what lets First and Last
    // find their frame with a plain scan.
    std::vector<std::pair<std::string, long long>> log;
    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& [k, frame] : log) n += k == kind;
        return n;
    }
    long long First(const std::string& kind) const {
        for (const auto& [k, frame] : log)
            if (k == kind) return frame;
        // -1 stands for no such call, here and in Last.
        return -1;
    }
    long long Last(const std::string& kind) const {
        long long last = -1;
        for (const auto& [k, frame] : log)
            if (k == kind) last = frame;
        return last;
    }
    void OnTriggerEnter2D(Collider2D&) override { Note("TriggerEnter"); }
    void OnTriggerStay2D(Collider2D&) override { Note("TriggerStay"); }
    void OnTriggerExit2D(Collider2D&) override { Note("TriggerExit"); }
    void OnCollisionEnter2D(const Collision2D&) override { Note("CollisionEnter"); }
    void OnCollisionExit2D(const Collision2D&) override { Note("CollisionExit"); }

private:
    void Note(const char* kind) { log.emplace_back(kind, time().frameCount()); }
};

struct ColliderChangesTest : ::testing::Test {
    Engine e;
    // The first frame passes no time, so each later frame of kStep seconds is one fixed step and
    // frame numbers can stand for steps.
    ColliderChangesTest() { e.Step(0); }
    void Run(int steps) { e.Steps(steps, kStep); }
    long long Frame() { return e.time().frameCount(); }

    // With no Rigidbody2D the box is static. It is live once returned, so any field a test then
    // writes is a change at run time.
    BoxCollider2D& Platform(const char* name, Vector2 pos, Vector2 size) {
        GameObject& go = e.CreateObject(name);
        go.transform().setPosition(pos);
        BoxCollider2D& box = e.AddComponent<BoxCollider2D>(go);
        box.size = size;
        e.Activate(go);
        return box;
    }
    Rigidbody2D& Crate(Vector2 pos, float gravity = 1) {
        GameObject& go = e.CreateObject("crate");
        go.transform().setPosition(pos);
        Rigidbody2D& rb = e.AddComponent<Rigidbody2D>(go);
        rb.gravityScale = gravity;
        e.AddComponent<BoxCollider2D>(go);
        e.Activate(go);
        return rb;
    }
    // Walks the body's own contact list and matches either side, since Box2D decides which fixture
    // is A. Box2D lists a contact once the bounding boxes overlap, so a result does not prove
    // touching. The world owns the contact and a step may free it: look it up again after each
    // Run.
    static b2Contact* ContactBetween(const Rigidbody2D& rb, const Collider2D& c) {
        for (b2ContactEdge* edge = rb.body()->GetContactList(); edge; edge = edge->next)
            for (b2Fixture* f : c.fixtures())
                if (edge->contact->GetFixtureA() == f || edge->contact->GetFixtureB() == f)
                    return edge->contact;
        return nullptr;
    }
};

TEST_F(ColliderChangesTest, AShapeChangedAwayFromASleeperWakesIt) {
    // Each way the platform leaves the crate without support, the crate asleep on it.
    struct Case {
        const char* what;
        void (*change)(BoxCollider2D&);
    };
    const Case cases[] = {
        {"shrunk",
         [](BoxCollider2D& b) {
             // The platform reached from x = -4 to 4 and now ends at 0.5, left of the crate
             // centred at 2.5.
             b.size = {1, 1};
         }},
        {"offset",
         [](BoxCollider2D& b) {
             // Moved by -3, the platform covers x = -7 to 1, again short of the crate.
             b.offset = {-3, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider2D& platform = Platform("platform", {0, 0}, {8, 1});
        Rigidbody2D& crate = Crate({2.5f, 1});
        // Long enough to settle and fall asleep. Box2D does not move a sleeping body, so without a
        // wake-up the crate would hang in the air.
        Run(120);
        ASSERT_FALSE(crate.IsAwake());

        c.change(platform);
        Run(1);
        EXPECT_TRUE(crate.IsAwake()) << "it lost what held it";
        Run(60);
        EXPECT_LT(crate.transform().position().y, 0) << "and falls";
        e.Destroy(&crate.gameObject());
        e.Destroy(&platform.gameObject());
        // The old pair must be gone before the next case builds at the same place, or it would
        // hold up the new crate.
        Run(1);
    }
}

TEST_F(ColliderChangesTest, AMaterialChangeReachesTheContactsItHasWithoutRestartingThem) {
    BoxCollider2D& ground = Platform("ground", {0, -0.5f}, {60, 1});
    Calls& groundCalls = e.AddComponent<Calls>(ground.gameObject());
    Rigidbody2D& slider = Crate({-20, 0.5f});
    // The crates start 40 units apart, so the slider cannot reach the sleeper and wake it during
    // the few steps it slides.
    Rigidbody2D& sleeper = Crate({20, 0.5f});
    Run(120);
    ASSERT_FALSE(sleeper.IsAwake());
    slider.setVelocity({8, 0});
    Run(2);
    ASSERT_NE(ContactBetween(slider, ground), nullptr);
    ASSERT_LT(slider.velocity().x, 8) << "friction slows it";

    // A Box2D contact keeps the friction and restitution mixed when it was made, so new values on
    // the fixture alone would not reach it. By default friction mixes as the root of the product,
    // so 0 on one side gives 0, and restitution as the larger value.
    ground.friction = 0;
    ground.bounciness = 0.5f;
    Run(1);
    EXPECT_FALSE(sleeper.IsAwake()) << "what rests on it rests on";
    // Read after the step that applies the change, so the ten steps that follow should take no
    // speed at all.
    const float v = slider.velocity().x;
    Run(10);
    EXPECT_FLOAT_EQ(slider.velocity().x, v) << "no friction left on the contact it had";
    ASSERT_NE(ContactBetween(slider, ground), nullptr);
    EXPECT_FLOAT_EQ(ContactBetween(slider, ground)->GetRestitution(), 0.5f);
    // Rebuilding the fixtures would also bring in the new material, but it would end both contacts
    // and start them again. These counts rule that out.
    EXPECT_EQ(groundCalls.Count("CollisionExit"), 0);
    EXPECT_EQ(groundCalls.Count("CollisionEnter"), 2) << "one per crate, from the drop";
}

TEST_F(ColliderChangesTest, ATriggerMadeSolidOrASolidMadeTriggerChangesTheCallsItGives) {
    // Solid to trigger: the crate resting on the floor falls into it.
    BoxCollider2D& floor = Platform("floor", {0, -0.5f}, {6, 1});
    Calls& floorCalls = e.AddComponent<Calls>(floor.gameObject());
    Rigidbody2D& crate = Crate({0, 0.5f});
    Calls& crateCalls = e.AddComponent<Calls>(crate.gameObject());
    Run(30);
    ASSERT_EQ(crateCalls.Count("CollisionEnter"), 1);
    floor.isTrigger = true;
    // The field is only written here; the next step, one frame on, applies it, and the exit must
    // come in that very frame.
    const long long flipped = Frame() + 1;
    Run(60);
    // Below -2 the crate is clear of the floor's underside at -1, so the trigger exit must have
    // come as well.
    ASSERT_LT(crate.transform().position().y, -2) << "it fell through";
    for (const Calls* calls : {&floorCalls, &crateCalls}) {
        EXPECT_EQ(calls->Count("CollisionEnter"), 1);
        EXPECT_EQ(calls->Count("CollisionExit"), 1);
        EXPECT_EQ(calls->First("CollisionExit"), flipped);
        EXPECT_EQ(calls->Count("TriggerEnter"), 1);
        EXPECT_EQ(calls->Count("TriggerExit"), 1);
        // There must be a stay before its last frame is compared, as Last gives -1 without one.
        EXPECT_GT(calls->Count("TriggerStay"), 0);
        EXPECT_LT(calls->Last("TriggerStay"), calls->First("TriggerExit"));
    }

    // Trigger to solid: a zone that becomes a wall around a floating crate.
    BoxCollider2D& zone = Platform("zone", {20, 0}, {4, 4});
    // Set before any step has run, so the visitor first meets the zone as a trigger. Without
    // gravity it stays inside, and only the flag can end the overlap.
    zone.isTrigger = true;
    Calls& zoneCalls = e.AddComponent<Calls>(zone.gameObject());
    Rigidbody2D& visitor = Crate({20, 0}, 0);
    Run(3);
    ASSERT_EQ(zoneCalls.Count("TriggerEnter"), 1);
    zone.isTrigger = false;
    const long long walled = Frame() + 1;
    Run(3);
    EXPECT_EQ(zoneCalls.Count("TriggerExit"), 1);
    EXPECT_EQ(zoneCalls.First("TriggerExit"), walled);
    EXPECT_LT(zoneCalls.Last("TriggerStay"), walled);
    EXPECT_EQ(zoneCalls.Count("CollisionEnter"), 1);
    // The pair never parts, yet the one frame both ends the trigger contact and starts the solid
    // one.
    EXPECT_EQ(zoneCalls.First("CollisionEnter"), walled);
    EXPECT_TRUE(visitor.IsAwake());
}

}  // namespace
}  // namespace jb
