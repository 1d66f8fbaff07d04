#include "platform/scene/scene_reader.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/scene/asset_content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/layers.h"

namespace jb {
namespace {
using json = nlohmann::json;

constexpr size_t kMaxDataFileBytes = 64u << 20;
constexpr int kMaxDepth = 64;

std::shared_ptr<ObjectDesc> DeepCopy(const ObjectDesc& d) {
    auto c = std::make_shared<ObjectDesc>(d);
    for (auto& ch : c->children) ch = DeepCopy(*ch);
    return c;
}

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

bool ReadVec(const json& v, Vector3& out, bool allowNumberAsZ = false) {
    if (allowNumberAsZ && v.is_number()) {
        out = {0, 0, v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f};
    return true;
}

// A layer by name or number.
bool ReadLayer(const json& v, int& out) {
    int layer = v.is_string()           ? layers::FromName(v.get<std::string>())
                : v.is_number_integer() ? v.get<int>()
                                        : -1;
    if (layer < 0 || layer > 31) return false;
    out = layer;
    return true;
}

}  // namespace

bool ReadJsonFile(const std::string& path, json& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > kMaxDataFileBytes) {
        if (error) *error = path + ": file too large";
        return false;
    }
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        if (error) *error = path + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

bool SceneReader::Fail(std::string* error, const std::string& path, const std::string& what) {
    if (error) *error = file_ + (path.empty() ? "" : ": object '" + path + "'") + ": " + what;
    return false;
}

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
                    std::string why;
                    if (!CheckFieldValue(*f, fval, &why))
                        return Fail(error, path, "field '" + type + "." + fname + "': " + why);
                    c.fields[fname] = fval;
                }
            } else {
                return Fail(error, path, "component '" + type + "': unknown key '" + k + "'");
            }
        }
        d.components.push_back(std::move(c));
    }
    return true;
}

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
        std::string why;
        if (!CheckFieldValue(*f, value, &why))
            return Fail(error, path, "field '" + type + "." + field + "': " + why);
        c.fields[field] = value;
        return true;
    }
    return Fail(error, path, "override '" + key + "': no component '" + type + "'");
}

std::shared_ptr<ObjectDesc> SceneReader::ReadObject(const json& j, const std::string& parentPath,
                                                    std::string* error) {
    if (!j.is_object()) {
        Fail(error, parentPath, "an object must be a JSON object");
        return nullptr;
    }
    std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    std::shared_ptr<ObjectDesc> d;
    if (j.contains("prefab")) {
        if (!j["prefab"].is_string()) {
            Fail(error, parentPath, "\"prefab\" must be a name");
            return nullptr;
        }
        std::string why;
        auto p = content_.LoadPrefab(j["prefab"].get<std::string>(), &why);
        if (!p) {
            Fail(error, parentPath.empty() ? name : parentPath + "/" + name, why);
            return nullptr;
        }
        d = DeepCopy(*p);
    } else {
        d = std::make_shared<ObjectDesc>();
    }
    d->file = file_;
    if (!name.empty()) d->name = name;
    if (d->name.empty()) d->name = "Object";
    std::string path = parentPath.empty() ? d->name : parentPath + "/" + d->name;
    if (std::count(path.begin(), path.end(), '/') > kMaxDepth) {
        Fail(error, path, "objects nested too deeply");
        return nullptr;
    }
    json overrides;
    for (auto& [k, v] : j.items()) {
        if (k == "name" || k == "prefab") continue;
        if (k == "tag") {
            if (!v.is_string()) return Fail(error, path, "\"tag\" must be a string"), nullptr;
            d->tag = v.get<std::string>();
        } else if (k == "layer") {
            if (!ReadLayer(v, d->layer))
                return Fail(error, path, "unknown layer " + v.dump()), nullptr;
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
            overrides = v;
        } else if (k == "version") {
            // checked by the caller for whole files
        } else {
            Fail(error, path, "unknown key '" + k + "'");
            return nullptr;
        }
    }
    for (auto& [k, v] : overrides.items())
        if (!ApplyOverride(*d, k, v, path, error)) return nullptr;
    return d;
}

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
    if (d) d->prefabRoot = true;
    return d;
}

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

namespace {

// Tiled properties: [{"name", "type", "value"}].
json TiledValue(const json& p) {
    std::string type = p.value("type", "string");
    const json& v = p.contains("value") ? p["value"] : json();
    if (type == "color" && v.is_string()) {
        // Tiled writes #AARRGGBB; the data files use #RRGGBBAA.
        std::string s = v.get<std::string>();
        if (s.size() == 9) return "#" + s.substr(3) + s.substr(1, 2);
        return s;
    }
    if (type == "object") return v.is_number_integer() && v.get<int>() != 0 ? v : json(nullptr);
    if (type == "string" && v.is_string()) {
        std::string s = v.get<std::string>();
        // Lists and event bindings are written as JSON text in a string property.
        if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
            try {
                return json::parse(s);
            } catch (...) {
            }
        }
    }
    return v;
}

}  // namespace

