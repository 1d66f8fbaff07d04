/*
 * Parses a .tmj file into a solid grid, objects and property tables, and answers lookups on them.
 * ReadLevelMap fills the whole map in one pass over the layers. The grid keeps the file's order,
 * top row first, while world y grows upwards, so SolidAt flips y before it asks Solid.
 */
#include "app/levels/level_map.h"

#include <cmath>
#include <fstream>

namespace jb::levels {
namespace {
using json = nlohmann::json;
constexpr float kPpu = 16;

// A string that starts like JSON is parsed, so "[1,2]" becomes an array; one that fails to parse,
// such as "[note", stays a string.
json PropValue(const json& p) {
    const json& v = p.contains("value") ? p["value"] : json();
    if (p.value("type", "") == "string" && v.is_string()) {
        const std::string s = v.get<std::string>();
        if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
            json parsed = json::parse(s, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return v;
}
}  // namespace

// The column is tested first, so a point beyond the side walls is solid even above or below the
// map.
bool LevelMap::Solid(int col, int row) const {
    if (col < 0 || col >= width) return true;
    if (row < 0 || row >= height) return false;
    return solid[static_cast<size_t>(row * width + col)] != 0;
}

bool LevelMap::SolidAt(float x, float y) const {
    // Floor rather than a plain cast keeps x -0.3 in column -1, the left wall, instead of column
    // 0. With height 20, y 2.5 gives row 17.
    int col = static_cast<int>(std::floor(x));
    int row = height - 1 - static_cast<int>(std::floor(y));
    return Solid(col, row);
}

// Returns the first match in file order. The pointer goes into objects, so it lasts only while
// that vector is unchanged.
const MapObject* LevelMap::Find(const std::string& name) const {
    for (const MapObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

const MapObject* LevelMap::ById(int id) const {
    for (const MapObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

int LevelMap::IntProp(const std::string& key, int fallback) const {
    // A value stored as a float or string also gives the fallback.
    return props.contains(key) && props[key].is_number_integer() ? props[key].get<int>() : fallback;
}

bool ReadLevelMap(const std::filesystem::path& file, LevelMap& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot open");
    // Parsing without exceptions turns bad syntax into a discarded value, which the next check
    // reports.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("type", "") != "map")
        return fail("not a Tiled map");
    // Failures before this leave the caller's map untouched; later ones leave it partly filled.
    out = LevelMap{};
    out.file = file.string();
    out.width = doc.value("width", 0);
    out.height = doc.value("height", 0);
    // The upper limit also keeps width times height within int: 4096 x 4096 is 16,777,216.
    if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096)
        return fail("map size out of range");
    for (const json& p : doc.value("properties", json::array()))
        out.props[p.value("name", "")] = PropValue(p);
    if (doc.contains("tilesets") && doc["tilesets"].is_array() && !doc["tilesets"].empty()) {
        out.tileset = doc["tilesets"][0].value("name", "");
        out.tilesetImage = doc["tilesets"][0].value("image", "");
    }
    out.solid.assign(static_cast<size_t>(out.width * out.height), 0);
    for (const json& layer : doc.value("layers", json::array())) {
        bool collides = false;
        for (const json& p : layer.value("properties", json::array()))
            if (p.value("name", "") == "collides") collides = p.value("value", false);
        if (layer.value("type", "") == "tilelayer" && collides) {
            const json& data = layer.value("data", json::array());
            if (!data.is_array() || data.size() != out.solid.size())
                return fail("layer " + layer.value("name", "") +
                            ": tile data is not width x height");
            std::vector<int> ids;
            for (size_t i = 0; i < data.size(); ++i) {
                // Tiled keeps flip flags in the top four bits, so the mask turns 0x80000005 into
                // tile 5. Reading 64 bits first holds flagged ids that overflow an int.
                int id = data[i].is_number_integer()
                             ? static_cast<int>(data[i].get<int64_t>() & 0x0fffffff)
                             : 0;
                ids.push_back(id);
                // A cell is solid if any colliding layer has a tile there, while groundLayers
                // keeps the layers apart.
                if (id) out.solid[i] = 1;
            }
            out.groundLayers.push_back(std::move(ids));
        } else if (layer.value("type", "") == "objectgroup") {
            for (const json& o : layer.value("objects", json::array())) {
                MapObject m;
                m.id = o.value("id", 0);
                m.name = o.value("name", "");
                m.prefab = o.value("class", o.value("type", ""));
                m.width = o.value("width", 0.f) / kPpu;
                m.height = o.value("height", 0.f) / kPpu;
                m.x = o.value("x", 0.f) / kPpu + m.width / 2;
                // Turns the top-left corner in pixels into a centre with y up: on a map 20 high, y
                // 32 and height 16 give 20 - 2 - 0.5 = 17.5.
                m.y = static_cast<float>(out.height) - o.value("y", 0.f) / kPpu - m.height / 2;
                for (const json& p : o.value("properties", json::array())) {
                    std::string key = p.value("name", "");
                    // Object properties hold another object's id, kept apart so that ById can
                    // resolve them.
                    if (p.value("type", "") == "object")
                        m.refs[key] = p.value("value", 0);
                    else
                        m.props[key] = PropValue(p);
                }
                out.objects.push_back(std::move(m));
            }
        }
    }
    return true;
}

}  // namespace jb::levels
