/*
 * Moves values between JSON and component fields, guided by each FieldInfo's kind. CheckFieldValue
 * judges a value without needing a component or any live object, so data can be checked before
 * anything is built. SetField runs the same check first, which lets the writers behind it index
 * and convert without testing again. References are turned into objects by callbacks in the
 * RefResolver, so this code knows their syntax but not where objects are found. GetField goes the
 * other way and writes references as "#" paths from a root.
 */
#include "platform/scene/field_io.h"

#include <cmath>
#include <cstdint>

#include "platform/scene/layers.h"

namespace jb {
namespace {
using json = nlohmann::json;

// Stores the message if the caller wants one and returns false, so a check can end in "||
// Fail(...)" or "return Fail(...)".
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// A number the game can use as it is: finite and well inside float range, so that neither a
// cast nor the physics downstream overflows.
bool IsSaneNumber(const json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= kMaxDataNumber;
}

// Accepts 3 and 3.0 but not 3.5.
bool IsWhole32(const json& v) {
    // Integers may go past the data limit: with the 1e7 that the messages below give, 2000000000
    // is not a sane number, yet it fits in 32 bits and is a valid int.
    if (!IsSaneNumber(v) && !v.is_number_integer()) return false;
    double d = v.get<double>();
    // A double holds every 32-bit integer exactly, so neither the floor test nor the range test
    // loses anything.
    return std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX;
}

// The length test is what allows later code to read v[0] and v[1] directly, and to treat a third
// or fourth element as optional.
bool IsVec(const json& v, size_t minN, size_t maxN) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (const json& e : v)
        if (!IsSaneNumber(e)) return false;
    return true;
}

bool IsSaneString(const json& v) {
    // The limit counts bytes, not letters, so text outside ASCII reaches it sooner.
    return v.is_string() && v.get_ref<const std::string&>().size() <= kMaxDataStringBytes;
}

// A layer by number, or -1.
int LayerNumber(const json& e) {
    // The number is read as 64 bits before the range test. Read as an int, 4294967299 could be cut
    // down to 3 and pass for a real layer.
    if (!e.is_number_integer()) return -1;
    int64_t n = e.get<int64_t>();
    return n >= 0 && n <= 31 ? static_cast<int>(n) : -1;
}

// Judges the form only; whether the object or prefab exists is for the resolver to find out. Null
// means no reference, and an integer is an object id.
bool IsRefSyntax(const json& v) {
    if (v.is_null() || v.is_number_integer()) return true;
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    return s == "@" || s == "." || s.rfind("@/", 0) == 0 || s.rfind("#", 0) == 0 ||
           s.rfind("./", 0) == 0 || s.rfind("prefab:", 0) == 0;
}

// Serves as both check and conversion: CheckFieldValue calls it with a throwaway colour, so the
// two cannot disagree about what is valid.
bool ParseColor(const json& v, Color& out) {
    if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa" (also Tiled's "#aarrggbb" when 9 chars and flagged by Tiled)
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned long x = 0;
        try {
            // stoul throws if it finds no hex digit to start with; the catch turns that into a
            // plain refusal.
            x = std::stoul(s.substr(1), nullptr, 16);
        } catch (...) {
            return false;
        }
        // Six digits put red in the top byte: "#ff8000" gives red 255/255 = 1, green 128/255 =
        // about 0.5, blue 0, and alpha is set to 1.
        if (s.size() == 7) {
            out = {((x >> 16) & 255) / 255.f, ((x >> 8) & 255) / 255.f, (x & 255) / 255.f, 1};
        } else {
            // With eight digits red is still first and alpha is the lowest byte, so "#ff800080" is
            // the same orange at about half opacity.
            out = {((x >> 24) & 255) / 255.f, ((x >> 16) & 255) / 255.f, ((x >> 8) & 255) / 255.f,
                   (x & 255) / 255.f};
        }
        return true;
    }
    // List values are taken as they are, not scaled from 0-255 or clamped to 0-1. Alpha is 1 when
    // the fourth number is left out.
    if (!IsVec(v, 3, 4)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() > 3 ? v[3].get<float>() : 1.f};
    return true;
}

