#pragma once
// One field registry per component type: the data files set fields by name
// through it, and state dumps read them back through it. Each game component
// registers its own fields in a static Register(ComponentRegistry&) beside its
// class; the Register*Components function of its folder lists the types, so
// every type the scenes may name is added explicitly.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/template.h"
#include "platform/math/color.h"

namespace jb {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    LayerMask,
    Object,     // Ref<GameObject>
    Transform,  // Ref<Transform>
    Component,  // Ref<T> of a component type
    Template,
    Event,
    Enum,  // an int-backed enum, written by name
    FloatList,
    IntList,
    StringList,
    Vector2List,
    ColorList,
    ObjectList,
    TemplateList,
    ComponentList,
    Custom,  // converts itself
};

// A layer mask field: bit i set means layer i. Written as a number or a list of layer names.
struct LayerMask {
    int value = 0;
    bool Contains(int layer) const { return (value >> layer) & 1; }
    bool operator==(const LayerMask&) const = default;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<void*(jb::Component&)> address;  // the member, for plain kinds and lists
    // Component references: the type's name, how to find one on an object, how to set/read.
    std::string refType;
    std::function<jb::Component*(GameObject&)> findOn;
    std::function<void(jb::Component&, jb::Component*)> setRef;
    std::function<jb::Component*(jb::Component&)> getRef;
    std::function<void(jb::Component&, std::vector<jb::Component*>)> setRefList;
    std::function<std::vector<jb::Component*>(jb::Component&)> getRefList;
    std::vector<std::string> enumNames;  // index = value
    // Custom fields.
    std::function<bool(jb::Component&, const nlohmann::json&, std::string*)> fromJson;
    std::function<void(jb::Component&, nlohmann::json&)> toJson;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<jb::Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const {
        for (const FieldInfo& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

// The name a reference field's errors give its type: the class's own name, which
// is also the name it is registered under (interfaces are named the same way).
template <class C>
std::string RefTypeName() {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(C).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : typeid(C).name();
    std::free(d);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

#define JB_PLAIN_FIELD(CppType, Kind)                                                    \
    TypeBuilder& Field(const char* name, CppType T::*m) {                                \
        FieldInfo f;                                                                     \
        f.name = name;                                                                   \
        f.kind = FieldKind::Kind;                                                        \
        f.address = [m](jb::Component& c) -> void* { return &(static_cast<T&>(c).*m); }; \
        t_.fields.push_back(std::move(f));                                               \
        return *this;                                                                    \
    }
    JB_PLAIN_FIELD(bool, Bool)
    JB_PLAIN_FIELD(int, Int)
    JB_PLAIN_FIELD(float, Float)
    JB_PLAIN_FIELD(std::string, String)
    JB_PLAIN_FIELD(jb::Vector2, Vector2)
    JB_PLAIN_FIELD(jb::Vector3, Vector3)
    JB_PLAIN_FIELD(jb::Color, Color)
    JB_PLAIN_FIELD(jb::LayerMask, LayerMask)
    JB_PLAIN_FIELD(Ref<GameObject>, Object)
    JB_PLAIN_FIELD(Ref<jb::Transform>, Transform)
    JB_PLAIN_FIELD(jb::Template, Template)
    JB_PLAIN_FIELD(jb::Event, Event)
    JB_PLAIN_FIELD(std::vector<float>, FloatList)
    JB_PLAIN_FIELD(std::vector<int>, IntList)
    JB_PLAIN_FIELD(std::vector<std::string>, StringList)
    JB_PLAIN_FIELD(std::vector<jb::Vector2>, Vector2List)
    JB_PLAIN_FIELD(std::vector<jb::Color>, ColorList)
    JB_PLAIN_FIELD(std::vector<Ref<GameObject>>, ObjectList)
    JB_PLAIN_FIELD(std::vector<jb::Template>, TemplateList)
#undef JB_PLAIN_FIELD

    // A reference to a component of type C (or to one implementing the interface C).
    template <class C>
    TypeBuilder& Field(const char* name, Ref<C> T::*m) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Component;
        f.refType = RefTypeName<C>();
        f.findOn = [](GameObject& g) -> jb::Component* {
            return dynamic_cast<jb::Component*>(g.GetComponent<C>());
        };
        f.setRef = [m](jb::Component& c, jb::Component* target) {
            static_cast<T&>(c).*m = dynamic_cast<C*>(target);
        };
        f.getRef = [m](jb::Component& c) -> jb::Component* {
            // A cast, not a conversion: C may be an interface a component implements.
            return dynamic_cast<jb::Component*>((static_cast<T&>(c).*m).get());
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    template <class C>
    TypeBuilder& Field(const char* name, std::vector<Ref<C>> T::*m) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::ComponentList;
        f.refType = RefTypeName<C>();
        f.findOn = [](GameObject& g) -> jb::Component* { return g.GetComponent<C>(); };
        f.setRefList = [m](jb::Component& c, std::vector<jb::Component*> targets) {
            auto& v = static_cast<T&>(c).*m;
            v.clear();
            for (jb::Component* t : targets) v.push_back(dynamic_cast<C*>(t));
        };
        f.getRefList = [m](jb::Component& c) {
            std::vector<jb::Component*> out;
            for (auto& r : static_cast<T&>(c).*m) out.push_back(r.get());
            return out;
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    // An enum stored as its underlying int, written by name in the data.
    template <class E>
    TypeBuilder& Enum(const char* name, E T::*m, std::vector<std::string> names) {
        static_assert(sizeof(E) == sizeof(int));
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Enum;
        f.enumNames = std::move(names);
        f.address = [m](jb::Component& c) -> void* { return &(static_cast<T&>(c).*m); };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    // A field that converts itself (curves, gradients, state machines).
    TypeBuilder& Custom(const char* name,
                        std::function<bool(T&, const nlohmann::json&, std::string*)> from,
                        std::function<void(T&, nlohmann::json&)> to) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Custom;
        f.fromJson = [from](jb::Component& c, const nlohmann::json& j, std::string* e) {
            return from(static_cast<T&>(c), j, e);
        };
        f.toJson = [to](jb::Component& c, nlohmann::json& j) { to(static_cast<T&>(c), j); };
        t_.fields.push_back(std::move(f));
        return *this;
    }

private:
    ComponentType& t_;
};

class ComponentRegistry {
public:
    template <class T>
    TypeBuilder<T> Add(const char* name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->create = [n = std::string(name)]() -> std::unique_ptr<jb::Component> {
            auto c = std::make_unique<T>();
            c->setTypeName(n);
            return c;
        };
        ComponentType& ref = *t;
        types_[name] = std::move(t);
        return TypeBuilder<T>(ref);
    }
    const ComponentType* Find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [n, t] : types_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

// The engine's own components (bodies, colliders, looks, UI, input helpers).
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace jb
