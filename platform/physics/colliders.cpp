/*
 * Keeps Box2D fixtures and hinge joints in step with the collider and hinge components. A collider
 * registers in Awake, is built in OnEnable, removed in OnDisable and unregistered in OnDestroy,
 * with its destructor as a fallback. In between, Sync compares stored keys, filters and transform
 * versions with the current ones and does the least work that covers the change. The collider
 * types supply their geometry through Shapes() and a flat float key that reveals edits. Hinges
 * connect two bodies, or one body and the shared ground.
 */
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace jb {

namespace {

// The z part of the 3D cross product: positive when b lies counter-clockwise from a. The winding,
// convexity and ear tests below all rely on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise points: (0,0), (2,0), (0,1) gives 2 * 0.5 = 1. An
// empty list gives 0, as the loop and its modulo never run.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool Near(const Affine2D& a, const Affine2D& b) {
    auto close = [](Vector2 u, Vector2 v, float tol) {
        return std::fabs(u.x - v.x) <= tol && std::fabs(u.y - v.y) <= tol;
    };
    // Write-backs leave rounding behind; only a real change should rebuild.
    return close(a.ax, b.ax, 1e-4f) && close(a.ay, b.ay, 1e-4f) && close(a.t, b.t, 1e-3f);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Convex pieces of at most b2_maxPolygonVertices points, counter-clockwise.
std::vector<std::vector<Vector2>> ConvexParts(std::vector<Vector2> pts) {
    // Neighbours within 1e-6 units (1e-12 squared) merge, since a zero-length edge has no
    // direction for the turn tests.
    std::vector<Vector2> clean;
    for (Vector2 p : pts)
        if (clean.empty() || (p - clean.back()).sqrMagnitude() > 1e-12f) clean.push_back(p);
    // The outline closes by itself, so a last point repeating the first is dropped too.
    while (clean.size() > 1 && (clean.front() - clean.back()).sqrMagnitude() <= 1e-12f)
        clean.pop_back();
    // Too few points or too little area yields no pieces, and so no shapes for the collider.
    if (clean.size() < 3 || std::fabs(SignedArea(clean)) < kMinPolygonArea) return {};
    // Everything below reads a positive cross product as a convex corner, which holds only for
    // counter-clockwise order.
    if (SignedArea(clean) < 0) std::reverse(clean.begin(), clean.end());

    size_t n = clean.size();
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        convex = Cross(clean[(i + 1) % n] - clean[i], clean[(i + 2) % n] - clean[(i + 1) % n]) >= 0;
    // An outline with no right turn is kept whole if Box2D's vertex limit allows; with more
    // vertices it is cut into triangles like a concave one.
    if (convex && n <= b2_maxPolygonVertices) return {clean};

    // Ear clipping.
    std::vector<std::vector<Vector2>> parts;
    // Clipping removes entries from this index list and leaves the points in place. Each pass of
    // the loop removes exactly one, so it ends at three.
    std::vector<size_t> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = i;
    while (idx.size() > 3) {
        size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            Vector2 a = clean[idx[(i + m - 1) % m]], b = clean[idx[i]], c = clean[idx[(i + 1) % m]];
            if (Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                if (j == i || j == (i + 1) % m || j == (i + m - 1) % m) continue;
                Vector2 p = clean[idx[j]];
                // A point equal to a corner, as when an outline passes the same spot twice, must
                // not block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !InTriangle(p, a, b, c);
            }
            if (!empty) continue;
            parts.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: drop the flattest corner (collinear points, or a polygon
        // that crosses itself) and go on.
        size_t flattest = 0;
        float best = 1e30f;
        for (size_t i = 0; i < m; ++i) {
            Vector2 a = clean[idx[(i + m - 1) % m]], b = clean[idx[i]], c = clean[idx[(i + 1) % m]];
            // Twice the area of the corner triangle, so the smallest value marks the corner whose
            // loss changes the outline least.
            float f = std::fabs(Cross(b - a, c - b));
            if (f < best) best = f, flattest = i;
        }
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
    std::vector<Vector2> last{clean[idx[0]], clean[idx[1]], clean[idx[2]]};
    // The remaining triangle may be degenerate or wound backwards after forced drops; the signed
    // test discards both.
    if (SignedArea(last) > kMinPolygonArea) parts.push_back(last);
    return parts;
}

}  // namespace

// --- the collider side of the world --------------------------------------------

void PhysicsWorld::Impl::Register(Collider2D& c) {
    // A second call leaves the id and slot alone. The slot is the collider's index in the list,
    // which lets Unregister clear its entry without a search.
    if (c.world_) return;
    c.world_ = &owner;
    engine = &c.engine();
    c.id_ = nextColliderId++;
    c.slot_ = colliders.size();
    colliders.push_back(&c);
}

// Does nothing once world_ is null, so the destructor can follow OnDestroy harmlessly. The
// fixtures go first, then the pairs are taken, then the exits are delivered. The attachment and
// world_ are cleared last, so they are still set while the exit callbacks run.
void PhysicsWorld::Impl::Unregister(Collider2D& c, bool deliverExits) {
    if (!c.world_) return;
    Remove(c);
    // Its buffered events are dropped at the next dispatch (ids are never reused).
    if (!events.empty()) goneSinceDispatch.insert(c.id_);
    // It is about to go: the other side hears the exit now, not next step.
    std::vector<ContactPair> exits = TakePairs(c);
    // Nulled rather than erased so that the other colliders' slots stay valid; CloseGaps()
    // compacts the list later.
    colliders[c.slot_] = nullptr;
    ++colliderGaps;
    if (deliverExits)
        for (const ContactPair& p : exits)
            Deliver(p.trigger ? CallKind::TriggerExit : CallKind::CollisionExit, p);
    SetAttached(c, nullptr);
    c.world_ = nullptr;
}

// Walks from the collider's own object to the root and takes the first body found, so the nearest
// one wins. Bodies already torn down are passed over in favour of one further up. Null means no
// body applies.
Rigidbody2D* PhysicsWorld::Impl::Resolve(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->tornDown_) return rb;
    return nullptr;
}

// The walk up the tree is repeated only when the hierarchy version or bodyVersion has moved since
// the last one. Any change that could alter the answer of Resolve() has to bump one of these, or a
// stale body pointer is returned.
Rigidbody2D* PhysicsWorld::Impl::CachedResolve(Collider2D& c) {
    uint64_t tree = c.gameObject().engine().hierarchyVersion();
    if (c.resolvedTree_ != tree || c.resolvedBodies_ != bodyVersion) {
        c.resolved_ = Resolve(c);
        c.resolvedTree_ = tree;
        c.resolvedBodies_ = bodyVersion;
    }
    return c.resolved_;
}

// Keeps both directions of the link in agreement: the collider's attached_ and the body's
// colliders_ list. attachVersion rises only on a real change.
void PhysicsWorld::Impl::SetAttached(Collider2D& c, Rigidbody2D* rb) {
    if (c.attached_ == rb) return;
    ++attachVersion;
    if (c.attached_) std::erase(c.attached_->colliders_, &c);
    c.attached_ = rb;
    if (rb) rb->colliders_.push_back(&c);
}

// Compaction moves entries, so each slot_ is renumbered at once; with entries A, null, B, the slot
// of B goes from 2 to 1. Must not run while something iterates over these lists or holds an index
// into them.
void PhysicsWorld::Impl::CloseGaps() {
    if (colliderGaps) {
        std::erase(colliders, nullptr);
        for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot_ = i;
        colliderGaps = 0;
    }
    if (bodyGaps) {
        std::erase(bodies, nullptr);
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot_ = i;
        bodyGaps = 0;
    }
}

Pose2D PhysicsWorld::Impl::BodyFrame(const Collider2D& c, const Rigidbody2D* rb,
                                     const Affine2D& world) const {
    // Most colliders sit on the body's own object: no second walk up the tree.
    if (!rb || &rb->transform() == &c.transform()) return RigidPose(world);
    return RigidPose(rb->transform().worldAffine());
}

// The order and number of values here must match head in KeyIs(), with the shape's own values
// after them.
void PhysicsWorld::Impl::KeyOf(const Collider2D& c, ColliderKey& out) const {
    out.clear();
    out.append(
        {c.isTrigger ? 1.f : 0.f, c.offset.x, c.offset.y, c.friction, c.bounciness, c.density});
    c.AppendShapeKey(out);
}

bool PhysicsWorld::Impl::KeyIs(const Collider2D& c) const {
    // Compared in place: building the key again every step costs more.
    const float head[] = {
        c.isTrigger ? 1.f : 0.f, c.offset.x, c.offset.y, c.friction, c.bounciness, c.density};
    const size_t n = std::size(head);
    const ColliderKey& key = c.key_;
    // The size test comes first, so neither the comparison nor the subtraction can run past a
    // short or empty key.
    return key.size() >= n && std::equal(head, head + n, key.data()) &&
           c.ShapeKeyIs(key.data() + n, key.size() - n);
}

std::pair<uint32_t, uint32_t> PhysicsWorld::Impl::FilterOf(const Collider2D& c) const {
    // The layer serves as a shift count and an array index, so it is held to 0..31. Layer 3 gives
    // category bit 8 and the mask stored at index 3.
    int layer = std::clamp(c.gameObject().layer(), 0, 31);
    return {1u << layer, layerMasks[layer]};
}

// Brings one collider up to date, cheapest checks first. A disabled collider is removed, an
// unbuilt one is built, and a changed body forces a rebuild because fixtures belong to one b2Body.
// Shape values, filter and pose follow, and an unmoved collider stops at the version test before
// any matrix work.
void PhysicsWorld::Impl::Sync(Collider2D& c) {
    if (!c.isActiveAndEnabled()) {
        if (c.built_) Remove(c);
        return;
    }
    if (!c.built_) return Build(c);
    Rigidbody2D* rb = CachedResolve(c);
    if (rb != c.attached_) return Rebuild(c);
    // A true result from Refit ends the sync here; on false the filter and pose checks still run.
    if (!KeyIs(c) && Refit(c)) return;
    auto [category, mask] = FilterOf(c);
    if (category != c.category_ || mask != c.mask_) {
        c.category_ = category;
        c.mask_ = mask;
        // Box2D keeps existing contacts until told to filter again.
        for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
    uint64_t own = c.transform().version(), body = rb ? rb->transform().version() : 0;
    if (own == c.poseVersion_ && body == c.bodyPoseVersion_) return;  // nothing moved
    // Only the body's own write-back moved it, a rigid move of the body and all
    // it carries: the collider's place on the body stays as it was.
    if (rb && !c.ownBody_ && &rb->transform() == &c.transform() &&
        c.poseVersion_ == rb->pushedFrom_ && own == rb->pushedTo_) {
        c.poseVersion_ = c.bodyPoseVersion_ = own;
        return;
    }
    // relative_ is left as it was when the difference is within tolerance, so slow drift adds up
    // against the same reference and does trigger a rebuild in the end.
    Affine2D w = c.transform().worldAffine();
    Pose2D frame = BodyFrame(c, rb, w);
    if (!Near(InFrame(frame, w), c.relative_)) return Rebuild(c);
    // A collider with its own b2Body can follow a move by shifting that body, with its fixtures
    // kept. Comparing first avoids a SetTransform when the frame is the same.
    if (c.ownBody_ && (frame.p != c.ownPos_ || frame.angle != c.ownAngle_)) {
        c.ownBody_->SetTransform(ToB2(frame.p), frame.angle);
        c.ownPos_ = frame.p;
        c.ownAngle_ = frame.angle;
    }
    c.poseVersion_ = own;
    c.bodyPoseVersion_ = body;
}

// Creates the joint once; a hinge that has one is left alone. It gives up quietly when the object
// has no Rigidbody2D, a needed b2Body is absent, or the hinge would connect a body to itself.
void PhysicsWorld::Impl::CreateHinge(HingeJoint2D& h) {
    if (h.joint_) return;
    Rigidbody2D* own = h.GetComponent<Rigidbody2D>();
    if (!own) return;
    EnsureBody(*own);
    Rigidbody2D* other = h.connectedBody.get();
    if (other) EnsureBody(*other);
    if (!own->body_ || other == own || (other && !other->body_)) return;
    // Anchor where the objects are now, even if code moved them since Awake.
    PullPose(*own);
    if (other) PullPose(*other);
    b2Body* a = own->body_;
    // Without a connected body the joint holds on to the shared ground body, and connectedAnchor
    // is then in world coordinates.
    b2Body* b = other ? other->body_ : ground;
    Vector2 worldAnchor = h.transform().worldAffine().Apply(h.anchor);
    Vector2 worldConnected;
    if (h.autoConfigureConnectedAnchor) {
        worldConnected = worldAnchor;
        // Written back to the component, so its field shows the anchor in use: local to the other
        // object, or world space without one.
        h.connectedAnchor =
            other ? Vector2(other->transform().InverseTransformPoint(worldAnchor)) : worldAnchor;
    } else {
        worldConnected =
            other ? other->transform().worldAffine().Apply(h.connectedAnchor) : h.connectedAnchor;
    }
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = b->GetLocalPoint(ToB2(worldConnected));
    // Stores the current angle between the bodies as zero, so the joint angle is measured from the
    // pose at creation.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = h.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
    h.joint_ = world.CreateJoint(&def);
    AddHinge(h);
}

// --- Collider2D ------------------------------------------------------------------

Collider2D::~Collider2D() {
    // Runs without exit callbacks, since the derived part of the object is already gone by now. A
    // closing world is left alone.
    if (world_ && !world_->impl().closing) world_->impl().Unregister(*this, false);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return attached_;
}

// Reads the contacts Box2D already holds, so the answer dates from its last update rather than
// from transforms moved since. A disabled or unbuilt collider has no fixtures and touches nothing.
bool Collider2D::IsTouching(const Collider2D& other) const {
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            if (!k->IsTouching()) continue;
            b2Fixture* fa = k->GetFixtureA();
            b2Fixture* fb = k->GetFixtureB();
            // The contact list belongs to the whole body, so contacts of its other fixtures turn
            // up here and are skipped.
            b2Fixture* theirs = fa == f ? fb : fb == f ? fa : nullptr;
            if (theirs && theirs->GetUserData().pointer == reinterpret_cast<uintptr_t>(&other))
                return true;
        }
    return false;
}

// Forces a rebuild from the current fields. A collider that isn't built has nothing to replace,
// and reads them when it is.
void Collider2D::Refresh() {
    if (world_ && built_) world_->impl().Rebuild(*this);
}

void Collider2D::Awake() {
    engine().physics().impl().Register(*this);
}

void Collider2D::OnEnable() {
    engine().physics().impl().Build(*this);
}

// Takes the collider out of the simulation but leaves it registered, with its id and slot, ready
// for the next OnEnable.
void Collider2D::OnDisable() {
    if (world_) world_->impl().Remove(*this);
}

void Collider2D::OnDestroy() {
    if (world_ && !world_->impl().closing) world_->impl().Unregister(*this, true);
}

std::vector<Collider2D::LocalShape> BoxCollider2D::Shapes() const {
    // Negative sizes count as positive, which also keeps the four corners counter-clockwise. Size
    // (2, 1) gives corners at ±1 and ±0.5 around the offset.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    LocalShape s;
    s.points = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                offset + Vector2{-hx, hy}};
    return {s};
}

void BoxCollider2D::AppendShapeKey(ColliderKey& key) const {
    key.append({size.x, size.y});
}

bool BoxCollider2D::ShapeKeyIs(const float* key, size_t n) const {
    return n == 2 && key[0] == size.x && key[1] == size.y;
}

std::vector<Collider2D::LocalShape> CircleCollider2D::Shapes() const {
    LocalShape s;
    s.kind = LocalShape::Circle;
    s.center = offset;
    // A mirrored or negative radius gives the same circle; the key keeps the raw value, so a
    // change of sign still counts as an edit.
    s.radius = std::fabs(radius);
    return {s};
}

void CircleCollider2D::AppendShapeKey(ColliderKey& key) const {
    key.push_back(radius);
}

bool CircleCollider2D::ShapeKeyIs(const float* key, size_t n) const {
    return n == 1 && key[0] == radius;
}

// Two circles and a box between them. A vertical size of (1, 3) gives r = 0.5 and half = 1, so the
// caps sit 1 above and below the offset and the ends reach 1.5. When the length doesn't exceed the
// width, a single circle of the width's radius is returned.
std::vector<Collider2D::LocalShape> CapsuleCollider2D::Shapes() const {
    bool vertical = direction == Direction::Vertical;
    float across = std::fabs(vertical ? size.x : size.y);
    float along = std::fabs(vertical ? size.y : size.x);
    float r = across * 0.5f;
    float half = std::max(0.f, along * 0.5f - r);  // half the distance between the caps
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
    LocalShape cap;
    cap.kind = LocalShape::Circle;
    cap.radius = r;
    cap.center = offset;
    if (half <= 0) return {cap};
    std::vector<LocalShape> out;
    cap.center = offset + axis * half;
    out.push_back(cap);
    cap.center = offset - axis * half;
    out.push_back(cap);
    // Box2D pads polygons by a skin; narrow the middle so the flanks stay flush
    // with the round caps.
    float w = r > 2 * b2_polygonRadius ? r - b2_polygonRadius : r;
    LocalShape mid;
    mid.points = {offset - axis * half - side * w, offset - axis * half + side * w,
                  offset + axis * half + side * w, offset + axis * half - side * w};
    // The points run counter-clockwise for a vertical capsule but clockwise for a horizontal one,
    // whose axis and side are swapped.
    if (SignedArea(mid.points) < 0) std::reverse(mid.points.begin(), mid.points.end());
    out.push_back(mid);
    return out;
}

void CapsuleCollider2D::AppendShapeKey(ColliderKey& key) const {
    key.append({size.x, size.y, direction == Direction::Vertical ? 0.f : 1.f});
}

bool CapsuleCollider2D::ShapeKeyIs(const float* key, size_t n) const {
    return n == 3 && key[0] == size.x && key[1] == size.y &&
           key[2] == (direction == Direction::Vertical ? 0.f : 1.f);
}

// The offset is added before splitting, so the pieces come out in the collider's local space. One
// outline can give several shapes, or none when it has too little area.
std::vector<Collider2D::LocalShape> PolygonCollider2D::Shapes() const {
    std::vector<Vector2> pts;
    for (Vector2 p : points) pts.push_back(p + offset);
    std::vector<LocalShape> out;
    for (auto& part : ConvexParts(std::move(pts))) {
        LocalShape s;
        s.points = std::move(part);
        out.push_back(std::move(s));
    }
    return out;
}

// The count comes first, then x and y of each point: a triangle takes 1 + 6 = 7 floats.
// ShapeKeyIs() reads the same layout.
void PolygonCollider2D::AppendShapeKey(ColliderKey& key) const {
    key.push_back(static_cast<float>(points.size()));
    for (Vector2 p : points) key.append({p.x, p.y});
}

bool PolygonCollider2D::ShapeKeyIs(const float* key, size_t n) const {
    // Checking the length up front keeps the indexing below inside the key.
    if (n != 1 + 2 * points.size() || key[0] != static_cast<float>(points.size())) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (key[1 + 2 * i] != points[i].x || key[2 + 2 * i] != points[i].y) return false;
    return true;
}

// --- HingeJoint2D -------------------------------------------------------------------

HingeJoint2D::~HingeJoint2D() {
    Remove();
}

// The first creation waits for Start, when the objects set up alongside this one have had their
// Awake.
void HingeJoint2D::Start() {
    Create();
}

void HingeJoint2D::OnEnable() {
    // Before Start this does nothing; afterwards it restores the joint that OnDisable removed.
    if (started()) Create();
}

void HingeJoint2D::OnDisable() {
    Remove();
}
void HingeJoint2D::OnDestroy() {
    Remove();
}

void HingeJoint2D::Create() {
    engine().physics().impl().CreateHinge(*this);
}

// Called on disable, on destroy and from the destructor, so it has to accept a hinge that has no
// world.
void HingeJoint2D::Remove() {
    if (world_) world_->impl().RemoveHinge(*this);
}

}  // namespace jb
