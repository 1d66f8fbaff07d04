#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/object_pool.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace jb {

class Component;
class Engine;
struct ObjectDesc;

class GameObject : public pool::Pooled {
    template <class T>
    static bool IsExactly(const auto& c) {
        return typeid(c) == typeid(T);
    }

public:
    GameObject(Engine& engine, std::string name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const char* t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the creation call of components that never had it, then
    // their enable calls; deactivation runs the disable calls and stops their
    // timed routines (delayed calls go on).
    void SetActive(bool active);

    // Marked for removal at the end of the frame; lookups skip it from now on.
    bool destroyPending() const { return destroyPending_; }
    bool persistent() const { return persistent_; }

    // A final type is matched by its type alone, far cheaper than a cast that fails.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            for (const auto& c : components_)
                if (IsExactly<T>(*c)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponentByTypeName(const std::string& typeName) const;
    using ComponentList = pool::Vector<std::unique_ptr<Component>>;
    const ComponentList& components() const { return components_; }

    // Where this object was built from, so it can serve as a template.
    const std::shared_ptr<const ObjectDesc>& source() const { return source_; }
    void setSource(std::shared_ptr<const ObjectDesc> d) { source_ = std::move(d); }

    const Lifetime& lifetime() const { return lifetime_; }

private:
    friend class Engine;
    friend class Transform;
    // Keeps activeInHierarchy for this object and the ones below it.
    void RefreshActive();
    void HierarchyChanged();

    Engine& engine_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf here and in every parent
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool inScene_ = false;  // creation calls have been issued
    Transform transform_;
    ComponentList components_;
    std::shared_ptr<const ObjectDesc> source_;
    Lifetime lifetime_;
};

inline const Lifetime& lifetimeOf(const GameObject* o) {
    return o->lifetime();
}
inline const Lifetime& lifetimeOf(const Transform* t) {
    return t->gameObject().lifetime();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : transform_.children())
        if (T* c = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace jb
