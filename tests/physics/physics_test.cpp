// The physics layer through the engine: bodies, colliders, contacts, queries
// and hinges, stepped on the manual clock one fixed step per frame.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

// A float, as the force test multiplies it into an expected velocity.
constexpr float kStep = Time::kFixedDeltaTime;

// Records the contact calls it gets, with the frame they came in.
class ContactLog : public Component {
public:
    struct Call {
        // The name is copied, so an entry can still be read after the object it names is
        // destroyed.
        std::string kind, other;
        long long frame;
        // Zero except for CollisionEnter, the one call that passes a normal to Note.
        Vector2 normal;
    };
    std::vector<Call> calls;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Call& c : calls) n += c.kind == kind;
        return n;
    }
    // Null if there was no such call. The pointer goes into the vector, so it dies with the next
    // recorded call or a clear; read it before running more steps.
    const Call* First(const std::string& kind) const {
        for (const Call& c : calls)
            if (c.kind == kind) return &c;
        return nullptr;
    }

    void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", *c.collider, c.normal);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }

private:
    void Note(const char* kind, Collider2D& o, Vector2 n = {}) {
        calls.push_back({kind, o.name(), time().frameCount(), n});
    }
};

struct PhysicsTest : ::testing::Test {
    Engine e;

    // The first frame has no elapsed time; after it every Step is one fixed step.
    PhysicsTest() { e.Step(0); }

    PhysicsWorld& physics() { return e.physics(); }
    void Run(int steps) { e.Steps(steps, kStep); }

    // The position is in world space even with a parent, as it is set after parenting. The object
    // is not activated: the caller adds its components first, then calls Activate.
    GameObject& Object(const char* name, Vector2 pos, GameObject* parent = nullptr) {
        GameObject& go = e.CreateObject(name, parent ? &parent->transform() : nullptr);
        go.transform().setPosition(pos);
        return go;
    }
    template <class T>
    T& Add(GameObject& go) {
        return e.AddComponent<T>(go);
    }
    // Does not activate the object, so size and trigger flag are in place before the collider
    // enters the scene, unless the object is already live.
    BoxCollider2D& Box(GameObject& go, Vector2 size, bool trigger = false) {
        auto& b = Add<BoxCollider2D>(go);
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    // On an object that is already active this adds a body to a live collider, which some tests do
    // on purpose.
    Rigidbody2D& Body(GameObject& go, BodyType type = BodyType::Dynamic) {
        auto& rb = Add<Rigidbody2D>(go);
        rb.bodyType = type;
        return rb;
    }
    // Static floor whose top is at y = 0.
    GameObject& Ground() {
        GameObject& g = Object("ground", {0, -0.5f});
        Box(g, {40, 1});
        e.Activate(g);
        return g;
    }
    // A dynamic box floating without gravity.
    Rigidbody2D& Floating(const char* name, Vector2 pos) {
        // Gravity is switched off before Activate, so the body has no step in which it could start
        // to fall.
        GameObject& go = Object(name, pos);
        Rigidbody2D& rb = Body(go);
        rb.gravityScale = 0;
        Box(go, {1, 1});
        e.Activate(go);
        return rb;
    }
};

void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// ------------------------------------------------------------------ bodies

TEST_F(PhysicsTest, ShapesDroppedOnTheGroundRestOnItWithTheirOwnMass) {
    struct Case {
        const char* name;
        float mass;
        // Half the height of each shape: 1 / 2 for the box, 0.5 / 2 for the wide one, the radius
        // for the ball, 0.6 / 2 for the lying capsule.
        float restY;  // centre height when resting on y = 0
    };
    const Case cases[] = {
        {"box", 1, 0.5f}, {"wide", 7, 0.25f}, {"ball", 0.2f, 0.5f}, {"capsule", 3, 0.3f}};
    Ground();
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        // Centres at x = -9, -3, 3 and 9 leave room for the widest shape, 4 units, so none touches
        // another on the way down.
        GameObject& go = Object(cases[i].name, {-9.f + 6.f * i, 3.f + i});
        // The ball gets its collider before its body; the box gets its body
        // once it is already in the scene as a static collider.
        Rigidbody2D* rb = i == 0 || i == 2 ? nullptr : &Body(go);
        if (i == 0) Box(go, {1, 1});
        if (i == 1) Box(go, {4, 0.5f});
        if (i == 2) Add<CircleCollider2D>(go).radius = 0.5f;
        if (i == 3) {
            auto& capsule = Add<CapsuleCollider2D>(go);
            capsule.size = {1.5f, 0.6f};
            capsule.direction = CapsuleCollider2D::Direction::Horizontal;
        }
        if (i == 2) rb = &Body(go);
        e.Activate(go);
        if (i == 0) rb = &Body(go);
        // Set last, when two of the orders above already have a live body, so the mass must hold
        // however body and collider came together.
        rb->mass = cases[i].mass;
        bodies.push_back(rb);
    }
    Run(200);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        Rigidbody2D& rb = *bodies[i];
        EXPECT_NEAR(rb.transform().position().y, cases[i].restY, 0.03f);
        EXPECT_NEAR(rb.velocity().magnitude(), 0, 1e-2f);
        // Box2D by itself takes mass from density and area: the wide box of 4 by 0.5 would weigh 2
        // at density 1, not 7.
        EXPECT_NEAR(rb.body()->GetMass(), cases[i].mass, 1e-4f);  // not the colliders' area
        EXPECT_NEAR(rb.rotation(), 0, 0.5f);
    }
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceAndForceActsForOneStep) {
    Rigidbody2D& kicked = Floating("kicked", {0, 0});
    Rigidbody2D& pushed = Floating("pushed", {5, 0});
    kicked.mass = pushed.mass = 2;
    // A step passes between writing the masses and using them, so the division by 2 below does not
    // rely on a field taking effect at once.
    Run(1);

    kicked.AddForce({10, 0}, ForceMode2D::Impulse);
    // 10 / 2 = 5, read before any step has run.
    ExpectNear(kicked.velocity(), {5, 0});
    pushed.AddForce({10, 0}, ForceMode2D::Force);
    EXPECT_EQ(pushed.velocity().x, 0);
    Run(1);
    // The force is held until the step, which adds force / mass * time. The velocity then stays,
    // as no gravity or contact acts on it.
    EXPECT_NEAR(pushed.velocity().x, 10 / 2.f * kStep, 1e-5f);
    Run(3);
    EXPECT_NEAR(pushed.velocity().x, 10 / 2.f * kStep, 1e-5f);  // gone after its step
    ExpectNear(kicked.velocity(), {5, 0});
}