// Takes either a finished bit mask or a list of layers, each by name or number. After a refusal,
// out may already hold the bits of the entries before the bad one.
bool ParseLayerMask(const json& v, LayerMask& out) {
    if (v.is_number_integer()) {
        // Any 32-bit pattern, written signed or unsigned.
        int64_t n = v.get<int64_t>();
        // Both -1 and 4294967295 set all 32 bits: going through uint32_t gives them the same
        // pattern.
        if (n < INT32_MIN || n > UINT32_MAX) return false;
        out.value = static_cast<int>(static_cast<uint32_t>(n));
        return true;
    }
    if (!v.is_array()) return false;
    // An empty list is valid and leaves the mask with no layers.
    out.value = 0;
    for (const json& e : v) {
        int layer = e.is_string() ? layers::FromName(e.get<std::string>()) : LayerNumber(e);
        // One entry outside 0 to 31 refuses the whole mask; the shift below depends on this range.
        if (layer < 0 || layer > 31) return false;
        // Layers 0 and 3 give 1 | 8 = 9. A layer listed twice changes nothing.
        out.value |= 1 << layer;
    }
    return true;
}

// A missing z becomes 0, so [3, 4] is (3, 4, 0); the field's former z is not kept. Needs a value
// that has passed IsVec.
Vector3 ToVec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f};
}

json FromVec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}
json FromColor(Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// Writes the full path from the root, the form that a "#" reference is read from. No object
// becomes null.
json RefJson(const GameObject* go) {
    return go ? json("#" + ObjectPath(*go)) : json(nullptr);
}

}  // namespace

// BuildTree uses this to decide which fields wait until all objects exist. Events belong here
// because their bindings name target objects. A new kind that refers to objects must be added, or
// it would be set in the first pass, where there is no resolver.
bool IsReferenceKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
        case FieldKind::Template:
        case FieldKind::Event:
        case FieldKind::ObjectList:
        case FieldKind::TemplateList:
        case FieldKind::ComponentList:
            return true;
        default:
            return false;
    }
}