std::shared_ptr<SceneDesc> SceneReader::ReadTiledMap(const json& doc, std::string* error) {
    if (!doc.is_object() || doc.value("type", "") != "map") {
        Fail(error, "", "not a Tiled map");
        return nullptr;
    }
    if (doc.value("orientation", "") != "orthogonal" || !doc.contains("width") ||
        !doc.contains("height") || !doc["width"].is_number_integer() ||
        !doc["height"].is_number_integer()) {
        Fail(error, "", "only orthogonal Tiled maps with a width and height are supported");
        return nullptr;
    }
    int version = 0;
    for (const json& p : doc.value("properties", json::array()))
        if (p.value("name", "") == "version") version = p.value("value", 0);
    if (version != AssetContent::kDataVersion) {
        Fail(error, "",
             "missing or unsupported map property \"version\" (expected " +
                 std::to_string(AssetContent::kDataVersion) + ")");
        return nullptr;
    }
    const int mapW = doc["width"].get<int>(), mapH = doc["height"].get<int>();
    const float tw = doc.value("tilewidth", 16.f), th = doc.value("tileheight", 16.f);
    if (mapW <= 0 || mapH <= 0 || mapW > 4096 || mapH > 4096 || tw <= 0 || th <= 0) {
        Fail(error, "", "map size out of range");
        return nullptr;
    }
    const float ppu = AssetContent::kPixelsPerUnit;
    const float mapTop = mapH * th / ppu;
    auto scene = std::make_shared<SceneDesc>();
    scene->file = file_;

    std::string tileset;
    if (doc.contains("tilesets") && doc["tilesets"].is_array() && !doc["tilesets"].empty()) {
        const json& ts = doc["tilesets"][0];
        tileset = ts.value("name", "");
        if (tileset.empty() && ts.contains("source"))
            tileset = std::filesystem::path(ts.value("source", "")).stem().string();
    }

    const ComponentType* tileType = content_.registry().Find("TileLayer");
    const ComponentType* boxType = content_.registry().Find("BoxCollider2D");
    int layerIndex = 0;
    for (const json& layer : doc.value("layers", json::array())) {
        ++layerIndex;
        std::string lname = layer.value("name", "layer" + std::to_string(layerIndex));
        std::string ltype = layer.value("type", "");
        json props = json::object();
        for (const json& p : layer.value("properties", json::array()))
            props[p.value("name", "")] = TiledValue(p);
        if (ltype == "tilelayer") {
            const json& data = layer.value("data", json::array());
            int w = layer.value("width", mapW), h = layer.value("height", mapH);
            if (!data.is_array() || static_cast<int>(data.size()) != w * h) {
                Fail(error, lname,
                     "tile data must be a plain list of width x height tile ids (no compression)");
                return nullptr;
            }
            auto d = std::make_shared<ObjectDesc>();
            d->name = lname;
            d->file = file_;
            d->position = {0, mapTop, 0};
            d->tag = props.value("tag", "Untagged");
            std::vector<int> tiles;
            tiles.reserve(data.size());
            for (const json& g : data)
                tiles.push_back(
                    g.is_number_integer() ? static_cast<int>(g.get<int64_t>() & 0x0fffffff) : 0);
            if (tileType) {
                ComponentDesc c;
                c.type = tileType;
                c.fields = {{"width", w},         {"height", h},          {"tiles", tiles},
                            {"tileset", tileset}, {"tileSize", tw / ppu}, {"order", layerIndex}};
                d->components.push_back(std::move(c));
            }
            if (props.value("collides", false) && boxType) {
                // Merge solid tiles into rectangles: runs along rows, then equal runs down.
                std::vector<char> used(tiles.size(), 0);
                int groundLayer = layers::Ground;
                if (props.contains("layer") && props["layer"].is_string()) {
                    int l = layers::FromName(props["layer"].get<std::string>());
                    if (l >= 0) groundLayer = l;
                }
                int n = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        if (!tiles[y * w + x] || used[y * w + x]) continue;
                        int x1 = x;
                        while (x1 + 1 < w && tiles[y * w + x1 + 1] && !used[y * w + x1 + 1]) ++x1;
                        int y1 = y;
                        auto rowFull = [&](int yy) {
                            for (int xx = x; xx <= x1; ++xx)
                                if (!tiles[yy * w + xx] || used[yy * w + xx]) return false;
                            return true;
                        };
                        while (y1 + 1 < h && rowFull(y1 + 1)) ++y1;
                        for (int yy = y; yy <= y1; ++yy)
                            for (int xx = x; xx <= x1; ++xx) used[yy * w + xx] = 1;
                        auto box = std::make_shared<ObjectDesc>();
                        box->name = lname + "_solid" + std::to_string(n++);
                        box->file = file_;
                        box->tag = props.value("tag", "Ground");
                        box->layer = groundLayer;
                        float cw = (x1 - x + 1) * tw / ppu, ch = (y1 - y + 1) * th / ppu;
                        box->position = {x * tw / ppu + cw / 2, -(y * th / ppu + ch / 2), 0};
                        ComponentDesc c;
                        c.type = boxType;
                        c.fields = {{"size", {cw, ch}}};
                        box->components.push_back(std::move(c));
                        d->children.push_back(std::move(box));
                    }
                }
            }
            scene->roots.push_back(std::move(d));
        } else if (ltype == "objectgroup") {
            for (const json& o : layer.value("objects", json::array())) {
                std::string cls = o.value("class", o.value("type", ""));
                std::string oname = o.value("name", "");
                json j = json::object();
                if (!cls.empty()) j["prefab"] = cls;
                if (!oname.empty()) j["name"] = oname;
                auto d = ReadObject(j, "", error);
                if (!d) {
                    if (error) *error += " (object id " + std::to_string(o.value("id", 0)) + ")";
                    return nullptr;
                }
                d->tiledId = o.value("id", 0);
                d->file = file_;
                float x = o.value("x", 0.f), y = o.value("y", 0.f);
                float w = o.value("width", 0.f), h = o.value("height", 0.f);
                bool rect = w > 0 && h > 0 && !o.value("point", false);
                d->position = {(x + (rect ? w / 2 : 0)) / ppu,
                               mapTop - (y + (rect ? h / 2 : 0)) / ppu, 0};
                d->euler.z = -o.value("rotation", 0.f);
                if (!o.value("visible", true)) d->active = false;
                std::string path = d->name;
                bool sizeSet = false;
                for (const json& p : o.value("properties", json::array())) {
                    std::string pn = p.value("name", "");
                    json pv = TiledValue(p);
                    if (pn == "tag" && pv.is_string()) {
                        d->tag = pv.get<std::string>();
                    } else if (pn == "layer") {
                        if (!ReadLayer(pv, d->layer))
                            return Fail(error, path, "unknown layer " + pv.dump()), nullptr;
                    } else if (pn == "active" && pv.is_boolean()) {
                        d->active = pv.get<bool>();
                    } else if (pn == "flipped" && pv.is_boolean()) {
                        d->euler.y = pv.get<bool>() ? 180.f : 0.f;
                    } else {
                        if (pn == "BoxCollider2D.size") sizeSet = true;
                        if (!ApplyOverride(*d, pn, pv, path, error)) return nullptr;
                    }
                }
                if (rect && !sizeSet)
                    for (ComponentDesc& c : d->components)
                        if (c.type->name == "BoxCollider2D" && !c.fields.contains("size"))
                            c.fields["size"] = {w / ppu, h / ppu};
                scene->roots.push_back(std::move(d));
            }
        } else if (ltype == "imagelayer" || ltype == "group") {
            // Backgrounds come from prefabs; Tiled's own image and group layers are not used.
        } else {
            Fail(error, lname, "unknown layer type '" + ltype + "'");
            return nullptr;
        }
    }
    return scene;
}

bool SceneReader::CheckReferences(const SceneDesc& scene, std::string* error) {
    std::map<int, const ObjectDesc*> ids;
    for (const auto& r : scene.roots)
        if (r->tiledId) ids[r->tiledId] = r.get();
    auto findPath = [](const ObjectDesc* from, const std::string& path) -> const ObjectDesc* {
        return FindChild(const_cast<ObjectDesc&>(*from), path);
    };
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
    std::function<bool(const ObjectDesc&, const ObjectDesc*, const std::string&)> walk =
        [&](const ObjectDesc& d, const ObjectDesc* scope, const std::string& path) {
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
                    if (s == "@" || s == ".")
                        ok = true;
                    else if (s.rfind("@/", 0) == 0)
                        ok = findPath(myScope, s.substr(2)) != nullptr;
                    else if (s.rfind("./", 0) == 0)
                        ok = findPath(&d, s.substr(2)) != nullptr;
                    else if (s.rfind("#", 0) == 0)
                        ok = sceneFind(s.substr(1)) != nullptr;
                    else if (s.rfind("prefab:", 0) == 0) {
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