TEST_F(PhysicsTest, FrozenAxesAndRotationStayPut) {
    struct Case {
        int constraints;
        bool xMoves, yMoves, turns;
    };
    const Case cases[] = {{kFreezePositionX, false, true, true},
                          {kFreezePositionY, true, false, true},
                          {kFreezeRotation, true, true, false},
                          {kFreezeAll, false, false, false}};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = Object("frozen", {10.f * i, 0});
        Rigidbody2D& rb = Body(go);
        rb.constraints = cases[i].constraints;
        Box(go, {1, 1});
        e.Activate(go);
        // Speed and torque are given after Activate, when the body exists, and they push along
        // every axis. A frozen one has to resist, not merely be left alone.
        rb.setVelocity({3, 4});
        rb.setAngularVelocity(90);
        rb.AddTorque(5);
        bodies.push_back(&rb);
    }
    Run(30);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Vector3 p = bodies[i]->transform().position();
        // Comparing two booleans checks both directions at once: a free axis must have moved by
        // over half a unit, a frozen one must not.
        EXPECT_EQ(std::fabs(p.x - 10.f * i) > 0.5f, cases[i].xMoves);
        EXPECT_EQ(std::fabs(p.y) > 0.5f, cases[i].yMoves);
        EXPECT_EQ(std::fabs(bodies[i]->rotation()) > 5, cases[i].turns);
        // Frozen axes are compared exactly. A solver that pushed the body back after each step
        // would leave a small drift.
        if (!cases[i].xMoves) {
            EXPECT_EQ(p.x, 10.f * i);
        }
        if (!cases[i].yMoves) {
            EXPECT_EQ(p.y, 0);
        }
    }
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBody) {
    Ground();
    GameObject& go = Object("hero", {0, 0.5f});
    Rigidbody2D& rb = Body(go);
    Box(go, {1, 1});
    e.Activate(go);
    Run(10);
    go.transform().setPosition({20, 5, 0});
    Run(1);
    // The next step has to take the transform's new place to the body before it simulates. If the
    // body wrote its old place back first, x would return to 0.
    EXPECT_NEAR(rb.position().x, 20, 1e-4f);
    // One step of gravity from rest takes y a little under 5, which shows that the step moved the
    // body and then simulated it.
    EXPECT_LT(rb.position().y, 5);
    EXPECT_GT(rb.position().y, 4.9f);
}