// Tests the shape and range that SetField relies on. Many kinds test the type before the range, so
// that the message can tell a wrong type from a number that is too large.
bool CheckFieldValue(const FieldInfo& f, const json& v, std::string* why) {
    switch (f.kind) {
        case FieldKind::Bool:
            return v.is_boolean() || Fail(why, "expected true or false");
        case FieldKind::Int:
            if (!v.is_number()) return Fail(why, "expected a whole number");
            return IsWhole32(v) || Fail(why, "expected a whole number within 32 bits");
        case FieldKind::Float:
            if (!v.is_number()) return Fail(why, "expected a number");
            return IsSaneNumber(v) || Fail(why, "number out of range");
        case FieldKind::String:
            if (!v.is_string()) return Fail(why, "expected a string");
            return IsSaneString(v) ||
                   Fail(why, "text longer than " + std::to_string(kMaxDataStringBytes) + " bytes");
        case FieldKind::Vector2:
            return IsVec(v, 2, 2) || Fail(why, "expected [x, y], numbers within 1e7");
        case FieldKind::Vector3:
            return IsVec(v, 2, 3) || Fail(why, "expected [x, y, z], numbers within 1e7");
        case FieldKind::Color: {
            Color c;
            return ParseColor(v, c) || Fail(why, "expected a colour ([r, g, b, a] or \"#rrggbb\")");
        }
        case FieldKind::LayerMask: {
            LayerMask m;
            return ParseLayerMask(v, m) ||
                   Fail(why, "expected a layer mask (number or list of layer names)");
        }
        case FieldKind::Enum: {
            if (v.is_string()) {
                // Names must match exactly, including case; otherwise the message lists all the
                // valid ones.
                for (const std::string& n : f.enumNames)
                    if (n == v.get<std::string>()) return true;
                std::string all;
                for (const std::string& n : f.enumNames) all += (all.empty() ? "" : ", ") + n;
                return Fail(why, "expected one of " + all);
            }
            // A number is an index into the names: with three names, 0 to 2 pass. The sign is
            // tested first, because a negative number read as unsigned would turn into a huge one.
            return (v.is_number_integer() && v.get<int64_t>() >= 0 &&
                    v.get<uint64_t>() < f.enumNames.size()) ||
                   Fail(why, "expected a name of the enum");
        }
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
        case FieldKind::Template:
            return IsRefSyntax(v) || Fail(why,
                                          "expected a reference (\"@/path\", \"#path\", "
                                          "\"prefab:name\" or an object id)");
        case FieldKind::Event: {
            if (!v.is_array()) return Fail(why, "expected a list of {target, method}");
            for (const json& b : v) {
                // A null target passes, since null is valid reference syntax; SetEvent then leaves
                // that binding out.
                if (!b.is_object() || !b.contains("target") || !b.contains("method") ||
                    !b["method"].is_string() || !IsRefSyntax(b["target"]))
                    return Fail(why,
                                "each binding needs a \"target\" reference and a \"method\" name");
                // Unknown keys are refused so that a misspelt "arg" or "component" is reported
                // instead of being silently ignored.
                for (auto& [k, _] : b.items())
                    if (k != "target" && k != "method" && k != "component" && k != "arg")
                        return Fail(why, "binding has unknown key '" + k + "'");
                if (b.contains("component") && !b["component"].is_string())
                    return Fail(why, "a binding's \"component\" is a type name");
                // Only numbers are judged here, integers by the 32-bit rule because SetEvent reads
                // them as int. Arguments of other types are left to SetEvent.
                if (b.contains("arg") && b["arg"].is_number() &&
                    !(b["arg"].is_number_integer() ? IsWhole32(b["arg"]) : IsSaneNumber(b["arg"])))
                    return Fail(why, "an event argument is out of range");
            }
            return true;
        }
        case FieldKind::FloatList:
        case FieldKind::IntList: {
            // Both kinds share the loop and differ in one test: 2.5 is fine in a float list but
            // refused in an int list, while 2.0 is fine in both.
            const bool whole = f.kind == FieldKind::IntList;
            if (!v.is_array()) return Fail(why, "expected a list of numbers");
            for (const json& e : v) {
                if (!e.is_number()) return Fail(why, "expected a list of numbers");
                if (!(whole ? IsWhole32(e) : IsSaneNumber(e)))
                    return Fail(why, "number out of range in the list");
            }
            return true;
        }
        case FieldKind::StringList: {
            if (!v.is_array()) return Fail(why, "expected a list of strings");
            for (const json& e : v)
                if (!IsSaneString(e)) return Fail(why, "expected a list of short strings");
            return true;
        }
        case FieldKind::Vector2List: {
            if (!v.is_array()) return Fail(why, "expected a list of [x, y]");
            for (const json& e : v)
                if (!IsVec(e, 2, 2)) return Fail(why, "expected a list of [x, y]");
            return true;
        }
        case FieldKind::ColorList: {
            if (!v.is_array()) return Fail(why, "expected a list of colours");
            Color c;
            for (const json& e : v)
                if (!ParseColor(e, c)) return Fail(why, "expected a list of colours");
            return true;
        }
        case FieldKind::ObjectList:
        case FieldKind::TemplateList:
        case FieldKind::ComponentList: {
            if (!v.is_array()) return Fail(why, "expected a list of references");
            for (const json& e : v)
                if (!IsRefSyntax(e)) return Fail(why, "expected a list of references");
            return true;
        }
        case FieldKind::Custom:
            return true;  // checked when set
    }
    return true;
}

