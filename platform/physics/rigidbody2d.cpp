#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace jb {

namespace {

constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;
constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;
constexpr float kMinMass = 1e-4f;

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Quaternion::AngleAxis about z, to the bit: the axis is already of unit length.
Quaternion TurnAboutZ(float degrees) {
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {0.f * s, 0.f * s, s, std::cos(h)};
}

Quaternion Normalized(Quaternion q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion{};
}

}  // namespace

// --- the body side of the world ----------------------------------------------

void PhysicsWorld::Impl::EnsureBody(Rigidbody2D& rb) {
    if (rb.body_ || rb.tornDown_) return;
    rb.world_ = &owner;
    engine = &rb.engine();
    Pose2D pose = RigidPose(rb.transform().worldAffine());
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.p);
    def.angle = pose.angle;
    def.enabled = rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&def);
    rb.syncedPos_ = pose.p;
    rb.syncedAngle_ = pose.angle;
    rb.syncedVersion_ = rb.transform().version();
    rb.slot_ = bodies.size();
    bodies.push_back(&rb);
    ++bodyVersion;
    ApplySettings(rb, true);
}

void PhysicsWorld::Impl::DestroyBody(Rigidbody2D& rb, bool reattachColliders) {
    rb.tornDown_ = true;
    ++bodyVersion;
    if (!rb.body_) return;
    // Take the colliders off first so Box2D frees no fixture we still hold;
    // in creation order, which is the order they are rebuilt in.
    pool::Vector<Collider2D*> attached = std::move(rb.colliders_);
    rb.colliders_.clear();
    std::sort(attached.begin(), attached.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : attached) {
        bool wasBuilt = c->built_;
        Remove(*c);
        c->attached_ = nullptr;
        if (wasBuilt) orphans.push_back(c);
    }
    world.DestroyBody(rb.body_);  // its joints say goodbye to their hinges
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    bodies[rb.slot_] = nullptr;
    ++bodyGaps;
    if (!reattachColliders) return;
    for (Collider2D* c : orphans)
        if (c->isActiveAndEnabled() && !c->gameObject().destroyPending()) Build(*c);
}

void PhysicsWorld::Impl::ApplySettings(Rigidbody2D& rb, bool force) {
    b2Body* b = rb.body_;
    auto& a = rb.applied_;
    bool massChanged = force || a.mass != rb.mass;
    if (force || a.bodyType != rb.bodyType) {
        b->SetType(ToB2(rb.bodyType));
        massChanged = true;
    }
    if (force || a.constraints != rb.constraints) {
        b->SetFixedRotation(rb.constraints & kFreezeRotation);
        // A newly frozen axis holds where the body is now, even if it sleeps.
        rb.pinnedPos_ = FromB2(b->GetPosition());
        massChanged = true;
    }
    if (force || a.gravityScale != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
    if (force || a.drag != rb.drag) b->SetLinearDamping(std::max(rb.drag, 0.f));
    if (force || a.angularDrag != rb.angularDrag)
        b->SetAngularDamping(std::max(rb.angularDrag, 0.f));
    if (force || a.bullet != rb.bullet) b->SetBullet(rb.bullet);
    a = {rb.bodyType, rb.mass, rb.gravityScale, rb.drag, rb.angularDrag, rb.constraints, rb.bullet};
    if (massChanged) ApplyMass(rb);
}

void PhysicsWorld::Impl::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || rb.tornDown_ || b->GetType() != b2_dynamicBody) return;
    // The mass is the body's setting, not the colliders' area: scale every
    // fixture's density so they add up to it, and let Box2D place the centroid.
    // Triggers weigh nothing unless the body has nothing else.
    auto densityOf = [](b2Fixture* f, bool withSensors) {
        Collider2D* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        return c && (withSensors || !f->IsSensor()) ? std::max(c->density, 0.f) : 0.f;
    };
    auto massAt = [&](bool withSensors) {
        float total = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData md;
            f->GetShape()->ComputeMass(&md, densityOf(f, withSensors));
            total += md.mass;
        }
        return total;
    };
    float target = std::max(rb.mass, kMinMass);
    bool withSensors = false;
    float raw = massAt(false);
    if (raw <= 0) raw = massAt(withSensors = true);
    if (raw <= 0) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(0);
        b2MassData md{target, b2Vec2(0, 0), 0};
        b->SetMassData(&md);
        return;
    }
    float k = target / raw;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        f->SetDensity(densityOf(f, withSensors) * k);
    b->ResetMassData();
}

void PhysicsWorld::Impl::SetEnabled(Rigidbody2D& rb, bool enabled) {
    if (!rb.body_ || rb.body_->IsEnabled() == enabled) return;
    rb.body_->SetEnabled(enabled);
    if (enabled) PullPose(rb);
}

void PhysicsWorld::Impl::PullPose(Rigidbody2D& rb) {
    if (rb.transform().version() == rb.syncedVersion_) return;  // not moved since
    rb.syncedVersion_ = rb.transform().version();
    Pose2D now = RigidPose(rb.transform().worldAffine());
    if (now.p == rb.syncedPos_ && now.angle == rb.syncedAngle_) return;
    rb.body_->SetTransform(ToB2(now.p), now.angle);
    rb.body_->SetAwake(true);
    rb.syncedPos_ = now.p;
    rb.syncedAngle_ = now.angle;
}

