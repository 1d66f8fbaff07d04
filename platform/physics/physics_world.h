#pragma once
// 2D physics on Box2D: the world the engine steps, and the queries the game
// makes (ray casts, overlap circles). Bodies and colliders are components
// (rigidbody2d.h, colliders.h); this class keeps them in step with their
// transforms and delivers their contacts.
#include <memory>
#include <vector>

#include "platform/math/vec.h"

class b2World;

namespace jb {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    // The object hit: the body's object when the collider belongs to a body
    // (probes that look for "Player" see the hero, not one of his colliders).
    GameObject* gameObject() const;
    Transform* transform() const;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other's body, if any
    GameObject* gameObject = nullptr;     // the other's object
    Vector2 point;
    Vector2 normal;            // from the other collider towards ours
    Vector2 relativeVelocity;  // the other's velocity minus ours, at the point
};

class PhysicsWorld {
public:
    static constexpr int kAllLayers = ~0;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector2 gravity() const;
    void setGravity(Vector2 g);

    // First collider along the ray within distance, on the layers of the mask.
    // Triggers are hit too; a collider that contains the origin is not.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e9f,
                         int layerMask = kAllLayers) const;
    // Any enabled collider overlapping the circle, on the layers of the mask.
    Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                              int layerMask = kAllLayers) const;
    // Layer pairs that never touch (both solid and trigger contacts).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- called by the engine, in this order, once per fixed step ---
    // Bodies take transforms moved by code, Box2D steps, transforms take the
    // bodies' new poses; then the buffered contacts go to the components.
    void Step(float dt);
    void DispatchContacts();

    // The engine is going: from here on removals skip Box2D, which frees
    // everything at once with the world.
    void BeginTeardown();

    b2World& world();

    // --- used by the body and collider components ---
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace jb
