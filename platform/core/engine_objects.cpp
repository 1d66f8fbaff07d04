// Object lifetime: creation, the creation and enable calls, destruction at the
// end of the frame, and the lookups that skip what is on its way out.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace jb {

// Objects sit on the heap, so the returned reference holds while objects_ grows, until
// FlushDestroyed erases the object.
GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *go;
    if (parent) ref.transform().SetParent(parent, false);
    objects_.push_back(std::move(go));
    return ref;
}

Component& Engine::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    c->owner_ = &go;
    // Sequence numbers rise in the order of components_, which the binary search in
    // ComponentsOfType needs.
    c->seq_ = nextSeq_++;
    Component& ref = *c;
    go.components_.push_back(std::move(c));
    components_.push_back(&ref);
    // It joins every hook list, whatever its type overrides: a base hook records that it is
    // lacking only once it has run.
    for (auto& list : hooks_) list.push_back(&ref);
    unstarted_.push_back(&ref);
    // Added to a live object: it is created at once.
    if (go.inScene_ && go.activeInHierarchy()) {
        CallAwake(ref);
        // Awake may have disabled the component, or switched it off and on again, which already
        // sent OnEnable.
        if (ref.enabled_ && !ref.enabledCalled_) {
            ref.enabledCalled_ = true;
            ref.OnEnable();
        }
    }
    return ref;
}

void Engine::CallAwake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice.
    c.awoken_ = true;
    c.Awake();
}