void PhysicsWorld::Impl::PushPose(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    uint64_t from = t.version();
    // The turn does not depend on the position, and is already known when
    // nothing moved the transform since physics last looked.
    float angle = from == rb.syncedVersion_ ? rb.syncedAngle_ : RigidPose(t.worldAffine()).angle;
    b2Vec2 p = rb.body_->GetPosition();
    t.setPosition({p.x, p.y, t.position().z});
    // Turn the world rotation by what the body turned, about world z. For a
    // mirrored object (half turn about y) this keeps the mirror and the
    // object upright: Rz(d) * Ry(180) * Rz(a) == Ry(180) * Rz(a - d).
    float delta = std::remainder(rb.body_->GetAngle() - angle, 2 * std::numbers::pi_v<float>);
    if (delta != 0) {
        t.setRotation(Normalized(TurnAboutZ(delta * kRad2Deg) * t.rotation()));
        // What RigidPose would read from the world pose, from its y axis alone.
        Vector3 up = t.TransformVector({0, 1, 0});
        angle = std::atan2(-up.x, up.y);
    }
    // Only compared for a change: a root's origin is the position just set.
    rb.syncedPos_ = t.parent() ? Vector2(t.TransformPoint({})) : Vector2{p.x, p.y};
    rb.syncedAngle_ = angle;
    rb.syncedVersion_ = t.version();
    rb.pushedFrom_ = from;
    rb.pushedTo_ = t.version();
}

void PhysicsWorld::Impl::ReattachUnder(Transform& root) {
    for (const auto& comp : root.gameObject().components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get());
            c && c->built_ && Resolve(*c) != c->attached_)
            Rebuild(*c);
    for (Transform* child : root.children()) ReattachUnder(*child);
}

// --- the component ------------------------------------------------------------

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (world_ && !world_->impl().closing) world_->impl().DestroyBody(*this, false);
}

b2Body* Rigidbody2D::Body() {
    if (!body_ && !tornDown_) engine().physics().impl().EnsureBody(*this);
    return body_;
}

void Rigidbody2D::Awake() {
    PhysicsWorld::Impl& m = engine().physics().impl();
    m.EnsureBody(*this);
    m.ReattachUnder(transform());
}

void Rigidbody2D::OnEnable() {
    if (Body()) world_->impl().SetEnabled(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (body_) world_->impl().SetEnabled(*this, false);
}

void Rigidbody2D::OnDestroy() {
    if (world_ && !world_->impl().closing) world_->impl().DestroyBody(*this, true);
    tornDown_ = true;
    engine().physics().impl().bodyVersion++;
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (b2Body* b = Body()) {
        if (constraints & kFreezePositionX) v.x = 0;
        if (constraints & kFreezePositionY) v.y = 0;
        b->SetLinearVelocity(ToB2(v));
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.f;
}

void Rigidbody2D::setAngularVelocity(float degPerSec) {
    // Box2D would still turn a fixed-rotation body that is given a spin.
    if (b2Body* b = Body())
        b->SetAngularVelocity(constraints & kFreezeRotation ? 0 : degPerSec * kDeg2Rad);
}

namespace {
bool GrowByFixture(const b2Fixture& f, Vector2& lo, Vector2& hi) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    bool any = false;
    for (int i = 0, n = f.GetShape()->GetChildCount(); i < n; ++i) {
        b2AABB box;
        f.GetShape()->ComputeAABB(&box, xf, i);
        lo = {std::min(lo.x, box.lowerBound.x), std::min(lo.y, box.lowerBound.y)};
        hi = {std::max(hi.x, box.upperBound.x), std::max(hi.y, box.upperBound.y)};
        any = true;
    }
    return any;
}
}  // namespace

bool Rigidbody2D::GrowShapeBounds(Vector2& lo, Vector2& hi) const {
    // Every attached collider builds its fixtures on this body.
    bool any = false;
    if (body_)
        for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            any |= GrowByFixture(*f, lo, hi);
    return any;
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vector2(transform().position());
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (b2Body* b = Body()) {
        b->SetTransform(ToB2(p), b->GetAngle());
        b->SetAwake(true);
        world_->impl().PushPose(*this);
    }
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : 0.f;
}

void Rigidbody2D::setRotation(float deg) {
    if (b2Body* b = Body()) {
        b->SetTransform(b->GetPosition(), deg * kDeg2Rad);
        b->SetAwake(true);
        world_->impl().PushPose(*this);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(ToB2(force), true);  // Box2D clears forces after each step
    else
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(torque, true);
    else
        b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::setBodyType(BodyType t) {
    bodyType = t;
    if (Body()) world_->impl().ApplySettings(*this, false);
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale = g;
    if (Body()) world_->impl().ApplySettings(*this, false);
}

void Rigidbody2D::setConstraints(int c) {
    constraints = c;
    if (Body()) world_->impl().ApplySettings(*this, false);
}

void Rigidbody2D::setMass(float m) {
    mass = m;
    if (Body()) world_->impl().ApplySettings(*this, false);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

}  // namespace jb
