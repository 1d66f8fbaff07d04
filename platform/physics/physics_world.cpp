#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace jb {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMaxRayLength = 1e6f;  // keeps "no limit" rays inside float range

uint32_t LayerBit(const GameObject& go) {
    return 1u << std::clamp(go.layer(), 0, 31);
}

bool Queryable(const Collider2D* c, int layerMask) {
    return c && c->isActiveAndEnabled() &&
           (static_cast<uint32_t>(layerMask) & LayerBit(c->gameObject()));
}

// Zeroes the frozen axes of the velocity. Setting a velocity wakes the body
// and restarts its sleep timer, so only a real change goes to Box2D, and what
// is left of a still body goes as zero, which Box2D takes without waking it.
void HoldFrozenAxes(b2Body& b, int constraints) {
    b2Vec2 v = b.GetLinearVelocity();
    if (constraints & kFreezePositionX) v.x = 0;
    if (constraints & kFreezePositionY) v.y = 0;
    if (v == b.GetLinearVelocity()) return;
    if (v.LengthSquared() <= b2_linearSleepTolerance * b2_linearSleepTolerance) v.SetZero();
    b.SetLinearVelocity(v);
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

Pose2D RigidPose(const Affine2D& world) {
    // The turn comes from the local y axis: it keeps its direction when the
    // object is mirrored by a half turn about the vertical axis.
    return {world.t, std::atan2(-world.ay.x, world.ay.y)};
}

Affine2D InFrame(const Pose2D& pose, const Affine2D& world) {
    float c = std::cos(pose.angle), s = std::sin(pose.angle);
    auto unrotate = [&](Vector2 v) { return Vector2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    Affine2D out;
    out.ax = unrotate(world.ax);
    out.ay = unrotate(world.ay);
    out.t = unrotate(world.t - pose.p);
    return out;
}

GameObject* RaycastHit2D::gameObject() const {
    if (!collider) return nullptr;
    // A body made of child colliders (the hero) is hit as the body's object.
    if (Rigidbody2D* rb = collider->attachedRigidbody()) return &rb->gameObject();
    return &collider->gameObject();
}
Transform* RaycastHit2D::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}

// ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, -9.81f)) {
    std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    world.SetContactFilter(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    world.SetContactFilter(nullptr);
    // After a teardown the components are gone already, with nothing of theirs
    // left for Box2D to free but what it frees at once with the world.
    if (closing) return;
    // Components may outlive the world: leave them nothing to free.
    for (Rigidbody2D* rb : bodies) {
        if (!rb) continue;
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : colliders) {
        if (!c) continue;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->built_ = false;
        c->world_ = nullptr;
    }
    for (HingeJoint2D* h : hinges) {
        h->joint_ = nullptr;
        h->world_ = nullptr;
    }
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
    return (a->mask_ & b->category_) && (b->mask_ & a->category_);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
        h->joint_ = nullptr;
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

void PhysicsWorld::Impl::AddHinge(HingeJoint2D& h) {
    h.world_ = &owner;
    if (std::find(hinges.begin(), hinges.end(), &h) == hinges.end()) hinges.push_back(&h);
}

void PhysicsWorld::Impl::RemoveHinge(HingeJoint2D& h) {
    if (!closing) {
        if (h.joint_) world.DestroyJoint(h.joint_);
        std::erase(hinges, &h);
    }
    h.joint_ = nullptr;
    h.world_ = nullptr;
}

// --- the world --------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

// From here on the bodies, colliders and hinges let go of nothing one by one:
// Box2D frees the lot with the world, after every component has gone.
void PhysicsWorld::BeginTeardown() {
    impl_->closing = true;
}

b2World& PhysicsWorld::world() {
    return impl_->world;
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}
void PhysicsWorld::setGravity(Vector2 g) {
    impl_->world.SetGravity(ToB2(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    auto set = [&](int a, int b) {
        if (ignore)
            impl_->layerMasks[a] &= ~(1u << b);
        else
            impl_->layerMasks[a] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Fixtures take the new filter before the next step.
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (impl_->layerMasks[layerA] & (1u << layerB)) == 0;
}

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    m.CloseGaps();
    // Scene to Box2D. Index loops: building a collider may create a body.
    // A sleeping body has no velocity to hold, so one that nothing changed is
    // passed over, and so is a collider at rest.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        if (!m.bodies[i]) continue;
        Rigidbody2D& rb = *m.bodies[i];
        b2Body* b = rb.body_;
        bool active = rb.isActiveAndEnabled();
        if (!b->IsAwake() && b->IsEnabled() == active &&
            rb.transform().version() == rb.syncedVersion_ && rb.SettingsApplied())
            continue;
        m.SetEnabled(rb, active);
        if (!active) continue;
        if (!rb.SettingsApplied()) m.ApplySettings(rb, false);
        m.PullPose(rb);
        rb.pinnedPos_ = FromB2(b->GetPosition());
        if (rb.constraints == kConstraintNone) continue;
        HoldFrozenAxes(*b, rb.constraints);
        if ((rb.constraints & kFreezeRotation) && b->GetAngularVelocity() != 0)
            b->SetAngularVelocity(0);
        // Only a frozen axis needs the pin of a body that comes to rest in this step.
        if (rb.constraints & kFreezePosition) m.pinned.push_back(&rb);
    }
    for (size_t i = 0; i < m.colliders.size(); ++i)
        if (Collider2D* c = m.colliders[i]) m.Sync(*c);

    m.world.Step(dt, kVelocityIterations, kPositionIterations);

    // Box2D to scene, parents first so a child body's pose is not moved again
    // by its parent's write. Box2D's own list has just been walked by its step,
    // newest first: reversed it is the order the bodies were made in.
    auto moves = [](const b2Body& b) {
        return b.IsEnabled() && b.IsAwake() && b.GetType() != b2_staticBody;
    };
    std::vector<std::pair<int, Rigidbody2D*>>& moved = m.moved;
    moved.clear();
    for (b2Body* b = m.world.GetBodyList(); b; b = b->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); rb && moves(*b))
            moved.emplace_back(0, rb);
    std::reverse(moved.begin(), moved.end());
    // Depths are kept per body until the tree changes: walking up from each
    // moved body every step costs a miss on its object for nothing.
    const uint64_t tree = m.engine ? m.engine->hierarchyVersion() : ~0ull;
    for (auto& [depth, rb] : moved) {
        if (rb->depthTree_ != tree || !m.engine) {
            rb->depth_ = Depth(rb->transform());
            rb->depthTree_ = tree;
        }
        depth = rb->depth_;
    }
    // Come to rest: where a body lies is where a next step would pin it, and it
    // stays there while it sleeps and is passed over.
    for (Rigidbody2D* rb : m.pinned)
        if (!moves(*rb->body_)) rb->pinnedPos_ = FromB2(rb->body_->GetPosition());
    m.pinned.clear();
    auto shallower = [](const auto& x, const auto& y) { return x.first < y.first; };
    // Usually all are roots, already in order; sorting would only allocate.
    if (!std::is_sorted(moved.begin(), moved.end(), shallower))
        std::stable_sort(moved.begin(), moved.end(), shallower);
    for (auto& [depth, rb] : moved) {
        b2Body* b = rb->body_;
        int frozen = rb->constraints & kFreezePosition;
        if (frozen) {
            b2Vec2 p = b->GetPosition();
            if (frozen & kFreezePositionX) p.x = rb->pinnedPos_.x;
            if (frozen & kFreezePositionY) p.y = rb->pinnedPos_.y;
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
            HoldFrozenAxes(*b, frozen);
        }
        m.PushPose(*rb);
    }
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   int layerMask) const {
    RaycastHit2D hit;
    Vector2 dir = direction.normalized();
    distance = std::min(distance, kMaxRayLength);
    if (dir.sqrMagnitude() == 0 || !(distance > 0)) return hit;

    struct Callback : b2RayCastCallback {
        b2Vec2 origin;
        int mask;
        RaycastHit2D* hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!Queryable(c, mask)) return -1;
            // A collider made of several fixtures can be hit from inside.
            for (b2Fixture* part : c->fixtures())
                if (part->TestPoint(origin)) return -1;
            hit->collider = c;
            hit->point = FromB2(point);
            hit->normal = FromB2(normal);
            hit->fraction = fraction;
            return fraction;
        }
    } cb;
    cb.origin = ToB2(origin);
    cb.mask = layerMask;
    cb.hit = &hit;
    impl_->world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
    hit.distance = hit.fraction * distance;
    return hit;
}

