#pragma once
// Reading and writing component fields as JSON values, through the registry.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/registry.h"

namespace jb {

// Limits on what a data file may hold: numbers within +-1e7 (world units, speeds, times) and
// texts a screen can show.
inline constexpr double kMaxDataNumber = 1e7;
inline constexpr size_t kMaxDataStringBytes = 4096;

// Resolves references while an object tree is built.
struct RefResolver {
    std::function<GameObject*(const nlohmann::json&, std::string*)> object;
    std::function<Template(const nlohmann::json&, std::string*)> templ;
};

// Is the value's shape right for the field? References are checked for syntax only.
bool CheckFieldValue(const FieldInfo& field, const nlohmann::json& value, std::string* why);
// Is the value a reference (resolved once the tree exists) rather than a plain value?
bool IsReferenceKind(FieldKind kind);
// Sets the field; references go through the resolver.
bool SetField(Component& c, const FieldInfo& field, const nlohmann::json& value,
              const RefResolver* refs, std::string* why);
// The field's current value, references as object paths (for state dumps).
nlohmann::json GetField(Component& c, const FieldInfo& field);
// "Root/Child/Leaf" of a live object.
std::string ObjectPath(const GameObject& go);
// Every registered field of a component, by name.
nlohmann::json ComponentFields(Component& c, const ComponentType& type);

}  // namespace jb