namespace {

// The plain lists: numbers, strings, points and colours.
bool SetList(FieldKind kind, void* p, const json& v) {
    // The casts are right only if p points at the vector type that belongs to kind; SetField takes
    // both from the same FieldInfo. Each case replaces the old contents.
    switch (kind) {
        case FieldKind::FloatList: {
            auto& out = *static_cast<std::vector<float>*>(p);
            out.clear();
            for (const json& e : v) out.push_back(e.get<float>());
            return true;
        }
        case FieldKind::IntList: {
            auto& out = *static_cast<std::vector<int>*>(p);
            out.clear();
            // The check lets both 2 and 2.0 through, and reading them as double treats them alike.
            // The value is already known to fit, so the cast cannot overflow.
            for (const json& e : v) out.push_back(static_cast<int>(e.get<double>()));
            return true;
        }
        case FieldKind::StringList:
            *static_cast<std::vector<std::string>*>(p) = v.get<std::vector<std::string>>();
            return true;
        case FieldKind::Vector2List: {
            auto& out = *static_cast<std::vector<Vector2>*>(p);
            out.clear();
            for (const json& e : v) out.push_back({e[0].get<float>(), e[1].get<float>()});
            return true;
        }
        case FieldKind::ColorList: {
            auto& out = *static_cast<std::vector<Color>*>(p);
            out.clear();
            for (const json& e : v) {
                Color col;
                // The result can be ignored because CheckFieldValue has already parsed every
                // entry.
                ParseColor(e, col);
                out.push_back(col);
            }
            return true;
        }
        default:
            return false;
    }
}

// An event's bindings: a method by name on the target object's components.
template <class ObjectFn>
bool SetEvent(Event& ev, const json& v, const ObjectFn& object, std::string* why) {
    // Old bindings go first, so setting the field again replaces them instead of adding to them.
    ev.bindings.clear();
    for (const json& b : v) {
        GameObject* go;
        // False means the lookup failed and the reason is already in why. A null target succeeds
        // with a null go and is skipped, so the event can end up with fewer bindings than the list
        // has entries.
        if (!object(b["target"], go)) return false;
        if (!go) continue;
        std::string method = b["method"].get<std::string>();
        Component* target = nullptr;
        // The first component that has the method wins, in the object's component order. When two
        // components both have it, the binding's "component" key picks one by type name.
        for (const auto& comp : go->components()) {
            if (b.contains("component") && comp->typeName() != b["component"].get<std::string>())
                continue;
            if (comp->HasMethod(method)) {
                target = comp.get();
                break;
            }
        }
        if (!target) return Fail(why, "object '" + go->name() + "' has no method '" + method + "'");
        Event::Binding binding{target, method, false, {}};
        if (b.contains("arg")) {
            const json& a = b["arg"];
            binding.hasArgument = true;
            // The integer test must come before the general number test, which is also true for
            // integers. So 5 is passed as an int and 5.0 as a float.
            if (a.is_boolean())
                binding.argument = a.get<bool>();
            else if (a.is_number_integer())
                binding.argument = a.get<int>();
            else if (a.is_number())
                binding.argument = a.get<float>();
            else if (a.is_string())
                binding.argument = a.get<std::string>();
            else
                return Fail(why, "an event argument is a bool, number or string");
        }
        ev.bindings.push_back(std::move(binding));
    }
    return true;
}

// The kinds that point at live objects: objects, transforms, components, templates and lists.
template <class ObjectFn>
bool SetReference(Component& c, const FieldInfo& f, void* p, const json& v, const RefResolver* refs,
                  const ObjectFn& object, std::string* why) {
    // Object, transform and template kinds are written through p. Component kinds go through the
    // field's own callbacks instead, because the concrete component type is not known here.
    switch (f.kind) {
        case FieldKind::Object: {
            GameObject* go;
            if (!object(v, go)) return false;
            *static_cast<Ref<GameObject>*>(p) = go;
            return true;
        }
        case FieldKind::Transform: {
            GameObject* go;
            if (!object(v, go)) return false;
            *static_cast<Ref<Transform>*>(p) = go ? &go->transform() : nullptr;
            return true;
        }
        case FieldKind::Component: {
            GameObject* go;
            if (!object(v, go)) return false;
            // findOn looks for the field's component type on the object. A null reference clears
            // the field, but an object without such a component is an error.
            Component* target = go ? f.findOn(*go) : nullptr;
            if (go && !target) return Fail(why, "object '" + go->name() + "' has no " + f.refType);
            f.setRef(c, target);
            return true;
        }
        case FieldKind::ObjectList: {
            auto& out = *static_cast<std::vector<Ref<GameObject>>*>(p);
            out.clear();
            for (const json& e : v) {
                GameObject* go;
                if (!object(e, go)) return false;
                // A null entry stays in the list as an empty reference, so positions match the
                // data.
                out.push_back(go);
            }
            return true;
        }
        case FieldKind::ComponentList: {
            // Targets are gathered first and handed over in one go, so a bad entry leaves the
            // field's old list untouched.
            std::vector<Component*> targets;
            for (const json& e : v) {
                GameObject* go;
                if (!object(e, go)) return false;
                Component* t = go ? f.findOn(*go) : nullptr;
                if (go && !t) return Fail(why, "object '" + go->name() + "' has no " + f.refType);
                targets.push_back(t);
            }
            f.setRefList(c, std::move(targets));
            return true;
        }
        case FieldKind::Template:
        case FieldKind::TemplateList: {
            // Reads one template for both the single field and the list. Null gives an empty
            // template and succeeds; an empty result from the resolver is a failure, with the
            // reason expected in why.
            auto one = [&](const json& r, Template& out) {
                out = {};
                if (r.is_null()) return true;
                if (!refs || !refs->templ) return Fail(why, "templates cannot be set here");
                out = refs->templ(r, why);
                return static_cast<bool>(out);
            };
            if (f.kind == FieldKind::Template) return one(v, *static_cast<Template*>(p));
            auto& out = *static_cast<std::vector<Template>*>(p);
            out.clear();
            for (const json& e : v) {
                Template t;
                if (!one(e, t)) return false;
                out.push_back(std::move(t));
            }
            return true;
        }
        default:
            return Fail(why, "unsupported field");
    }
}

}  // namespace

