// Contact bookkeeping: Box2D's fixture events become per-collider-pair
// counts, and the pairs that began, continue or ended become the components'
// trigger and collision calls after each step.
#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace jb {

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

// --- contacts ---------------------------------------------------------------

namespace {

Component::Lacks HookOf(PhysicsWorld::Impl::CallKind kind) {
    using K = PhysicsWorld::Impl::CallKind;
    return kind == K::TriggerEnter     ? Component::kLacksTriggerEnter
           : kind == K::TriggerStay    ? Component::kLacksTriggerStay
           : kind == K::TriggerExit    ? Component::kLacksTriggerExit
           : kind == K::CollisionEnter ? Component::kLacksCollisionEnter
                                       : Component::kLacksCollisionExit;
}

// Whether a component on the collider's object or its body's object has the
// hook, as far as is known: the ones the delivery would call.
bool SideListens(const Collider2D& c, Component::Lacks hook) {
    auto any = [&](const GameObject& go) {
        for (const auto& comp : go.components())
            if (!comp->lacks(hook)) return true;
        return false;
    };
    if (any(c.gameObject())) return true;
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb && &rb->gameObject() != &c.gameObject() && any(rb->gameObject());
}

}  // namespace

void PhysicsWorld::Impl::DeliverSide(CallKind kind, const Ref<Collider2D>& ours,
                                     const Ref<Collider2D>& other, Vector2 point, Vector2 normal,
                                     Vector2 relativeVelocity) {
    if (!ours || !other) return;
    // Snapshot first: a call may add components or destroy things. Calls may
    // deliver more contacts inside this one, so each depth has its own list.
    if (deliveryDepth == deliveryTargets.size()) deliveryTargets.emplace_back();
    std::vector<Ref<Component>>& targets = deliveryTargets[deliveryDepth++];
    targets.clear();
    Component::Lacks hook = HookOf(kind);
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

std::pair<uint64_t, uint64_t> PhysicsWorld::Impl::HookStamp() const {
    return {engine ? engine->componentsAttached() : 0, attachVersion};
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
    quietStays.erase(key);
    pairs.erase(it);
    ++pairsErased;
}

void PhysicsWorld::DispatchContacts() {
    Impl& m = *impl_;
    m.stayHeard.clear();
    m.FoldEvents();
    m.SortChanges();
    m.MakeCalls();
}

void PhysicsWorld::Impl::FoldEvents() {
    // Fixture events become per-collider-pair counts; only a count leaving or
    // reaching zero is news (a capsule has three fixtures).
    std::vector<ContactEvent>& evs = dispatching;
    evs.clear();
    evs.swap(events);
    touched.clear();
    const auto& gone = goneSinceDispatch;
    for (const ContactEvent& ev : evs) {
        if (!gone.empty() && (gone.count(ev.idA) || gone.count(ev.idB))) continue;
        bool swap = ev.a->id_ > ev.b->id_;
        Key key = swap ? Key(ev.b->id_, ev.a->id_) : Key(ev.a->id_, ev.b->id_);
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            if (!ev.begin) continue;
            it = AddPair(key);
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
    goneSinceDispatch.clear();
}

void PhysicsWorld::Impl::SortChanges() {
    triggerEnter.clear();
    triggerStay.clear();
    collisionEnter.clear();
    triggerExit.clear();
    collisionExit.clear();
    for (ContactPair& p : pendingExits) (p.trigger ? triggerExit : collisionExit).push_back(p);
    pendingExits.clear();
    // Reported trigger pairs are kept apart, so this walks only those.
    if (!quietStays.empty() && quietSince != HookStamp()) stays.merge(quietStays);
    for (const auto& [key, pair] : stays)
        if (pair->count > 0) triggerStay.emplace_back(key, pair);
    for (const Key& key : touched) {
        auto it = pairs.find(key);
        ContactPair& pair = it->second;
        pair.touched = false;
        if (pair.count > 0 && !pair.reported) {
            (pair.trigger ? triggerEnter : collisionEnter).push_back(key);
        } else if (pair.count == 0) {
            if (pair.reported) (pair.trigger ? triggerExit : collisionExit).push_back(pair);
            ErasePair(it);
        }
    }
}

const ContactPair* PhysicsWorld::Impl::LivePair(const Key& key, bool entering) {
    auto it = pairs.find(key);
    return it == pairs.end() ? nullptr : LivePair(key, it->second, entering);
}

const ContactPair* PhysicsWorld::Impl::LivePair(const Key& key, ContactPair& p, bool entering) {
    if (!p.a || !p.b || !p.a->built_ || !p.b->built_ || !p.a->isActiveAndEnabled() ||
        !p.b->isActiveAndEnabled())
        return nullptr;
    if (entering) {
        p.reported = true;
        if (p.trigger) stays.emplace(key, &p);
    }
    return &p;
}

void PhysicsWorld::Impl::MakeCalls() {
    // Calls may switch colliders off or destroy them: each pair is looked up
    // again, and no enter or stay goes out for a collider that is already off
    // (its exit then never comes either). Each call gets a copy, as the pair
    // may go during it.
    using K = CallKind;
    for (const Key& key : triggerEnter)
        if (const ContactPair* p = LivePair(key, true)) Deliver(K::TriggerEnter, ContactPair(*p));
    // The continuing calls come every step for every pair in a zone: while no
    // call has removed a pair, the pointers kept with them still hold, and a
    // pair nobody listens to is not copied at all.
    const uint64_t erasedBefore = pairsErased;
    for (const auto& [key, kept] : triggerStay) {
        ContactPair* p = kept;
        if (pairsErased != erasedBefore) {
            auto it = pairs.find(key);
            p = it == pairs.end() ? nullptr : &it->second;
        }
        if (!p || !LivePair(key, *p, false)) continue;
        if (!SideListens(*p->a.get(), Component::kLacksTriggerStay) &&
            !SideListens(*p->b.get(), Component::kLacksTriggerStay)) {
            // Left out of the walk until a component is attached or a collider changes body.
            if (quietSince != HookStamp()) {
                stays.merge(quietStays);
                quietSince = HookStamp();
            }
            if (auto node = stays.extract(key)) quietStays.insert(std::move(node));
            continue;
        }
        Deliver(K::TriggerStay, ContactPair(*p));
    }
    for (const ContactPair& p : triggerExit) Deliver(K::TriggerExit, p);
    for (const Key& key : collisionEnter)
        if (const ContactPair* p = LivePair(key, true)) Deliver(K::CollisionEnter, ContactPair(*p));
    for (const ContactPair& p : collisionExit) Deliver(K::CollisionExit, p);
}

}  // namespace jb
