#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace jb {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && inScene_) engine_.ObjectActiveChanged(*this, nowActive);
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace jb