// Checks the value, finds the field's storage and hands over by kind. refs may be null for plain
// kinds, which is how BuildTree calls it; a reference that is not null then fails with a message.
bool SetField(Component& c, const FieldInfo& f, const json& v, const RefResolver* refs,
              std::string* why) {
    if (!CheckFieldValue(f, v, why)) return false;
    // Component, component list and custom fields work through callbacks and do not use p. The
    // other kinds write through it, so their FieldInfo must supply address.
    void* p = f.address ? f.address(c) : nullptr;
    // Keeps "no reference" apart from "not found": null returns true with out empty, while a
    // lookup that finds nothing returns false.
    auto object = [&](const json& r, GameObject*& out) {
        out = nullptr;
        if (r.is_null()) return true;
        if (!refs || !refs->object) return Fail(why, "references cannot be set here");
        out = refs->object(r, why);
        return out != nullptr;
    };
    switch (f.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(p) = v.get<bool>();
            return true;
        case FieldKind::Int:
            *static_cast<int*>(p) = static_cast<int>(v.get<double>());
            return true;
        case FieldKind::Float:
            *static_cast<float*>(p) = v.get<float>();
            return true;
        case FieldKind::String:
            *static_cast<std::string*>(p) = v.get<std::string>();
            return true;
        case FieldKind::Vector2:
            *static_cast<Vector2*>(p) = {v[0].get<float>(), v[1].get<float>()};
            return true;
        case FieldKind::Vector3:
            *static_cast<Vector3*>(p) = ToVec3(v);
            return true;
        case FieldKind::Color:
            return ParseColor(v, *static_cast<Color*>(p));
        case FieldKind::LayerMask:
            return ParseLayerMask(v, *static_cast<LayerMask*>(p));
        case FieldKind::Enum: {
            // Stored as the position in enumNames: with names "Idle" and "Walk", "Walk" is stored
            // as 1. The storage is written as an int, so the enum behind the field must have that
            // size.
            int value = 0;
            if (v.is_string()) {
                for (size_t i = 0; i < f.enumNames.size(); ++i)
                    if (f.enumNames[i] == v.get<std::string>()) value = static_cast<int>(i);
            } else {
                value = v.get<int>();
            }
            *static_cast<int*>(p) = value;
            return true;
        }
        case FieldKind::FloatList:
        case FieldKind::IntList:
        case FieldKind::StringList:
        case FieldKind::Vector2List:
        case FieldKind::ColorList:
            return SetList(f.kind, p, v) || Fail(why, "unsupported field");
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
        case FieldKind::ObjectList:
        case FieldKind::ComponentList:
        case FieldKind::Template:
        case FieldKind::TemplateList:
            return SetReference(c, f, p, v, refs, object, why);
        case FieldKind::Event:
            return SetEvent(*static_cast<Event*>(p), v, object, why);
        case FieldKind::Custom:
            // Custom readers are small and trusted, but the data is not.
            try {
                // The general check accepts any value for custom fields, so a wrong type shows up
                // here. Only the JSON library's exceptions become a message; others pass through
                // to the caller.
                return f.fromJson(c, v, why);
            } catch (const json::exception& e) {
                return Fail(why, std::string("bad value (") + e.what() + ")");
            }
    }
    return Fail(why, "unsupported field");
}

