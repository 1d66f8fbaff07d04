#pragma once
// What the physics components share behind PhysicsWorld: the Box2D world, the
// registries the step walks, and the contact bookkeeping.
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {

class Engine;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Smaller polygons, or convex parts of one, are left out.
constexpr float kMinPolygonArea = 1e-5f;

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The part of an object's world pose a Box2D body can hold: a position and a
// turn about z. Mirroring and scale stay in the shapes.
struct Pose2D {
    Vector2 p;
    float angle = 0;  // radians
    bool operator==(const Pose2D&) const = default;
};
Pose2D RigidPose(const Affine2D& world);
// world expressed in the frame of pose.
Affine2D InFrame(const Pose2D& pose, const Affine2D& world);

struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    uint64_t idA, idB;
    bool begin;
    bool sensor;
    Vector2 point, normal, velA, velB;  // solid begins only; normal from a to b
};

struct ContactPair {
    Ref<Collider2D> a, b;   // a has the lower id
    int count = 0;          // touching fixture pairs
    bool reported = false;  // enter delivered, exit not yet
    bool trigger = false;
    bool touched = false;  // seen in this dispatch
    Vector2 point, normal, velA, velB;
};

// Box2D's filter bits are 16 wide and the game has 32 layers, so the layer
// test lives in our own contact filter, on bits kept by each collider.
struct PhysicsWorld::Impl : b2ContactListener, b2DestructionListener, b2ContactFilter {
    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;  // hinges without a connected body hang from it
    uint32_t layerMasks[32];
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    using Pairs = std::unordered_map<Key, ContactPair, KeyHash>;
    // Creation order; a removed one leaves a null until the next step closes the gaps.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    size_t bodyGaps = 0, colliderGaps = 0;
    uint64_t bodyVersion = 0;    // bumped when a body appears or goes
    uint64_t attachVersion = 0;  // bumped when a collider's body changes
    // The whole world goes next, after every component: Box2D frees its bodies
    // at once, and nothing is left to hear an exit, so the components going
    // let go of nothing and the lists are not kept.
    bool closing = false;
    std::vector<HingeJoint2D*> hinges;
    std::vector<ContactEvent> events;
    // Colliders gone since the last dispatch: their buffered events are dropped then.
    std::unordered_set<uint64_t> goneSinceDispatch;
    Pairs pairs;  // looked up, never walked: the order of calls comes from elsewhere
    std::unordered_map<uint64_t, std::vector<Key>> pairsOf;  // by collider id
    std::map<Key, ContactPair*> stays;  // reported trigger pairs, for the continuing calls
    // Reported trigger pairs where no component on either side has a stay hook,
    // as known while no component has been attached and no collider has moved
    // to another body since (quietSince); they go back to stays when that changes.
    std::map<Key, ContactPair*> quietStays;
    std::pair<uint64_t, uint64_t> quietSince{~0ull, ~0ull};
    const Engine* engine = nullptr;  // the bodies' and colliders' engine
    std::pair<uint64_t, uint64_t> HookStamp() const;
    // Stay calls already made this step, by listener and the other side's owner.
    std::vector<std::pair<const Component*, const GameObject*>> stayHeard;
    uint64_t nextColliderId = 1;
    // Kept between steps so a step allocates nothing.
    std::vector<ContactEvent> dispatching;
    std::vector<Key> touched, triggerEnter, collisionEnter;
    std::vector<std::pair<Key, ContactPair*>> triggerStay;
    uint64_t pairsErased = 0;  // a pointer kept into pairs holds while this stays put
    std::vector<ContactPair> triggerExit, collisionExit;
    std::vector<ContactPair> pendingExits;  // taken from the pairs before the next dispatch
    std::vector<std::pair<int, Rigidbody2D*>> moved;
    std::vector<Rigidbody2D*> pinned;  // bodies whose pin was taken before this solve
    std::deque<std::vector<Ref<Component>>> deliveryTargets;  // one per nested delivery
    size_t deliveryDepth = 0;

    // Box2D callbacks: only record, never touch Box2D or game code here.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // --- bodies ---
    void EnsureBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb, bool reattachColliders);
    void ApplySettings(Rigidbody2D& rb, bool force);
    void ApplyMass(Rigidbody2D& rb);
    void SetEnabled(Rigidbody2D& rb, bool enabled);
    // Teleports the body when its transform was moved by code.
    void PullPose(Rigidbody2D& rb);
    // Writes the body's pose to its transform.
    void PushPose(Rigidbody2D& rb);
    void ReattachUnder(Transform& root);

    // --- colliders ---
    void Register(Collider2D& c);
    void Unregister(Collider2D& c, bool deliverExits);
    Rigidbody2D* Resolve(const Collider2D& c) const;
    Rigidbody2D* CachedResolve(Collider2D& c);
    void SetAttached(Collider2D& c, Rigidbody2D* rb);
    void CloseGaps();
    void Build(Collider2D& c);
    // The collider's shapes as fixtures on body, placed by its pose in the body's frame.
    void MakeFixtures(Collider2D& c, b2Body& body, const Affine2D& relative);
    // A field changed in code: material and density in place (false: go on
    // syncing), anything else by new fixtures on the same body (true: done).
    bool Refit(Collider2D& c);
    void Refixture(Collider2D& c, bool kindChanged);
    // Every pair of the collider leaves the bookkeeping; the reported ones,
    // in key order, are returned for their exits.
    std::vector<ContactPair> TakePairs(const Collider2D& c);
    void WakeOverlapping(const Collider2D& c);
    void Remove(Collider2D& c);
    void Rebuild(Collider2D& c) {
        Remove(c);
        Build(c);
    }
    // Brings the fixtures in line with the collider; returns early, touching
    // nothing, when its activity, tree, fields, layer and poses are as they were.
    void Sync(Collider2D& c);
    // The frame the collider's shapes are built in: its body's pose, or its own.
    Pose2D BodyFrame(const Collider2D& c, const Rigidbody2D* rb, const Affine2D& world) const;
    void KeyOf(const Collider2D& c, ColliderKey& out) const;
    bool KeyIs(const Collider2D& c) const;  // what KeyOf would give equals the kept key
    std::pair<uint32_t, uint32_t> FilterOf(const Collider2D& c) const;

    // --- hinges ---
    void CreateHinge(HingeJoint2D& h);
    void AddHinge(HingeJoint2D& h);
    void RemoveHinge(HingeJoint2D& h);

    // --- contacts (contacts.cpp), the dispatch in this order ---
    void FoldEvents();   // buffered fixture events into pair counts
    void SortChanges();  // pairs that began, continue or ended, by kind of call
    // The pair if both colliders are still there and on; entering marks it reported.
    const ContactPair* LivePair(const Key& key, bool entering);
    const ContactPair* LivePair(const Key& key, ContactPair& pair, bool entering);
    void MakeCalls();
    Pairs::iterator AddPair(const Key& key);
    void ErasePair(Pairs::iterator it);
    enum class CallKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    void Deliver(CallKind kind, const ContactPair& pair);
    void DeliverSide(CallKind kind, const Ref<Collider2D>& ours, const Ref<Collider2D>& other,
                     Vector2 point, Vector2 normal, Vector2 relativeVelocity);
};

}  // namespace jb
