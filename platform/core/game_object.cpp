/*
 * Keeps an object's cached activeInHierarchy_ in step with its own flag and its parents. SetActive
 * and HierarchyChanged both go through RefreshActive, which carries a change down the tree, and
 * then notify the engine where needed.
 */
#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace jb {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    // Set before the recursion, because each child works out its state from this cached flag.
    activeInHierarchy_ = now;
    for (Transform* c : transform_.children()) c->gameObject().RefreshActive();
}

void GameObject::HierarchyChanged() {
    RefreshActive();
    // A fresh object without children has no built colliders below it yet.
    if (!destroyPending_ && (inScene_ || !transform_.children().empty()))
        engine_.NoteHierarchyChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActive();
    bool nowActive = activeInHierarchy_;
    // Under an inactive parent only activeSelf_ changes, so the engine isn't called. It is called
    // once, for this object, not for each child.
    if (wasActive != nowActive && inScene_) engine_.ObjectActiveChanged(*this, nowActive);
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace jb
