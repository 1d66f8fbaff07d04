#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace jb {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMaxRayLength = 1e6f;  // keeps "no limit" rays inside float range

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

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
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    world.SetContactFilter(nullptr);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
    return (a->mask_ & b->category_) && (b->mask_ & a->category_);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent ev{ColliderOf(fa),
                    ColliderOf(fb),
                    0,
                    0,
                    true,
                    fa->IsSensor() || fb->IsSensor(),
                    {},
                    {},
                    {},
                    {}};
    if (!ev.a || !ev.b || ev.a == ev.b) return;
    ev.idA = ev.a->id_;
    ev.idB = ev.b->id_;
    if (!ev.sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = std::max(1, contact->GetManifold()->pointCount);
        b2Vec2 p(0, 0);
        for (int i = 0; i < n; ++i) p += wm.points[i];
        p *= 1.f / static_cast<float>(n);
        ev.point = FromB2(p);
        ev.normal = FromB2(wm.normal);
        ev.velA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        ev.velB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    }
    events.push_back(ev);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent ev{ColliderOf(fa),
                    ColliderOf(fb),
                    0,
                    0,
                    false,
                    fa->IsSensor() || fb->IsSensor(),
                    {},
                    {},
                    {},
                    {}};
    if (!ev.a || !ev.b || ev.a == ev.b) return;
    ev.idA = ev.a->id_;
    ev.idB = ev.b->id_;
    events.push_back(ev);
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
    if (h.joint_ && !closing) world.DestroyJoint(h.joint_);
    h.joint_ = nullptr;
    std::erase(hinges, &h);
    h.world_ = nullptr;
}

// --- contacts ---------------------------------------------------------------

void PhysicsWorld::Impl::DeliverSide(CallKind kind, const Ref<Collider2D>& ours,
                                     const Ref<Collider2D>& other, Vector2 point, Vector2 normal,
                                     Vector2 relativeVelocity) {
    if (!ours || !other) return;
    // Snapshot first: a call may add components or destroy things. Calls may
    // deliver more contacts inside this one, so each depth has its own list.
    if (deliveryDepth == deliveryTargets.size()) deliveryTargets.emplace_back();
    std::vector<Ref<Component>>& targets = deliveryTargets[deliveryDepth++];
    targets.clear();
    Component::Lacks hook = kind == CallKind::TriggerEnter     ? Component::kLacksTriggerEnter
                            : kind == CallKind::TriggerStay    ? Component::kLacksTriggerStay
                            : kind == CallKind::TriggerExit    ? Component::kLacksTriggerExit
                            : kind == CallKind::CollisionEnter ? Component::kLacksCollisionEnter
                                                               : Component::kLacksCollisionExit;
    auto collect = [&](GameObject& go) {
        for (const auto& comp : go.components())
            if (!comp->lacks(hook)) targets.emplace_back(comp.get());
    };
    collect(ours->gameObject());
    if (Rigidbody2D* rb = ours->attachedRigidbody(); rb && &rb->gameObject() != &ours->gameObject())
        collect(rb->gameObject());
    // A continuing contact is one per step between two things, however many of
    // their colliders overlap: the hero's body and crouch colliders would
    // otherwise run every stay countdown twice as fast.
    const GameObject* otherOwner = nullptr;
    if (kind == CallKind::TriggerStay) {
        Rigidbody2D* orb = other->attachedRigidbody();
        otherOwner = orb ? &orb->gameObject() : &other->gameObject();
    }
    for (const Ref<Component>& ref : targets) {
        Component* comp = ref.get();
        if (!comp || !ours || !other) continue;
        if (!comp->isActiveAndEnabled() || comp->gameObject().destroyPending()) continue;
        if (otherOwner) {
            std::pair<const Component*, const GameObject*> heard(comp, otherOwner);
            if (std::find(stayHeard.begin(), stayHeard.end(), heard) != stayHeard.end()) continue;
            stayHeard.push_back(heard);
        }
        Collider2D& o = *other.get();
        switch (kind) {
            case CallKind::TriggerEnter:
                comp->OnTriggerEnter2D(o);
                break;
            case CallKind::TriggerStay:
                comp->OnTriggerStay2D(o);
                break;
            case CallKind::TriggerExit:
                comp->OnTriggerExit2D(o);
                break;
            case CallKind::CollisionEnter:
            case CallKind::CollisionExit: {
                Collision2D col;
                col.collider = &o;
                col.otherCollider = ours.get();
                col.rigidbody = o.attachedRigidbody();
                col.gameObject = &o.gameObject();
                col.point = point;
                col.normal = normal;
                col.relativeVelocity = relativeVelocity;
                if (kind == CallKind::CollisionEnter)
                    comp->OnCollisionEnter2D(col);
                else
                    comp->OnCollisionExit2D(col);
                break;
            }
        }
    }
    targets.clear();
    --deliveryDepth;
}

