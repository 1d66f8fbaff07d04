#pragma once
// A 2D physics body on the object. Colliders on the object or its children
// attach to it; a collider with no body above it gets a static body.
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

class b2Body;

namespace jb {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Bit flags, combinable.
enum RigidbodyConstraints2D : int {
    kConstraintNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = 3,
    kFreezeAll = 7,
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // Scene-set settings (fields of the data files).
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;  // linear damping
    float angularDrag = 0.05f;
    int constraints = kConstraintNone;
    bool bullet = false;  // continuous collision for fast shots

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSec);
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;  // degrees about z
    void setRotation(float deg);
    // A force acts over the next physics step only; an impulse changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void setBodyType(BodyType t);
    void setGravityScale(float g);
    void setConstraints(int c);
    void setMass(float m);
    bool IsAwake() const;

    b2Body* body() const { return body_; }
    // Grows lo..hi to hold the shapes of the colliders attached to it, where ray
    // casts find them now; false when it has none. Lets a caller skip a cast
    // that cannot reach them.
    bool GrowShapeBounds(Vector2& lo, Vector2& hi) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    b2Body* Body();  // created on first use when Awake has not run yet

    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;                      // place in the world's list
    pool::Vector<Collider2D*> colliders_;  // attached to it, in no particular order
    bool tornDown_ = false;                // OnDestroy ran: colliders look past it
    // The transform pose physics last wrote or read, to spot code moving it.
    Vector2 syncedPos_;
    float syncedAngle_ = 0;       // radians
    uint64_t syncedVersion_ = 0;  // the transform's version at that pose
    // The transform's versions before and after physics last wrote the body's
    // pose to it: a collider checked at the first needs no new look at the second.
    uint64_t pushedFrom_ = 0, pushedTo_ = 0;
    Vector2 pinnedPos_;  // where frozen axes stay during a step
    int depth_ = 0;      // parents above it, as of the tree's version depthTree_
    uint64_t depthTree_ = ~0ull;
    // Settings as last given to Box2D, to pick up fields changed in code.
    struct Applied {
        BodyType bodyType = BodyType::Dynamic;
        float mass = -1, gravityScale = 0, drag = -1, angularDrag = -1;
        int constraints = -1;
        bool bullet = false;
    } applied_;
    bool SettingsApplied() const {
        const Applied& a = applied_;
        return a.bodyType == bodyType && a.mass == mass && a.gravityScale == gravityScale &&
               a.drag == drag && a.angularDrag == angularDrag && a.constraints == constraints &&
               a.bullet == bullet;
    }
};

}  // namespace jb
