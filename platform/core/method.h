#pragma once
// Methods a component offers by name: delayed calls and the event bindings
// written in scene data reach a component only through these.
#include <functional>
#include <string>
#include <variant>

namespace jb {

class GameObject;
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;
using Method = std::function<void(const MethodArg&)>;

}  // namespace jb