void Engine::Activate(GameObject& root) {
    // Mark the whole tree first so components created now see a live tree.
    std::vector<GameObject*> order;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        order.push_back(&t->gameObject());
        t->gameObject().inScene_ = true;
        const auto& ch = t->children();
        // Pushed in reverse so the first child is popped first: a root P with children A and B,
        // where A has a child A1, is visited as P, A, A1, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : order) {
        // Asked as each object's turn comes, since an earlier Awake may have deactivated or
        // destroyed it. An inactive object stays marked as in the scene and gets its Awake from
        // EnableCalls when it is activated.
        if (!go->activeInHierarchy() || go->destroyPending_) continue;
        // Index loop: an Awake may add components to its own object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            CallAwake(*c);
            if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

// Works component by component: one gets Awake and OnEnable before the next gets Awake. A disabled
// component on an active object still gets Awake, but no OnEnable.
void Engine::EnableCalls(GameObject& go, bool active) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            CallAwake(*c);
            if (c->enabled_ && !c->enabledCalled_ && go.activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            // Deactivating the object stops routines even on disabled components;
            // ComponentEnabledChanged makes no such call.
            StopRoutines(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::ObjectActiveChanged(GameObject& go, bool nowActive) {
    // The subtree below follows, except children that are inactive themselves.
    std::vector<GameObject*> order;
    // The list is complete before any hook runs, so hooks that reparent objects cannot upset the
    // walk.
    std::vector<Transform*> stack{&go.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->gameObject();
        if (&o != &go && !o.activeSelf_) continue;
        order.push_back(&o);
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : order)
        if (o->inScene_ && !o->destroyPending_) EnableCalls(*o, nowActive);
}

void Engine::ComponentEnabledChanged(Component& c) {
    // A component of an object not yet in the scene only keeps its new flag; Activate sends the
    // calls.
    if (!c.owner_->inScene_ || c.destroyed_) return;
    bool active = c.isActiveAndEnabled();
    if (active && !c.enabledCalled_) {
        CallAwake(c);
        // The flag changes before the hook, so an OnEnable that disables its own component gets
        // the matching OnDisable.
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!active && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

GameObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    if (!t || !config_.content) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    std::string error;
    GameObject* go = config_.content->BuildObject(*this, t.desc(), parent, &error);
    if (!go) {
        Log::Error("Instantiate " + t.name() + ": " + error);
        return nullptr;
    }
    // Placed before Activate, so Awake and OnEnable already see the final position and rotation.
    go->transform().setPosition(position);
    go->transform().setRotation(rotation);
    Activate(*go);
    return go;
}

void Engine::MarkDestroy(GameObject* go) {
    // The flag keeps an object from being queued twice. Parents are queued before their children,
    // and all stay in memory until FlushDestroyed.
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    toDestroy_.push_back(go);
    for (Transform* ch : go->transform().children()) MarkDestroy(&ch->gameObject());
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        // Due in scaled time: a delay of 2.5 asked at 10 s falls due at 12.5 s. Zero or a negative
        // delay marks at once.
        timedDestroys_.push_back({go, time_.scaledTime_ + delay});
        return;
    }
    MarkDestroy(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // Components have no pending flag, so the queue itself is searched for duplicates. destroyed_
    // stays false until the flush, and lookups by type still find the component until then.
    if (std::find(componentsToDestroy_.begin(), componentsToDestroy_.end(), c) ==
        componentsToDestroy_.end())
        componentsToDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    // Only whole trees survive: the root is what counts.
    go.transform().root()->gameObject().persistent_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    StopRoutines(*c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Set after OnDisable but before OnDestroy, so enabling or disabling the component inside
    // OnDestroy sends no further hooks. One that never had Awake gets no OnDestroy.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyNow(GameObject* go) {
    for (auto& c : go->components_) DestroyComponentNow(c.get());
}

void Engine::MarkDueTimedDestroys() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->target) {
            it = timedDestroys_.erase(it);
        } else if (time_.scaledTime_ + 1e-6 >= it->due) {
            MarkDestroy(it->target.get());
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::FlushDestroyed() {
    // Destruction calls may destroy more; keep going until nothing is left.
    while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
        std::vector<Component*> comps;
        // The queues are swapped out because hooks may add to them; what they add is handled in
        // the next round.
        comps.swap(componentsToDestroy_);
        std::vector<GameObject*> gos;
        gos.swap(toDestroy_);
        // A component queued along with its own object is finished here, and DestroyNow then skips
        // it by its destroyed_ flag.
        for (Component* c : comps) DestroyComponentNow(c);
        for (GameObject* go : gos) DestroyNow(go);
        // Nothing may reach them from here on.
        DropGone();
        for (Component* c : comps) {
            // References expire before the erase below frees the component. This comes before the
            // round's objects are freed, because it edits the owner's list.
            c->lifetime_.expire();
            std::erase_if(c->owner_->components_, [&](const auto& p) { return p.get() == c; });
        }
        for (GameObject* go : gos) {
            for (auto& c : go->components_) c->lifetime_.expire();
            go->lifetime_.expire();
        }
        for (GameObject* go : gos) {
            // Links to parents and children are cut while all the transforms still exist, so none
            // is left pointing at freed memory.
            go->transform().SetParent(nullptr, false);
            go->transform().DetachChildren();
        }
        // Both tests matter: an object marked by a hook in this round is pending but still alive,
        // and must wait for its own hooks in the next round.
        std::erase_if(objects_,
                      [](const auto& o) { return o->destroyPending_ && !o->lifetime_.alive(); });
    }
    scheduler_.DropExpiredCalls();
}

// ------------------------------------------------------------------ lookups

void Engine::DropGone() {
    // Reads the flag through each pointer, so it has to run before the components are freed.
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    for (auto& list : hooks_) std::erase_if(list, gone);
    std::erase_if(unstarted_, gone);
    for (TypedList& t : typed_) std::erase_if(t.list, gone);
}

const std::vector<Component*>& Engine::ComponentsOfType(size_t slot,
                                                        bool (*isA)(const Component*)) const {
    if (typed_.size() <= slot) typed_.resize(slot + 1);
    TypedList& t = typed_[slot];
    // Extends the cached list instead of rebuilding it. With nextSeq_ at 8 and scannedSeq at 5,
    // last is 7 and only components 6 and 7 are tested. A type with no matches is remembered the
    // same way.
    uint64_t last = nextSeq_ - 1;
    if (t.scannedSeq < last) {
        // Only the components added since the last look (creation order is seq order).
        auto from = std::upper_bound(components_.begin(), components_.end(), t.scannedSeq,
                                     [](uint64_t s, const Component* c) { return s < c->seq_; });
        for (auto it = from; it != components_.end(); ++it)
            if (!(*it)->destroyed_ && isA(*it)) t.list.push_back(*it);
        t.scannedSeq = last;
    }
    return t.list;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    // Walks objects in creation order, so the oldest active match wins. Objects still being built
    // or already marked for destruction are passed over.
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->inScene_ && !o->destroyPending_ && o->name_ == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    // Unlike Find, this does not ask for inScene_, so it also returns objects that are built but
    // not yet activated.
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    // Inactive and not yet activated objects are included; those marked for destruction are left
    // out before they are freed.
    for (const auto& o : objects_)
        if (!o->destroyPending_) out.push_back(o.get());
    return out;
}

}  // namespace jb