// Reads the current value in a fixed form, whatever form the data used: a colour given as
// "#rrggbb" comes back as four numbers, and a layer mask given as [0, 3] comes back as 9.
json GetField(Component& c, const FieldInfo& f) {
    void* p = f.address ? f.address(c) : nullptr;
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(p);
        case FieldKind::Int:
            return *static_cast<int*>(p);
        case FieldKind::Float:
            return *static_cast<float*>(p);
        case FieldKind::String:
            return *static_cast<std::string*>(p);
        case FieldKind::Vector2: {
            Vector2 v = *static_cast<Vector2*>(p);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vector3:
            return FromVec(*static_cast<Vector3*>(p));
        case FieldKind::Color:
            return FromColor(*static_cast<Color*>(p));
        case FieldKind::LayerMask:
            return static_cast<LayerMask*>(p)->value;
        case FieldKind::Enum: {
            int i = *static_cast<int*>(p);
            // A value without a name is written as its number instead of failing: with two names,
            // 1 gives the second name and 5 gives 5.
            return i >= 0 && static_cast<size_t>(i) < f.enumNames.size() ? json(f.enumNames[i])
                                                                         : json(i);
        }
        case FieldKind::FloatList:
            return *static_cast<std::vector<float>*>(p);
        case FieldKind::IntList:
            return *static_cast<std::vector<int>*>(p);
        case FieldKind::StringList:
            return *static_cast<std::vector<std::string>*>(p);
        case FieldKind::Vector2List: {
            json a = json::array();
            for (Vector2 v : *static_cast<std::vector<Vector2>*>(p))
                a.push_back(json::array({v.x, v.y}));
            return a;
        }
        case FieldKind::ColorList: {
            json a = json::array();
            for (Color col : *static_cast<std::vector<Color>*>(p)) a.push_back(FromColor(col));
            return a;
        }
        case FieldKind::Object:
            return RefJson(static_cast<Ref<GameObject>*>(p)->get());
        case FieldKind::Transform: {
            Transform* t = static_cast<Ref<Transform>*>(p)->get();
            return RefJson(t ? &t->gameObject() : nullptr);
        }
        case FieldKind::Component: {
            // The component is written as the path of the object that holds it. Its type is not
            // needed, since findOn looks for the field's type when the path is read.
            Component* t = f.getRef(c);
            return RefJson(t ? &t->gameObject() : nullptr);
        }
        case FieldKind::ObjectList: {
            // Empty references are written as null, so the entries keep their positions.
            json a = json::array();
            for (auto& r : *static_cast<std::vector<Ref<GameObject>>*>(p))
                a.push_back(RefJson(r.get()));
            return a;
        }
        case FieldKind::ComponentList: {
            json a = json::array();
            for (Component* t : f.getRefList(c))
                a.push_back(RefJson(t ? &t->gameObject() : nullptr));
            return a;
        }
        case FieldKind::Template: {
            auto* t = static_cast<Template*>(p);
            return *t ? json("prefab:" + t->name()) : json(nullptr);
        }
        case FieldKind::TemplateList: {
            json a = json::array();
            for (auto& t : *static_cast<std::vector<Template>*>(p))
                a.push_back(t ? json("prefab:" + t.name()) : json(nullptr));
            return a;
        }
        case FieldKind::Event: {
            json a = json::array();
            for (auto& b : static_cast<Event*>(p)->bindings) {
                Component* t = b.target.get();
                a.push_back(
                    {{"target", RefJson(t ? &t->gameObject() : nullptr)}, {"method", b.method}});
            }
            return a;
        }
        case FieldKind::Custom: {
            json out;
            f.toJson(c, out);
            return out;
        }
    }
    // Reached only by a kind that has no case above.
    return nullptr;
}

// Climbs to the root and puts each parent's name in front: "Arm" under "Body" under "Player" gives
// "Player/Body/Arm". There is no leading slash, because FindInScene takes the text before the
// first slash as the root's name. Siblings with the same name share a path.
std::string ObjectPath(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Gives one JSON object with the field names as keys. The component must be of the given type,
// because the fields' accessors are applied to it directly.
json ComponentFields(Component& c, const ComponentType& type) {
    json out = json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = GetField(c, f);
    return out;
}

}  // namespace jb