void PhysicsWorld::Impl::Deliver(CallKind kind, const ContactPair& pair) {
    Vector2 velA = pair.velA, velB = pair.velB;
    if (kind == CallKind::CollisionExit) {
        // The pair has parted: report how the bodies move now.
        auto velocityOf = [](const Ref<Collider2D>& c) {
            Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
            return rb && rb->body() ? FromB2(rb->body()->GetLinearVelocity()) : Vector2{};
        };
        velA = velocityOf(pair.a);
        velB = velocityOf(pair.b);
    }
    // Box2D's normal points from a to b; each side gets it pointing at itself.
    DeliverSide(kind, pair.a, pair.b, pair.point, -pair.normal, velB - velA);
    DeliverSide(kind, pair.b, pair.a, pair.point, pair.normal, velA - velB);
}

PhysicsWorld::Impl::Pairs::iterator PhysicsWorld::Impl::AddPair(const Key& key) {
    pairsOf[key.first].push_back(key);
    pairsOf[key.second].push_back(key);
    return pairs.emplace(key, ContactPair{}).first;
}

void PhysicsWorld::Impl::ErasePair(Pairs::iterator it) {
    Key key = it->first;
    for (uint64_t id : {key.first, key.second})
        if (auto own = pairsOf.find(id); own != pairsOf.end()) {
            std::erase(own->second, key);
            if (own->second.empty()) pairsOf.erase(own);
        }
    stays.erase(key);
    pairs.erase(it);
}

