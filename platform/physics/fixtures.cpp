// A collider's fixtures: built on its body (or a static body of its own),
// refitted in place when a field changes in code, and removed.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace jb {

namespace {

// Box2D rejects slivers by silently making a unit box: keep them away.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (b2DistanceSquared(pts[i], pts[j]) < weld * weld) return false;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(area * 0.5f) > kMinPolygonArea;
}

// Box2D skips contacts between a sleeping body and a still one, so a trigger or a
// wall switched on around a resting hero would go unnoticed until he moved.
class WakeCallback : public b2QueryCallback {
public:
    explicit WakeCallback(const b2Body* self) : self_(self) {}
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b != self_ && b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
        return true;
    }

private:
    const b2Body* self_;
};

// The place of the head fields in a collider's key (KeyOf); the shape's follow.
enum KeyField { kKeyTrigger, kKeyOffsetX, kKeyOffsetY, kKeyFriction, kKeyBounciness, kKeyDensity };
constexpr size_t kKeyHead = 6;

}  // namespace

void PhysicsWorld::Impl::Build(Collider2D& c) {
    Register(c);
    if (c.built_) Remove(c);
    // A fresh look: a body added to an inactive object is not counted yet.
    c.resolvedTree_ = ~0ull;
    Rigidbody2D* rb = CachedResolve(c);
    if (rb) EnsureBody(*rb);
    SetAttached(c, rb);
    Affine2D w = c.transform().worldAffine();
    Pose2D frame = BodyFrame(c, rb, w);
    b2Body* body = rb ? rb->body_ : nullptr;
    if (!body) {
        b2BodyDef def;
        def.position = ToB2(frame.p);
        def.angle = frame.angle;
        c.ownBody_ = body = world.CreateBody(&def);
        c.ownPos_ = frame.p;
        c.ownAngle_ = frame.angle;
    }
    MakeFixtures(c, *body, InFrame(frame, w));
}

void PhysicsWorld::Impl::MakeFixtures(Collider2D& c, b2Body& body, const Affine2D& relative) {
    c.relative_ = relative;
    KeyOf(c, c.key_);
    std::tie(c.category_, c.mask_) = FilterOf(c);
    const Affine2D& rel = c.relative_;
    b2FixtureDef fd;
    fd.friction = c.friction;
    fd.restitution = c.bounciness;
    fd.density = std::max(c.density, 0.f);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const Collider2D::LocalShape& s : c.Shapes()) {
        if (s.kind == Collider2D::LocalShape::Circle) {
            b2CircleShape circle;
            circle.m_p = ToB2(rel.Apply(s.center));
            // Non-uniform scale cannot make an ellipse: the larger axis wins.
            circle.m_radius =
                std::fabs(s.radius) * std::max(rel.ax.magnitude(), rel.ay.magnitude());
            if (circle.m_radius < 0.5f * b2_linearSlop) continue;
            fd.shape = &circle;
            c.fixtures_.push_back(body.CreateFixture(&fd));
            continue;
        }
        // A mirrored pose reverses the winding; Set() takes the hull, so no matter.
        std::vector<b2Vec2> pts;
        for (Vector2 p : s.points) pts.push_back(ToB2(rel.Apply(p)));
        if (!UsablePolygon(pts)) continue;
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(pts.size()));
        fd.shape = &poly;
        c.fixtures_.push_back(body.CreateFixture(&fd));
    }
    c.built_ = true;
    Rigidbody2D* rb = c.attached_;
    c.poseVersion_ = c.transform().version();
    c.bodyPoseVersion_ = rb ? rb->transform().version() : 0;
    if (rb) ApplyMass(*rb);
    WakeOverlapping(c);
}

bool PhysicsWorld::Impl::Refit(Collider2D& c) {
    const float* key = c.key_.data();
    const size_t n = c.key_.size();
    if (n < kKeyHead) {
        Rebuild(c);
        return true;
    }
    const bool kind = (key[kKeyTrigger] != 0) != c.isTrigger;
    if (kind || key[kKeyOffsetX] != c.offset.x || key[kKeyOffsetY] != c.offset.y ||
        !c.ShapeKeyIs(key + kKeyHead, n - kKeyHead)) {
        Refixture(c, kind);
        return true;
    }
    // Only the material or the density: the fixtures stay, and so do their
    // contacts, which take the new friction and bounce from the next step.
    // Nothing is woken: what rests on it rests on as it did.
    const bool material = key[kKeyFriction] != c.friction || key[kKeyBounciness] != c.bounciness;
    const bool density = key[kKeyDensity] != c.density;
    KeyOf(c, c.key_);
    if (material)
        for (b2Fixture* f : c.fixtures_) {
            f->SetFriction(c.friction);
            f->SetRestitution(c.bounciness);
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
                if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
                    e->contact->ResetFriction();
                    e->contact->ResetRestitution();
                }
        }
    if (density && c.attached_) ApplyMass(*c.attached_);
    return false;
}

void PhysicsWorld::Impl::Refixture(Collider2D& c, bool kindChanged) {
    Rigidbody2D* rb = c.attached_;
    b2Body* body = c.ownBody_ ? c.ownBody_ : rb ? rb->body_ : nullptr;
    if (!body) return Rebuild(c);
    // A trigger that turns solid, or the other way, ends what it had as the
    // old kind (heard at the next dispatch) and begins afresh as the new.
    if (kindChanged)
        for (ContactPair& p : TakePairs(c)) pendingExits.push_back(std::move(p));
    // Destroying a fixture wakes what it touched, which may have lost its support.
    for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    c.fixtures_.clear();
    if (kindChanged)
        std::erase_if(events,
                      [&](const ContactEvent& ev) { return ev.idA == c.id_ || ev.idB == c.id_; });
    Affine2D w = c.transform().worldAffine();
    Pose2D frame = BodyFrame(c, rb, w);
    if (c.ownBody_ && (frame.p != c.ownPos_ || frame.angle != c.ownAngle_)) {
        c.ownBody_->SetTransform(ToB2(frame.p), frame.angle);
        c.ownPos_ = frame.p;
        c.ownAngle_ = frame.angle;
    }
    MakeFixtures(c, *body, InFrame(frame, w));
}

std::vector<ContactPair> PhysicsWorld::Impl::TakePairs(const Collider2D& c) {
    std::vector<ContactPair> reported;
    auto own = pairsOf.find(c.id_);
    if (own == pairsOf.end()) return reported;
    std::vector<Key> keys = std::move(own->second);
    pairsOf.erase(own);
    std::sort(keys.begin(), keys.end());  // exits go in key order
    for (const Key& key : keys) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        if (it->second.reported) reported.push_back(it->second);
        ErasePair(it);
    }
    return reported;
}

void PhysicsWorld::Impl::WakeOverlapping(const Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
        if (!f->GetBody()->IsEnabled()) continue;  // no proxies yet
        WakeCallback wake(f->GetBody());
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world.QueryAABB(&wake, f->GetAABB(i));
    }
}

void PhysicsWorld::Impl::Remove(Collider2D& c) {
    if (closing) {
        c.fixtures_.clear();
        c.ownBody_ = nullptr;
        c.built_ = false;
        return;
    }
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);  // ends its contacts
    c.fixtures_.clear();
    if (c.ownBody_) world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    bool was = c.built_;
    c.built_ = false;
    if (was && c.attached_) ApplyMass(*c.attached_);
}

}  // namespace jb
