// The frame passes: steps 2 to 4, 7 and 8 of Engine::Frame().
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/pointer_event.h"

namespace jb {

// Indexes rather than iterators, because Start() may append to the list. One that is skipped for
// being inactive stays listed and gets its Start() in a later frame, once it is active.
void Engine::StartPass() {
    // Components started here may spawn more; those start next frame.
    size_t n = unstarted_.size();
    bool any = false;
    for (size_t i = 0; i < n && i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->destroyed_ || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        any = true;
        c->Start();
    }
    // Removal waits until the loop is over, so no index shifts under it.
    if (any) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

// Calls one hook on the started, active components listed for it. After each call the component's
// lacks_ bits are read: a component with this hook's bit leaves the list when the loop ends, so
// later passes don't visit it again.
template <class Call>
void Engine::RunHook(Hook hook, uint16_t lacks, Call call) {
    // Components added during the pass wait for the next one.
    std::vector<Component*>& list = hooks_[hook];
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(c);
        if (c->lacks_ & lacks) hookLacking_[hook] = true;
    }
    if (hookLacking_[hook]) {
        hookLacking_[hook] = false;
        std::erase_if(list, [&](Component* c) { return (c->lacks_ & lacks) != 0; });
    }
}

void Engine::FixedStepPass() {
    // Time left over carries into the next frame. With a step of 0.02, a scaled delta of 0.05 on
    // an empty accumulator runs two steps and keeps 0.01.
    accumulator_ += time_.delta_ * time_.scale_;
    const double step = Time::kFixedDeltaTime;
    // A tiny tolerance keeps 0.02 steps from being lost to rounding.
    while (accumulator_ + 1e-6 >= step) {
        accumulator_ -= step;
        time_.inFixedStep_ = true;
        // FixedUpdate comes before the physics step, so what it changes counts in that same step;
        // contacts go out after it, still inside the fixed step.
        RunHook(kFixedUpdateHook, Component::kLacksFixedUpdate,
                [](Component* c) { c->FixedUpdate(); });
        physics_->Step(Time::kFixedDeltaTime);
        physics_->DispatchContacts();
        time_.inFixedStep_ = false;
    }
}

void Engine::UpdatePass() {
    RunHook(kUpdateHook, Component::kLacksUpdate, [](Component* c) { c->Update(); });
}

void Engine::LatePass() {
    RunHook(kLateUpdateHook, Component::kLacksLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Engine::PointerPass() {
    // First, so a click it queues goes out with this frame's pointer events.
    if (onUiNavigation) onUiNavigation();
    std::vector<PendingPointer> queued;
    // Swapping empties the queue first, so events queued by the handlers below wait for the next
    // frame.
    queued.swap(pendingPointers_);
    if (uiHitTest) {
        for (const Input::PointerEvent& e : input_.pointerEvents()) {
            // A press that hits nothing is dropped, but a release is kept with a null target,
            // since the object that took the press may still need it.
            if (GameObject* hit = uiHitTest(e.screen))
                queued.push_back({hit, e.id, e.screen, e.down});
            else if (!e.down)
                queued.push_back({nullptr, e.id, e.screen, false});
        }
    }
    for (const PendingPointer& p : queued) {
        PointerEventData data{p.id, p.screen, p.target.get()};
        std::vector<Component*> targets;
        if (GameObject* t = p.target.get()) {
            if (!t->activeInHierarchy() || t->destroyPending()) continue;
            for (auto& c : t->components_) targets.push_back(c.get());
        }
        if (!p.down) {
            // A release also reaches whatever took the press, wherever the pointer is now.
            for (auto& [id, obj] : pressedBy_)
                if (id == p.id)
                    if (GameObject* t = obj.get(); t && t != p.target.get())
                        for (auto& c : t->components_) targets.push_back(c.get());
            std::erase_if(pressedBy_, [&](const auto& kv) { return kv.first == p.id; });
        } else if (p.target) {
            pressedBy_.push_back({p.id, p.target});
        }
        Ref<GameObject> keep = p.target;
        for (Component* c : targets) {
            // Checked again before each call, as an earlier handler may have disabled or destroyed
            // this component.
            if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
            if (p.down)
                c->OnPointerDown(data);
            else
                c->OnPointerUp(data);
        }
    }
}

void Engine::QueuePointerOnObject(GameObject& target, int pointerId, bool down) {
    pendingPointers_.push_back({&target, pointerId, {}, down});
}

void Engine::EndOfFrame() {
    // Timed destroys are marked before the flush so they go in this same frame. The scene load
    // comes last, when the frame's own removals are done.
    MarkDueTimedDestroys();
    FlushDestroyed();
    PrepareSyncLoad();
}

}  // namespace jb