TEST_F(PhysicsTest, MirroredHeroFallsAndStaysMirroredAndUpright) {
    Ground();
    GameObject& hero = Object("hero", {0, 3});
    // Half a turn about y flips x in the plane. A 2D body knows only its angle about z, so writing
    // its pose back must leave the turn about y alone.
    hero.transform().setEulerAngles({0, 180, 0});
    Rigidbody2D& rb = Body(hero);
    rb.constraints = kFreezeRotation;
    Box(hero, {1, 1});
    e.Activate(hero);
    Run(100);
    EXPECT_NEAR(hero.transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(hero.transform().worldAffine().Mirrored());
    Vector3 euler = hero.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 180, 1e-3f);
    // Brings an angle just below a full turn next to zero: 359.9995 + 180 is 539.9995, the
    // remainder is 179.9995, and less 180 that is -0.0005.
    EXPECT_NEAR(std::fmod(euler.z + 180, 360) - 180, 0, 1e-3f);

    // A turning mirrored body keeps the mirror; its up axis follows the body.
    rb.setConstraints(kConstraintNone);
    // Read back with no step between. At 30 degrees up is (-0.5, 0.866), the same as for an
    // unmirrored body, because the mirror flips only the x axis.
    rb.setRotation(30);
    Vector3 up = hero.transform().up();
    EXPECT_TRUE(hero.transform().worldAffine().Mirrored());
    EXPECT_NEAR(up.x, -std::sin(30 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(up.y, std::cos(30 * 3.14159265f / 180), 1e-4f);
}

// --------------------------------------------------------------- colliders

TEST_F(PhysicsTest, MirroredObjectMirrorsItsOffCentreCollider) {
    // Three ways to flip x, all of which must take a collider centred at (2, 1) to (-2, 1): a half
    // turn about y, a negative scale, and a turn on the parent of the collider's object.
    struct Case {
        const char* name;
        Vector3 euler, scale;
        bool childCollider;
    };
    const Case cases[] = {{"turned", {0, 180, 0}, {1, 1, 1}, false},
                          {"scaled", {0, 0, 0}, {-1, 1, 1}, false},
                          {"turnedParent", {0, 180, 0}, {1, 1, 1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Object(c.name, {0, 0});
        go.transform().setLocalEulerAngles(c.euler);
        go.transform().setLocalScale(c.scale);
        if (c.childCollider) {
            GameObject& child = Object("part", {0, 0}, &go);
            // Set in local space, so the parent's half turn applies and the child lands at x = -2
            // in the world.
            child.transform().setLocalPosition({2, 1, 0});
            Box(child, {1, 1});
        } else {
            Box(go, {1, 1}).offset = {2, 1};
        }
        e.Activate(go);
        // No step has run since Activate, so the fixtures must already be in place for queries by
        // then.
        EXPECT_NE(physics().OverlapCircle({-2, 1}, 0.1f), nullptr);
        EXPECT_EQ(physics().OverlapCircle({2, 1}, 0.1f), nullptr);
        // Turning it back at run time moves the shape back on the next step.
        go.transform().setLocalEulerAngles({0, 0, 0});
        go.transform().setLocalScale({1, 1, 1});
        Run(1);
        EXPECT_EQ(physics().OverlapCircle({-2, 1}, 0.1f), nullptr);
        EXPECT_NE(physics().OverlapCircle({2, 1}, 0.1f), nullptr);
        e.Destroy(&go);
        // The shape now lies at (2, 1), where the next case expects nothing, so it has to be gone
        // first.
        Run(1);
    }
}

TEST_F(PhysicsTest, ConcavePolygonSplitsIntoConvexPiecesOfTheSameArea) {
    GameObject& go = Object("ledge", {0, 0});
    auto& poly = Add<PolygonCollider2D>(go);
    // An L: the notch at the top right is empty.
    poly.points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    e.Activate(go);
    float area = 0;
    for (const auto& s : poly.Shapes()) {
        // Box2D takes only convex polygons with a limited number of corners, so each piece must
        // keep to both rules.
        ASSERT_LE(s.points.size(), static_cast<size_t>(b2_maxPolygonVertices));
        for (size_t i = 0; i < s.points.size(); ++i) {
            Vector2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
            Vector2 c = s.points[(i + 2) % s.points.size()];
            // The cross product of two edges in a row: negative would be a right turn, a dent or a
            // clockwise piece. Zero is allowed for corners on a straight line.
            EXPECT_GE((b - a).x * (c - b).y - (b - a).y * (c - b).x, 0);  // convex, CCW
            // Shoelace sum, one edge at a time. It is signed, so a clockwise piece would take area
            // away.
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    }
    // The foot of the L is 4 by 1 and the column above it 1 by 2. Overlapping pieces would give
    // more, a gap less.
    EXPECT_NEAR(area, 4 + 2, 1e-4f);
    EXPECT_NE(physics().OverlapCircle({0.5f, 2.5f}, 0.1f), nullptr);
    // The circle lies in the notch, clear of the foot and the column, but on the slanted edge from
    // (4, 1) to (1, 3). A convex hull in place of the pieces would be hit.
    EXPECT_EQ(physics().OverlapCircle({2.5f, 2.f}, 0.5f), nullptr);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
    physics().IgnoreLayerCollision(3, 5);
    // Asked in the other order, as the rule belongs to the pair and not to a direction.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(5, 3));
    Ground().setLayer(5);
    GameObject& ghost = Object("ghost", {0, 1});
    ghost.setLayer(3);
    Body(ghost);
    Box(ghost, {1, 1});
    e.Activate(ghost);
    GameObject& solid = Object("solid", {3, 1});
    // The highest layer of a 32-bit mask. Its pair with the ground is not ignored, so this body
    // still lands.
    solid.setLayer(31);
    Body(solid);
    Box(solid, {1, 1});
    e.Activate(solid);
    Run(60);
    EXPECT_LT(ghost.transform().position().y, -2);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ColliderFieldsChangedInCodeTakeEffectOnTheNextStep) {
    GameObject& ground = Ground();
    GameObject& crate = Object("crate", {0, 0.5f});
    Body(crate);
    BoxCollider2D& box = Box(crate, {1, 1});
    e.Activate(crate);
    Run(10);
    box.size = {3, 1};
    // The probe covers x = 1.2 to 1.4, outside the old half width of 0.5 and inside the new 1.5.
    // Until a step runs, queries still see the old shape.
    EXPECT_EQ(physics().OverlapCircle({1.3f, 0.5f}, 0.1f), nullptr);
    Run(1);
    EXPECT_EQ(physics().OverlapCircle({1.3f, 0.5f}, 0.1f), &box);
    // Changed under a crate at rest, so the contact that holds it has to give way.
    ground.GetComponent<BoxCollider2D>()->isTrigger = true;
    Run(30);
    EXPECT_LT(crate.transform().position().y, -1);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody2D& rb = Floating("crate", {2, 3});
    Collider2D* box = rb.gameObject().GetComponent<Collider2D>();
    ASSERT_EQ(box->attachedRigidbody(), &rb);
    e.Destroy(&rb);
    Run(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The collider outlives its body and stays where the body was, now as a static shape.
    EXPECT_EQ(physics().OverlapCircle({2, 3}, 0.1f), box);
    // And a body added to a live object takes its colliders over.
    Rigidbody2D& again = Body(box->gameObject());
    // Adding a body to a live object takes effect without a step. This one has default gravity, so
    // unlike the floating one it falls.
    EXPECT_EQ(box->attachedRigidbody(), &again);
    Run(10);
    EXPECT_LT(box->transform().position().y, 3);
}

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, FallingThroughATriggerReportsOneEnterEveryStayAndOneExit) {
    GameObject& zone = Object("zone", {0, 0});
    Box(zone, {4, 1}, true);
    auto& zoneLog = Add<ContactLog>(zone);
    e.Activate(zone);
    // The collider sits on a child: the body's object hears the calls too.
    GameObject& hero = Object("hero", {0, 3});
    Body(hero);
    auto& heroLog = Add<ContactLog>(hero);
    GameObject& feet = Object("feet", {0, 3}, &hero);
    Box(feet, {0.5f, 0.5f});
    auto& feetLog = Add<ContactLog>(feet);
    e.Activate(hero);
    Run(150);

    for (const ContactLog* log : {&zoneLog, &heroLog, &feetLog}) {
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        ASSERT_EQ(log->Count("TriggerExit"), 1);
        long long entered = log->First("TriggerEnter")->frame;
        long long left = log->First("TriggerExit")->frame;
        // At least two steps lie between, so the count of stays below cannot pass with none.
        EXPECT_GT(left - entered, 2);
        // The enter and exit steps give no stay: entered in frame 40 and left in 50, it stays in
        // 41 to 49, which is 50 - 40 - 1 = 9.
        EXPECT_EQ(log->Count("TriggerStay"), left - entered - 1);  // every step between
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    // The other side is named by the object the collider is on, not by the one with the body,
    // hence feet and not hero.
    EXPECT_EQ(zoneLog.calls.front().other, "feet");
    EXPECT_EQ(heroLog.calls.front().other, "zone");
}

TEST_F(PhysicsTest, AContinuingContactIsHeardOncePerStepHoweverManyCollidersOverlap) {
    // Two zone colliders on one object, a body with two child colliders: the
    // zone and the body each hear one stay per step, each child its own one.
    GameObject& zone = Object("zone", {0, 0});
    Box(zone, {4, 4}, true);
    Box(zone, {3, 3}, true);
    auto& zoneLog = Add<ContactLog>(zone);
    e.Activate(zone);
    GameObject& hero = Object("hero", {0, 0});
    Body(hero).gravityScale = 0;
    auto& heroLog = Add<ContactLog>(hero);
    GameObject& base = Object("base", {0, -0.3f}, &hero);
    Box(base, {0.5f, 0.5f});
    auto& baseLog = Add<ContactLog>(base);
    GameObject& upper = Object("upper", {0, 0.3f}, &hero);
    Box(upper, {0.5f, 0.5f});
    e.Activate(hero);
    Run(2);
    // The enters are over by now. With the logs emptied, the counts cover just the 25 steps that
    // follow.
    zoneLog.calls.clear();
    heroLog.calls.clear();
    baseLog.calls.clear();
    Run(25);
    // Two zone colliders and two child colliders make four overlapping pairs a step. Passing each
    // on would give the zone 100 calls.
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 25);
    EXPECT_EQ(heroLog.Count("TriggerStay"), 25);
    // This child overlaps both zone colliders and still hears one stay a step, not two.
    EXPECT_EQ(baseLog.Count("TriggerStay"), 25);
}

TEST_F(PhysicsTest, TriggerSwitchedOnAroundASleepingBodyIsEntered) {
    Rigidbody2D& rb = Floating("box", {0, 0.5f});
    auto& boxLog = Add<ContactLog>(rb.gameObject());
    Run(60);
    // Box2D skips contacts between a sleeping and a static body, so unless the new zone wakes the
    // body the overlap would go unheard.
    ASSERT_FALSE(rb.IsAwake()) << "a still body falls asleep";
    GameObject& zone = Object("zone", {0, 0.5f});
    Box(zone, {3, 3}, true);
    auto& zoneLog = Add<ContactLog>(zone);
    e.Activate(zone);
    Run(2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(boxLog.Count("TriggerEnter"), 1);
}

TEST_F(PhysicsTest, LandingAndLiftingReportCollisionEnterAndExitWithTheNormal) {
    GameObject& ground = Ground();
    auto& groundLog = Add<ContactLog>(ground);
    GameObject& box = Object("box", {0, 1});
    Rigidbody2D& rb = Body(box);
    Box(box, {1, 1});
    auto& boxLog = Add<ContactLog>(box);
    e.Activate(box);
    Run(60);
    ASSERT_EQ(boxLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog.First("CollisionEnter")->other, "ground");
    // The normal points from the other collider to the listener, so the two sides get opposite
    // vectors for one contact.
    ExpectNear(boxLog.First("CollisionEnter")->normal, {0, 1});  // towards us
    ExpectNear(groundLog.First("CollisionEnter")->normal, {0, -1});
    // Moves the body well clear of the ground, so the very next step must end the contact.
    rb.setPosition({0, 5});
    Run(1);
    EXPECT_EQ(boxLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    EXPECT_EQ(boxLog.Count("TriggerStay"), 0);
}

TEST_F(PhysicsTest, ContactsEndWhenTheColliderGoes) {
    enum Way { kDisableCollider, kDeactivateObject, kDestroyObject, kDisableBody };
    // Each way takes the visitor's shape out of the world without it moving away, and the zone
    // must hear one exit whichever it is.
    for (Way way : {kDisableCollider, kDeactivateObject, kDestroyObject, kDisableBody}) {
        SCOPED_TRACE(way);
        GameObject& zone = Object("zone", {0, 0});
        Box(zone, {4, 4}, true);
        auto& zoneLog = Add<ContactLog>(zone);
        e.Activate(zone);
        Rigidbody2D& visitor = Floating("visitor", {0, 0});
        Run(3);
        ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
        GameObject& go = visitor.gameObject();
        if (way == kDisableCollider) go.GetComponent<Collider2D>()->setEnabled(false);
        if (way == kDeactivateObject) go.SetActive(false);
        if (way == kDestroyObject) e.Destroy(&go);
        if (way == kDisableBody) visitor.setEnabled(false);
        Run(3);
        EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
        // Still one: the visitor is at the same place, so a second enter would mean the contact
        // had been made again.
        EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
        if (way == kDisableCollider) {  // and back
            go.GetComponent<Collider2D>()->setEnabled(true);
            Run(2);
            EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2);
        }
        e.Destroy(&zone);
        // A destroyed visitor is gone by now and its reference must not be used. The others are
        // removed so that the next way starts with nothing at the origin.
        if (way != kDestroyObject) e.Destroy(&go);
        Run(1);
    }
}

// Destroys whatever enters it and switches its own collider off.
class Trap : public Component {
public:
    int hits = 0;
    // Both changes happen while contacts are being reported, so the world must cope with colliders
    // that vanish or switch off before the rest of the step's calls go out.
    void OnTriggerEnter2D(Collider2D& other) override {
        ++hits;
        engine().Destroy(&other.gameObject());
        GetComponent<Collider2D>()->setEnabled(false);
    }
};

TEST_F(PhysicsTest, CallsMayDestroyObjectsAndDisableColliders) {
    GameObject& trap = Object("trap", {0, 0});
    Box(trap, {2, 2}, true);
    Trap& t = Add<Trap>(trap);
    e.Activate(trap);
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 3; ++i) {  // all arrive in the same step
        Rigidbody2D& rb = Floating("bullet", {-0.5f + 0.5f * i, 3});
        rb.setVelocity({0, -100});
        logs.push_back(&Add<ContactLog>(rb.gameObject()));
    }
    Run(10);
    EXPECT_EQ(t.hits, 1);  // the others were never reported: its collider went first
    // The trap and two of the three bullets. The one that was hit is destroyed.
    EXPECT_EQ(e.AllObjects().size(), 3u);
}

// ----------------------------------------------------------------- queries

TEST_F(PhysicsTest, RaycastFindsTheFirstColliderOnTheMaskedLayers) {
    struct Spot {
        const char* name;
        float x;
        int layer;
        bool trigger;
    };
    for (Spot s :
         {Spot{"near", 2, 0, false}, Spot{"middle", 4, 8, true}, Spot{"far", 6, 0, false}}) {
        GameObject& go = Object(s.name, {s.x, 0});
        go.setLayer(s.layer);
        Box(go, {1, 1}, s.trigger);
        e.Activate(go);
    }
    GameObject& off = Object("off", {1, 0});
    // Lies in front of all the others. If a disabled collider could be hit, the first ray would
    // stop at 0.75.
    Box(off, {0.5f, 0.5f}).setEnabled(false);
    e.Activate(off);

    struct Case {
        Vector2 origin;
        int mask;
        float distance;
        const char* hit;  // nullptr: nothing
        float at;
    };
    // The boxes are 1 wide, so their near faces are at x = 1.5, 3.5 and 5.5. From (2, 0) the
    // middle one is 3.5 - 2 = 1.5 away, and a ray of length 1 ends before the first.
    const Case cases[] = {
        {{0, 0}, PhysicsWorld::kAllLayers, 100, "near", 1.5f},
        {{0, 0}, ~(1 << 0), 100, "middle", 3.5f},  // triggers count
        {{0, 0}, 1 << 0, 100, "near", 1.5f},
        {{2, 0}, PhysicsWorld::kAllLayers, 100, "middle", 1.5f},  // starts inside "near"
        {{0, 0}, PhysicsWorld::kAllLayers, 1, nullptr, 0},
        {{0, 3}, PhysicsWorld::kAllLayers, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.origin.x) + " mask " + std::to_string(c.mask));
        RaycastHit2D hit = physics().Raycast(c.origin, {1, 0}, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.at, 1e-3f);
        // The fraction is the part of the ray's length used up: a hit at 1.5 on a ray of 100 gives
        // 0.015.
        EXPECT_NEAR(hit.fraction, c.at / c.distance, 1e-4f);
        ExpectNear(hit.point, c.origin + Vector2{c.at, 0});
        // The ray runs to the right and so meets a left face, whose normal points back along it.
        ExpectNear(hit.normal, {-1, 0});
    }
}

TEST_F(PhysicsTest, OverlapCircleTestsTheRealShapeOnTheMaskedLayers) {
    GameObject& ball = Object("ball", {0, 0});
    Add<CircleCollider2D>(ball).radius = 1;
    e.Activate(ball);
    GameObject& crate = Object("crate", {3, 0});
    crate.setLayer(4);
    Box(crate, {1, 1});
    e.Activate(crate);

    // Inside the ball's bounding box but off the disc.
    EXPECT_EQ(physics().OverlapCircle({0.85f, 0.85f}, 0.15f), nullptr);
    // Distance to the ball's centre decides. (0.85, 0.85) is 1.20 away, beyond 1 + 0.15, while
    // (0.6, 0.6) is only 0.85 away and inside the disc.
    EXPECT_EQ(physics().OverlapCircle({0.6f, 0.6f}, 0.15f), ball.GetComponent<Collider2D>());
    EXPECT_EQ(physics().OverlapCircle({3, 0}, 0.2f, ~(1 << 4)), nullptr);
    EXPECT_EQ(physics().OverlapCircle({3, 0}, 0.2f, 1 << 4), crate.GetComponent<Collider2D>());
    // Covers x = 0.4 to 2.6, which takes in the ball's edge at 1 and just reaches the crate's at
    // 2.5.
    auto all = physics().OverlapCircleAll({1.5f, 0}, 1.1f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "ball");
    EXPECT_EQ(all[1]->name(), "crate");
    crate.SetActive(false);
    // Deactivating takes the crate out of queries at once, with no step between.
    EXPECT_EQ(physics().OverlapCircleAll({1.5f, 0}, 1.1f).size(), 1u);
}

// ------------------------------------------------------------------ hinges

TEST_F(PhysicsTest, HingeChainHangsBelowItsAnchorAndFallsWhenUnhooked) {
    // Five links laid out to the right of the anchor at (0, 10).
    std::vector<GameObject*> links;
    std::vector<HingeJoint2D*> hinges;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject& link = Object("link", {0.5f + i, 10});
        Rigidbody2D& rb = Body(link);
        // Drag on movement and turning takes the swing out of the chain, or it would not hang
        // still when checked.
        rb.drag = 1;
        rb.angularDrag = 1;
        Box(link, {1, 0.2f});
        auto& hinge = Add<HingeJoint2D>(link);
        // The hinge sits at the left end of its link, which is the right end of the link before: x
        // = i for link i.
        hinge.anchor = {-0.5f, 0};
        // Null for the first link, which ties it to the fixed world point (0, 10) and not to
        // another body.
        hinge.connectedBody = previous;
        // Done once the hinge has its anchor and partner, and link by link, so the connected body
        // is live before the next link needs it.
        e.Activate(link);
        links.push_back(&link);
        hinges.push_back(&hinge);
        previous = &rb;
    }
    Run(500);
    for (GameObject* link : links) {
        Vector3 p = link->transform().position();
        EXPECT_LT(p.y, 10);
        EXPECT_NEAR(p.x, 0, 0.1f);  // straight down
    }
    // Four whole links and half of the last one hang below the anchor: 4 * 1 + 0.5 = 4.5.
    EXPECT_NEAR(links.back()->transform().position().y, 10 - 4.5f, 0.05f);

    // Destroying a link takes the hinge of the next one with it.
    e.Destroy(links[2]);
    Run(1);
    // Hinge 3 ties link 3 to the destroyed link 2, so it loses its joint although its own object
    // lives on. Hinge 1 joins links 1 and 0 and is not affected. Hinge 2 went with its link and
    // must not be read.
    EXPECT_FALSE(hinges[3]->jointActive());
    EXPECT_TRUE(hinges[1]->jointActive());

    // The first hinge alone held up what is left of the upper chain, so links 0 and 1 now fall,
    // still joined to each other.
    hinges[0]->setEnabled(false);
    float before = links[0]->transform().position().y;
    Run(50);
    EXPECT_LT(links[0]->transform().position().y, before - 2);
    EXPECT_LT(links[1]->transform().position().y, before - 2);
}

}  // namespace
}  // namespace jb