void PhysicsWorld::DispatchContacts() {
    using Key = Impl::Key;
    Impl& m = *impl_;
    // Fixture events become per-collider-pair counts; only a count leaving or
    // reaching zero is news (a capsule has three fixtures).
    std::vector<ContactEvent>& evs = m.dispatching;
    evs.clear();
    evs.swap(m.events);
    m.stayHeard.clear();
    std::vector<Key>& touched = m.touched;
    touched.clear();
    const auto& gone = m.goneSinceDispatch;
    for (const ContactEvent& ev : evs) {
        if (!gone.empty() && (gone.count(ev.idA) || gone.count(ev.idB))) continue;
        bool swap = ev.a->id_ > ev.b->id_;
        Key key = swap ? Key(ev.b->id_, ev.a->id_) : Key(ev.a->id_, ev.b->id_);
        auto it = m.pairs.find(key);
        if (it == m.pairs.end()) {
            if (!ev.begin) continue;
            it = m.AddPair(key);
            ContactPair& fresh = it->second;
            fresh.a.reset(swap ? ev.b : ev.a);
            fresh.b.reset(swap ? ev.a : ev.b);
            fresh.trigger = ev.sensor;
        }
        ContactPair& pair = it->second;
        if (ev.begin) {
            if (pair.count == 0 && !pair.reported) {
                pair.point = ev.point;
                pair.normal = swap ? -ev.normal : ev.normal;
                pair.velA = swap ? ev.velB : ev.velA;
                pair.velB = swap ? ev.velA : ev.velB;
            }
            ++pair.count;
        } else {
            pair.count = std::max(0, pair.count - 1);
        }
        if (!pair.touched) {
            pair.touched = true;
            touched.push_back(key);
        }
    }
    m.goneSinceDispatch.clear();

    std::vector<Key>&triggerEnter = m.triggerEnter, &triggerStay = m.triggerStay,
    &collisionEnter = m.collisionEnter;
    std::vector<ContactPair>&triggerExit = m.triggerExit, &collisionExit = m.collisionExit;
    triggerEnter.clear();
    triggerStay.clear();
    collisionEnter.clear();
    triggerExit.clear();
    collisionExit.clear();
    // Reported trigger pairs are kept apart, so this walks only those.
    for (const auto& [key, pair] : m.stays)
        if (pair->count > 0) triggerStay.push_back(key);
    for (const Key& key : touched) {
        auto it = m.pairs.find(key);
        ContactPair& pair = it->second;
        pair.touched = false;
        if (pair.count > 0 && !pair.reported) {
            (pair.trigger ? triggerEnter : collisionEnter).push_back(key);
        } else if (pair.count == 0) {
            if (pair.reported) (pair.trigger ? triggerExit : collisionExit).push_back(pair);
            m.ErasePair(it);
        }
    }
    // Calls may switch colliders off or destroy them: look each pair up again,
    // and report no enter or stay for a collider that is already off (its exit
    // then never comes either).
    auto live = [&](const Key& key, bool entering) -> const ContactPair* {
        auto it = m.pairs.find(key);
        if (it == m.pairs.end()) return nullptr;
        ContactPair& p = it->second;
        if (!p.a || !p.b || !p.a->built_ || !p.b->built_ || !p.a->isActiveAndEnabled() ||
            !p.b->isActiveAndEnabled())
            return nullptr;
        if (entering) {
            p.reported = true;
            if (p.trigger) m.stays.emplace(key, &p);
        }
        return &p;
    };
    using K = Impl::CallKind;
    for (const Key& key : triggerEnter)
        if (const ContactPair* p = live(key, true)) m.Deliver(K::TriggerEnter, ContactPair(*p));
    for (const Key& key : triggerStay)
        if (const ContactPair* p = live(key, false)) m.Deliver(K::TriggerStay, ContactPair(*p));
    for (const ContactPair& p : triggerExit) m.Deliver(K::TriggerExit, p);
    for (const Key& key : collisionEnter)
        if (const ContactPair* p = live(key, true)) m.Deliver(K::CollisionEnter, ContactPair(*p));
    for (const ContactPair& p : collisionExit) m.Deliver(K::CollisionExit, p);
}

// --- the world --------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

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
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        if (!m.bodies[i]) continue;
        Rigidbody2D& rb = *m.bodies[i];
        bool active = rb.isActiveAndEnabled();
        m.SetEnabled(rb, active);
        if (!active) continue;
        m.ApplySettings(rb, false);
        m.PullPose(rb);
        b2Body* b = rb.body_;
        HoldFrozenAxes(*b, rb.constraints);
        if ((rb.constraints & kFreezeRotation) && b->GetAngularVelocity() != 0)
            b->SetAngularVelocity(0);
        rb.pinnedPos_ = FromB2(b->GetPosition());
    }
    for (size_t i = 0; i < m.colliders.size(); ++i)
        if (m.colliders[i]) m.Sync(*m.colliders[i]);

    m.world.Step(dt, kVelocityIterations, kPositionIterations);

    // Box2D to scene, parents first so a child body's pose is not moved again
    // by its parent's write.
    std::vector<std::pair<int, Rigidbody2D*>>& moved = m.moved;
    moved.clear();
    for (Rigidbody2D* rb : m.bodies) {
        if (!rb) continue;
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
        moved.emplace_back(Depth(rb->transform()), rb);
    }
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
