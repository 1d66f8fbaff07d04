#pragma once
// Collider shapes. Offsets and sizes are in the object's local space, so they
// move, turn, scale and mirror with the object.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

class b2Fixture;
class b2Body;
class b2Joint;

namespace jb {

class Rigidbody2D;

// The fields a collider's fixtures were built from, to see a change made in
// code. Held in place for the usual shapes; the step reads it every time.
class ColliderKey {
public:
    void clear() {
        size_ = 0;
        more_.clear();
    }
    void push_back(float v) {
        if (size_ < kInline) {
            inline_[size_++] = v;
            return;
        }
        if (size_ == kInline) more_.assign(inline_, inline_ + kInline);
        more_.push_back(v);
        ++size_;
    }
    void append(std::initializer_list<float> values) {
        for (float v : values) push_back(v);
    }
    size_t size() const { return size_; }
    const float* data() const { return size_ <= kInline ? inline_ : more_.data(); }

private:
    static constexpr size_t kInline = 10;  // a box, circle or capsule with the common fields
    float inline_[kInline] = {};
    size_t size_ = 0;
    pool::Vector<float> more_;  // all of a longer key, a polygon's
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger senses without pushing. Contacts need a dynamic body on one
    // side: Box2D never pairs two static or kinematic bodies, trigger or not.
    bool isTrigger = false;
    Vector2 offset;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;

    // The body it is attached to, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Is this collider overlapping that one right now?
    bool IsTouching(const Collider2D& other) const;
    // Rebuilds the shapes after a field changed in code.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shapes in the collider's object space, built by each collider type.
    struct LocalShape {
        enum Kind { Polygon, Circle } kind = Polygon;
        std::vector<Vector2> points;  // polygon, convex, counter-clockwise
        Vector2 center;               // circle
        float radius = 0;             // circle
    };
    virtual std::vector<LocalShape> Shapes() const = 0;

    const pool::Vector<b2Fixture*>& fixtures() const { return fixtures_; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    // The fields that shape the fixtures, so a change made in code is seen.
    virtual void AppendShapeKey(ColliderKey& key) const = 0;
    // Whether the shape's fields still are what AppendShapeKey wrote (n floats).
    virtual bool ShapeKeyIs(const float* key, size_t n) const = 0;

    pool::Vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    uint64_t id_ = 0;     // contact pairs are keyed by it; pointers get reused
    size_t slot_ = 0;     // place in the world's list
    bool built_ = false;  // fixtures made (possibly none for a degenerate shape)
    // The body found above it, until the tree or the bodies change.
    Rigidbody2D* resolved_ = nullptr;
    uint64_t resolvedTree_ = ~0ull, resolvedBodies_ = ~0ull;
    ColliderKey key_;
    Affine2D relative_;  // the object's pose in the body's frame when built
    uint32_t category_ = 0, mask_ = 0;
    // Transform versions the pose was last checked at: unchanged, nothing to check.
    uint64_t poseVersion_ = 0, bodyPoseVersion_ = 0;
    Vector2 ownPos_;  // own static body pose as last set
    float ownAngle_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    std::vector<LocalShape> Shapes() const override;

private:
    void AppendShapeKey(ColliderKey& key) const override;
    bool ShapeKeyIs(const float* key, size_t n) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    std::vector<LocalShape> Shapes() const override;

private:
    void AppendShapeKey(ColliderKey& key) const override;
    bool ShapeKeyIs(const float* key, size_t n) const override;
};

class CapsuleCollider2D : public Collider2D {
public:
    enum class Direction { Vertical, Horizontal };
    Vector2 size{0.5f, 1};
    Direction direction = Direction::Vertical;
    std::vector<LocalShape> Shapes() const override;

private:
    void AppendShapeKey(ColliderKey& key) const override;
    bool ShapeKeyIs(const float* key, size_t n) const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;  // any simple polygon; split into convex parts
    std::vector<LocalShape> Shapes() const override;

private:
    void AppendShapeKey(ColliderKey& key) const override;
    bool ShapeKeyIs(const float* key, size_t n) const override;
};

// A hinge between this object's body and another body (or the world).
class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;           // in this object's space
    Vector2 connectedAnchor;  // in the connected body's space
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool jointActive() const { return joint_ != nullptr; }

private:
    friend struct PhysicsWorld::Impl;
    void Create();
    void Remove();
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace jb
