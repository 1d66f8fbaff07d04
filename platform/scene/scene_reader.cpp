/*
 * Turns parsed JSON into trees of ObjectDesc, and stops at the first mistake with a message that
 * names the file and the object. ReadJsonScene and ReadPrefab check the version and then go down
 * through ReadObject, which reads components and children, copies in prefabs and applies overrides
 * last. The readers share file_ for messages and objects_ as a running total, so the object cap
 * covers everything one reader expands. CheckReferences is a separate pass over a finished
 * SceneDesc, because a reference may name an object that is read later than the one holding it.
 */
#include "platform/scene/scene_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "platform/scene/asset_content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/layers.h"
#include "platform/services/safe_file.h"

namespace jb {
namespace {
using json = nlohmann::json;

constexpr size_t kMaxDataFileBytes = 64u << 20;

// Copying an ObjectDesc copies only the shared pointers to its children, so the loop swaps each
// for a copy of its own. Without it, an override on one instance's child would also change the
// source prefab and its other instances.
std::shared_ptr<ObjectDesc> DeepCopy(const ObjectDesc& d) {
    auto c = std::make_shared<ObjectDesc>(d);
    for (auto& ch : c->children) ch = DeepCopy(*ch);
    return c;
}

// Objects and levels in a tree, counting stops once past `limit` so a huge tree costs nothing.
void MeasureTree(const ObjectDesc& d, long long limit, long long& count, int& depth,
                 int level = 1) {
    // The caller starts count and depth at 0. On a tree over the limit, count ends at limit + 1,
    // enough to fail the cap, and depth covers only the part visited.
    if (++count > limit) return;
    depth = std::max(depth, level);
    for (const auto& ch : d.children) {
        MeasureTree(*ch, limit, count, depth, level + 1);
        if (count > limit) return;
    }
}

// Walks down one name at a time, taking the first child that matches and never backtracking to a
// later twin. Empty parts are skipped, so "" gives the root itself and "Arm//Hand" is the same as
// "Arm/Hand". Returns null as soon as a name is not found.
ObjectDesc* FindChild(ObjectDesc& root, const std::string& path) {
    ObjectDesc* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        ObjectDesc* next = nullptr;
        for (auto& ch : cur->children)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// The type test must come first, since get<double> throws on a value that is not a number. The
// range is checked as a double, before callers narrow the value to float.
bool SaneNumber(const json& e) {
    return e.is_number() && std::isfinite(e.get<double>()) &&
           std::fabs(e.get<double>()) <= kMaxDataNumber;
}

// Writes `out` only once all parts have passed, so a failure leaves the old vector. With
// allowNumberAsZ, 90 becomes {0, 0, 90}; a list of two gets z = 0, which the scale reader has to
// correct.
bool ReadVec(const json& v, Vector3& out, bool allowNumberAsZ = false) {
    if (allowNumberAsZ && v.is_number()) {
        if (!SaneNumber(v)) return false;
        out = {0, 0, v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const json& e : v)
        if (!SaneNumber(e)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f};
    return true;
}

// JSON nested deeper than this is no scene of ours, and parsing it would only use up the stack.
constexpr int kMaxJsonNesting = 256;

}  // namespace

// Takes a layer name or a whole number from 0 to 31, and leaves `out` alone on failure. The range
// is tested as 64 bits before narrowing, as 4294967296 could otherwise turn into layer 0.
bool SceneReader::ReadLayer(const json& v, int& out) {
    int layer = -1;
    if (v.is_string())
        layer = layers::FromName(v.get<std::string>());
    else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31)
        layer = v.get<int>();
    if (layer < 0 || layer > 31) return false;
    out = layer;
    return true;
}

// Plain objects add 1 and a prefab instance adds its whole tree. Exactly 50000 passes; with 49990
// counted, a prefab of 20 makes 50010 and fails. The total stays raised after a failure.
bool SceneReader::CountObjects(long long n, const std::string& path, std::string* error) {
    objects_ += n;
    if (objects_ <= kMaxObjects) return true;
    return Fail(error, path,
                "more than " + std::to_string(kMaxObjects) + " objects (prefabs included)");
}

namespace {
template <typename It>
bool ParseLimited(It begin, It end, json& out, std::string* why) {
    // A callback that returns false only drops values from the result and raises no error, so this
    // flag has to carry the reason out. Once set, it also makes the callback drop everything that
    // follows.
    bool tooDeep = false;
    json::parser_callback_t limit = [&](int depth, json::parse_event_t, json&) {
        if (depth > kMaxJsonNesting) tooDeep = true;
        return !tooDeep;
    };
    try {
        // If parsing throws, the assignment never happens and `out` keeps its earlier value.
        out = json::parse(begin, end, limit);
    } catch (const json::exception& e) {  // a number like 1e3000 is out_of_range, not parse_error
        if (why) *why = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    // By now `out` holds a document with pieces dropped, so it is reset to null rather than left
    // looking like a complete one.
    if (tooDeep) {
        out = nullptr;
        if (why) *why = "nested more than " + std::to_string(kMaxJsonNesting) + " deep";
        return false;
    }
    return true;
}
}  // namespace

bool ParseJsonText(const std::string& text, json& out, std::string* why) {
    return ParseLimited(text.begin(), text.end(), out, why);
}

std::string ShownValue(const json& v) {
    std::string s = v.dump();
    // The result is at most 60 characters: a dump of 61 is cut to 57 plus the three dots.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

bool ReadJsonFile(const std::string& path, json& out, std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(path, &why, kMaxDataFileBytes);
    if (!bytes) {
        if (error) *error = path + ": cannot open the file (" + why + ")";
        return false;
    }
    if (!ParseLimited(bytes->begin(), bytes->end(), out, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

// The result is always false, so a bool reader can return the call directly, while pointer readers
// follow it with nullptr. For file a.json and path Door/Knob the message begins "a.json: object
// 'Door/Knob': "; an empty path leaves the object part out.
bool SceneReader::Fail(std::string* error, const std::string& path, const std::string& what) {
    if (error) *error = file_ + (path.empty() ? "" : ": object '" + path + "'") + ": " + what;
    return false;
}

// Appends to d.components, so on a prefab instance the new components come after the copied ones.
// A failure may leave some already added; ReadObject then drops the whole object.
bool SceneReader::ReadComponents(ObjectDesc& d, const json& list, const std::string& path,
                                 std::string* error) {
    if (!list.is_array()) return Fail(error, path, "\"components\" must be a list");
    for (const json& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            return Fail(error, path, "a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        const ComponentType* t = content_.registry().Find(type);
        if (!t) return Fail(error, path, "unknown component '" + type + "'");
        ComponentDesc c;
        c.type = t;
        // Keys and field names that are not known are errors, so a misspelt one stops the load
        // instead of quietly leaving a default in place.
        for (auto& [k, v] : cj.items()) {
            if (k == "type") continue;
            if (k == "enabled") {
                if (!v.is_boolean())
                    return Fail(error, path,
                                "component '" + type + "': \"enabled\" must be true or false");
                c.enabled = v.get<bool>();
            } else if (k == "fields") {
                if (!v.is_object())
                    return Fail(error, path,
                                "component '" + type + "': \"fields\" must be an object");
                for (auto& [fname, fval] : v.items()) {
                    const FieldInfo* f = t->FindField(fname);
                    if (!f)
                        return Fail(error, path,
                                    "field '" + type + "." + fname + "': no such field");
                    // Works on a copy because ResolveTextValue may replace a {"key": ...} object
                    // with its words. It has to run before CheckFieldValue, which is then given
                    // the final string and not the object.
                    json value = fval;
                    if (!ResolveTextValue(*f, value, path, type + "." + fname, error)) return false;
                    std::string why;
                    if (!CheckFieldValue(*f, value, &why))
                        return Fail(error, path, "field '" + type + "." + fname + "': " + why);
                    c.fields[fname] = value;
                }
            } else {
                return Fail(error, path, "component '" + type + "': unknown key '" + k + "'");
            }
        }
        // Waits until all fields are stored, since the words depend on both "key" and "languages".
        if (!ResolveText(c, path, error)) return false;
        d.components.push_back(std::move(c));
    }
    return true;
}

// Looks the key up in the catalog and writes the words in the chosen languages to `out`. Failing
// to load the catalog, or a key it lacks, is an error here, unlike TextCatalog::Show, which falls
// back to the key.
bool SceneReader::ShowKey(const json& key, const json& languages, const std::string& path,
                          const std::string& field, std::string* out, std::string* error) {
    if (!key.is_string())
        return Fail(error, path, "field '" + field + "': the key must be a string");
    std::string why;
    const TextCatalog* texts = content_.LoadTexts(&why);
    if (!texts) return Fail(error, path, "field '" + field + "': " + why);
    const std::string& name = key.get_ref<const std::string&>();
    const TextPair* text = texts->Find(name);
    if (!text)
        return Fail(error, path, "field '" + field + "': no text \"" + name + "\" in texts.json");
    // The position in this list is cast to TextLanguages below, so the order must match the enum:
    // "Spanish" is found at 1 and becomes the value 1.
    static const char* const kNames[] = {"English", "Spanish", "Both", "Lines"};
    TextLanguages shown = TextLanguages::Both;
    // A null, whether passed for an absent setting or written in the data, keeps Both. Other
    // values that are not one of the four names, numbers included, leave `found` at -1 and fail.
    if (!languages.is_null()) {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (languages == kNames[i]) found = i;
        if (found < 0)
            return Fail(error, path,
                        "field '" + field + "': languages " + ShownValue(languages) +
                            " is not English, Spanish, Both or Lines");
        shown = static_cast<TextLanguages>(found);
    }
    *out = ShowText(*text, shown);
    return true;
}

// Overwrites "text" whenever a key is present, so in a component that gives both, the key wins.
// "key" stays in the fields, which lets a later override of "languages" work out the words again.
bool SceneReader::ResolveText(ComponentDesc& c, const std::string& path, std::string* error) {
    if (c.type->name != "Text" || !c.fields.contains("key")) return true;
    std::string text;
    json languages = c.fields.contains("languages") ? c.fields["languages"] : json();
    if (!ShowKey(c.fields["key"], languages, path, "Text.key", &text, error)) return false;
    c.fields["text"] = text;
    return true;
}

// Returns true without touching the value when there is nothing to resolve. An object without
// "key" also passes through here and is left for CheckFieldValue to judge.
bool SceneReader::ResolveTextValue(const FieldInfo& f, json& value, const std::string& path,
                                   const std::string& field, std::string* error) {
    // Any text field may name its words: {"key": "gift.ready", "languages": "Both"}.
    if (f.kind != FieldKind::String || !value.is_object() || !value.contains("key")) return true;
    for (auto& [k, unused] : value.items())
        if (k != "key" && k != "languages")
            return Fail(error, path, "field '" + field + "': unknown key '" + k + "'");
    // ShowKey is given references into `value`, so the words go to a local string first and
    // replace `value` only after the call.
    std::string text;
    if (!ShowKey(value["key"], value.contains("languages") ? value["languages"] : json(), path,
                 field, &text, error))
        return false;
    value = text;
    return true;
}

// For "Arm/Hand:Text.key" the child path is "Arm/Hand", the type "Text" and the field "key".
// Without a colon the path is empty and FindChild returns the root. Only the first component of
// that type on the target is changed, so a prefab's own component comes before one the instance
// added.
bool SceneReader::ApplyOverride(ObjectDesc& root, const std::string& key, const json& value,
                                const std::string& path, std::string* error) {
    // "[Child/Path:]Component.field"
    std::string childPath, rest = key;
    if (auto colon = key.find(':'); colon != std::string::npos) {
        childPath = key.substr(0, colon);
        rest = key.substr(colon + 1);
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos)
        return Fail(error, path, "override '" + key + "': expected Component.field");
    std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
    ObjectDesc* target = FindChild(root, childPath);
    if (!target) return Fail(error, path, "override '" + key + "': no child '" + childPath + "'");
    for (ComponentDesc& c : target->components) {
        if (c.type->name != type) continue;
        const FieldInfo* f = c.type->FindField(field);
        if (!f) return Fail(error, path, "field '" + type + "." + field + "': no such field");
        json v = value;
        if (!ResolveTextValue(*f, v, path, type + "." + field, error)) return false;
        std::string why;
        if (!CheckFieldValue(*f, v, &why))
            return Fail(error, path, "field '" + type + "." + field + "': " + why);
        // Stored only after the value has been resolved and checked, so a rejected override leaves
        // the field as it was.
        c.fields[field] = v;
        if (type == "Text" && field == "text") c.fields.erase("key");  // the scene's own words win
        // Runs again for each override, so a new "key" or "languages" on a Text also renews its
        // "text". After the erase above it finds no key and leaves the scene's words alone.
        return ResolveText(c, path, error);
    }
    return Fail(error, path, "override '" + key + "': no component '" + type + "'");
}

// ReadObject calls this only when "prefab" is present, which the const lookup below relies on. The
// caps are checked on the loaded prefab before DeepCopy, so one that is too large is never copied.
std::shared_ptr<ObjectDesc> SceneReader::ReadPrefabInstance(const json& j, const std::string& name,
                                                            const std::string& parentPath,
                                                            std::string* error) {
    if (!j["prefab"].is_string()) {
        Fail(error, parentPath, "\"prefab\" must be a name");
        return nullptr;
    }
    std::string why;
    // An instance without a name is shown in messages under its prefab's name.
    const std::string shown = name.empty() ? j["prefab"].get<std::string>() : name;
    const std::string here = parentPath.empty() ? shown : parentPath + "/" + shown;
    auto p = content_.LoadPrefab(j["prefab"].get<std::string>(), &why);
    if (!p) {
        Fail(error, here, why);
        return nullptr;
    }
    long long count = 0;
    int depth = 0;
    MeasureTree(*p, kMaxObjects, count, depth);
    if (!CountObjects(count, here, error)) return nullptr;
    // Levels above the instance are the slashes in the parent path plus one: under "A/B" that is
    // 2, so a prefab 3 levels deep reaches level 5.
    const long long parentDepth =
        parentPath.empty() ? 0 : std::count(parentPath.begin(), parentPath.end(), '/') + 1;
    if (parentDepth + depth > kMaxDepth) {
        Fail(error, here, "objects nested too deeply");
        return nullptr;
    }
    return DeepCopy(*p);
}

// Builds one object and, by recursion, its children; null means failure and the half-built tree is
// dropped. An instance starts from the prefab's copy, so keys in the JSON replace only what they
// name, while components and children are added to those already there.
std::shared_ptr<ObjectDesc> SceneReader::ReadObject(const json& j, const std::string& parentPath,
                                                    std::string* error) {
    if (!j.is_object()) {
        Fail(error, parentPath, "an object must be a JSON object");
        return nullptr;
    }
    if (j.contains("name") &&
        !(j["name"].is_string() && j["name"].get_ref<const std::string&>().size() <= 256)) {
        Fail(error, parentPath, "\"name\" must be a short string");
        return nullptr;
    }
    // The name is read ahead of the other keys because the path built from it goes into their
    // messages and down to the children.
    std::string name = j.contains("name") ? j["name"].get<std::string>() : "";
    std::shared_ptr<ObjectDesc> d;
    if (j.contains("prefab")) {
        d = ReadPrefabInstance(j, name, parentPath, error);
        if (!d) return nullptr;
    } else {
        if (!CountObjects(1, parentPath.empty() ? name : parentPath + "/" + name, error))
            return nullptr;
        d = std::make_shared<ObjectDesc>();
    }
    // For an instance this changes only the root; the copied children keep the file they were read
    // from.
    d->file = file_;
    // The name given here wins, then the prefab's own name, and "Object" is the last resort, so
    // the name is never empty.
    if (!name.empty()) d->name = name;
    if (d->name.empty()) d->name = "Object";
    std::string path = parentPath.empty() ? d->name : parentPath + "/" + d->name;
    // Tested before any children are read, which is what bounds the recursion.
    if (std::count(path.begin(), path.end(), '/') > kMaxDepth) {
        Fail(error, path, "objects nested too deeply");
        return nullptr;
    }
    json overrides;
    for (auto& [k, v] : j.items()) {
        if (k == "name" || k == "prefab") continue;
        if (k == "tag") {
            // The comma drops Fail's false and returns null, the failure value of this function.
            if (!v.is_string()) return Fail(error, path, "\"tag\" must be a string"), nullptr;
            d->tag = v.get<std::string>();
        } else if (k == "layer") {
            if (!ReadLayer(v, d->layer))
                return Fail(error, path, "unknown layer " + ShownValue(v)), nullptr;
        } else if (k == "active") {
            if (!v.is_boolean())
                return Fail(error, path, "\"active\" must be true or false"), nullptr;
            d->active = v.get<bool>();
        } else if (k == "position") {
            if (!ReadVec(v, d->position))
                return Fail(error, path, "\"position\" must be [x, y] or [x, y, z]"), nullptr;
        } else if (k == "rotation") {
            if (!ReadVec(v, d->euler, true))
                return Fail(error, path, "\"rotation\" must be degrees about z or [x, y, z]"),
                       nullptr;
        } else if (k == "scale") {
            if (!ReadVec(v, d->scale))
                return Fail(error, path, "\"scale\" must be [x, y] or [x, y, z]"), nullptr;
            // ReadVec fills a missing z with 0, which would flatten the object, so [2, 2] becomes
            // {2, 2, 1}.
            if (!v.is_array() || v.size() < 3) d->scale.z = 1;
        } else if (k == "components") {
            if (!ReadComponents(*d, v, path, error)) return nullptr;
        } else if (k == "children") {
            if (!v.is_array()) return Fail(error, path, "\"children\" must be a list"), nullptr;
            for (const json& cj : v) {
                auto ch = ReadObject(cj, path, error);
                if (!ch) return nullptr;
                d->children.push_back(std::move(ch));
            }
        } else if (k == "overrides") {
            if (!v.is_object())
                return Fail(error, path, "\"overrides\" must be an object"), nullptr;
            // Held back until the loop is done, so that overrides find all components and children
            // whatever the order of the keys.
            overrides = v;
        } else if (k == "version") {
            // checked by the caller for whole files
        } else {
            Fail(error, path, "unknown key '" + k + "'");
            return nullptr;
        }
    }
    // With no overrides this is a null value, over which items() yields nothing.
    for (auto& [k, v] : overrides.items())
        if (!ApplyOverride(*d, k, v, path, error)) return nullptr;
    return d;
}

// Passing also proves that the document is an object, which ReadJsonScene needs before it walks
// the keys.
bool SceneReader::CheckVersion(const json& doc, std::string* error) {
    if (doc.is_object() && doc.contains("version") && doc["version"] == AssetContent::kDataVersion)
        return true;
    return Fail(error, "",
                "missing or unsupported \"version\" (expected " +
                    std::to_string(AssetContent::kDataVersion) + ")");
}

std::shared_ptr<ObjectDesc> SceneReader::ReadPrefab(const json& doc, std::string* error) {
    if (!CheckVersion(doc, error)) return nullptr;
    auto d = ReadObject(doc, "", error);
    // DeepCopy keeps this flag, so each copy placed in a scene remains the starting point for the
    // "@" references inside it.
    if (d) d->prefabRoot = true;
    return d;
}

// A document with only "version" gives a scene with no roots, not an error. One bad object fails
// the whole scene.
std::shared_ptr<SceneDesc> SceneReader::ReadJsonScene(const json& doc, std::string* error) {
    if (!CheckVersion(doc, error)) return nullptr;
    auto scene = std::make_shared<SceneDesc>();
    scene->file = file_;
    for (auto& [k, v] : doc.items()) {
        if (k == "version") continue;
        if (k != "objects") {
            Fail(error, "", "unknown key '" + k + "'");
            return nullptr;
        }
        if (!v.is_array()) {
            Fail(error, "", "\"objects\" must be a list");
            return nullptr;
        }
        for (const json& oj : v) {
            auto d = ReadObject(oj, "", error);
            if (!d) return nullptr;
            scene->roots.push_back(std::move(d));
        }
    }
    return scene;
}

bool SceneReader::CheckReferences(const SceneDesc& scene, std::string* error) {
    // Only roots with a non-zero tiledId can be named by number. If two share an id the later one
    // replaces the earlier, which does not matter here as only presence is tested.
    std::map<int, const ObjectDesc*> ids;
    for (const auto& r : scene.roots)
        if (r->tiledId) ids[r->tiledId] = r.get();
    // FindChild takes a non-const tree because ApplyOverride writes to what it finds; the search
    // itself changes nothing, so the cast is used only for reading.
    auto findPath = [](const ObjectDesc* from, const std::string& path) -> const ObjectDesc* {
        return FindChild(const_cast<ObjectDesc&>(*from), path);
    };
    // "#Door/Knob" looks for a root named Door and then for Knob below it. If several roots are
    // named Door, each is tried until one has the rest of the path.
    auto sceneFind = [&](const std::string& path) -> const ObjectDesc* {
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (const auto& r : scene.roots)
            if (r->name == first) {
                if (slash == std::string::npos) return r.get();
                if (auto* d = findPath(r.get(), path.substr(slash + 1))) return d;
            }
        return nullptr;
    };
    // A std::function because the lambda has to call itself by name for the children.
    std::function<bool(const ObjectDesc&, const ObjectDesc*, const std::string&)> walk =
        [&](const ObjectDesc& d, const ObjectDesc* scope, const std::string& path) {
            // The scope is the nearest prefab root at or above this object, or the scene root when
            // there is none. A prefab nested in another therefore starts a scope of its own.
            const ObjectDesc* myScope = d.prefabRoot || !scope ? &d : scope;
            auto check = [&](const json& r, const std::string& field) {
                if (r.is_null()) return true;
                std::string what;
                bool ok = true;
                if (r.is_number_integer()) {
                    ok = ids.count(r.get<int>()) > 0;
                    what = "object id " + r.dump();
                } else {
                    std::string s = r.get<std::string>();
                    what = "'" + s + "'";
                    // These two name the scope and the object itself, which always exist. Of the
                    // longer forms, "@/Arm" is searched from the scope and "./Arm" from this
                    // object.
                    if (s == "@" || s == ".")
                        ok = true;
                    else if (s.rfind("@/", 0) == 0)
                        ok = findPath(myScope, s.substr(2)) != nullptr;
                    else if (s.rfind("./", 0) == 0)
                        ok = findPath(&d, s.substr(2)) != nullptr;
                    else if (s.rfind("#", 0) == 0)
                        ok = sceneFind(s.substr(1)) != nullptr;
                    else if (s.rfind("prefab:", 0) == 0) {
                        // The loader's own reason is reported here, since it says more than "no
                        // object" would.
                        std::string why;
                        ok = content_.LoadPrefab(s.substr(7), &why) != nullptr;
                        if (!ok) return Fail(error, path, "field '" + field + "': " + why);
                    }
                }
                return ok || Fail(error, path, "field '" + field + "': no object " + what);
            };
            for (const ComponentDesc& c : d.components) {
                for (auto& [fname, v] : c.fields.items()) {
                    const FieldInfo* f = c.type->FindField(fname);
                    if (!f || !IsReferenceKind(f->kind)) continue;
                    std::string full = c.type->name + "." + fname;
                    // An event holds a list of bindings and its references sit in their "target"
                    // entries. Other reference fields hold either a list or a single value,
                    // handled below.
                    if (f->kind == FieldKind::Event) {
                        for (const json& b : v)
                            if (!check(b["target"], full)) return false;
                    } else if (v.is_array()) {
                        for (const json& e : v)
                            if (!check(e, full)) return false;
                    } else if (!check(v, full)) {
                        return false;
                    }
                }
            }
            for (const auto& ch : d.children)
                if (!walk(*ch, myScope, path + "/" + ch->name)) return false;
            return true;
        };
    for (const auto& r : scene.roots)
        if (!walk(*r, nullptr, r->name)) return false;
    return true;
}

}  // namespace jb