namespace {

// Calls fn for each queryable collider whose shapes truly overlap the circle,
// until fn returns false.
template <class Fn>
void ForEachOverlap(const b2World& world, Vector2 point, float radius, int layerMask, Fn fn) {
    b2CircleShape circle;
    circle.m_p = ToB2(point);
    circle.m_radius = std::max(radius, 0.f);
    struct Callback : b2QueryCallback {
        b2CircleShape* circle;
        int mask;
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!Queryable(c, mask)) return true;
            b2Transform identity;
            identity.SetIdentity();
            if (!b2TestOverlap(circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                return true;
            return (*fn)(c);
        }
    } cb;
    cb.circle = &circle;
    cb.mask = layerMask;
    cb.fn = &fn;
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = ToB2(point) + b2Vec2(circle.m_radius, circle.m_radius);
    world.QueryAABB(&cb, box);
}

}  // namespace

Collider2D* PhysicsWorld::OverlapCircle(Vector2 point, float radius, int layerMask) const {
    Collider2D* found = nullptr;
    ForEachOverlap(impl_->world, point, radius, layerMask, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius,
                                                        int layerMask) const {
    std::vector<Collider2D*> found;
    ForEachOverlap(impl_->world, point, radius, layerMask, [&](Collider2D* c) {
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    });
    // Tree order depends on history; creation order reads better.
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
    return found;
}

}  // namespace jb
