// Tiled maps in Tiled's JSON format. Every value is checked for its type and
// range before use: a map is data from outside, and a wrong type or a huge
// size must end in a message naming the file, the object and the field.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/scene/asset_content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_reader.h"

namespace jb {
namespace {
using json = nlohmann::json;

// The limit applies to width and height each, so a map has at most 4096 x 4096 = 16777216 cells
// and a cell count still fits an int.
constexpr int kMaxMapTiles = 4096;
constexpr int kMaxTilePixels = 1024;
// The limit for every string read through OptString, in bytes rather than letters: 256 bytes pass,
// 257 are refused.
constexpr size_t kMaxNameBytes = 256;

// One shared null that lives until the program ends, so At can return a reference even when it
// finds nothing and that reference never dangles.
const json& Missing() {
    static const json none;
    return none;
}

// The value under `key`, or null when the key is absent.
const json& At(const json& o, const char* key) {
    // An owner that is no object answers like one without the key. A key written as null looks the
    // same as an absent one to callers.
    if (!o.is_object()) return Missing();
    auto it = o.find(key);
    return it == o.end() ? Missing() : *it;
}

// Optional typed values: true when absent (out keeps its default) or of the right type.
bool OptString(const json& o, const char* key, std::string& out) {
    const json& v = At(o, key);
    if (v.is_null()) return true;
    // The size is checked through a reference, before any copy is made. On failure `out` keeps its
    // earlier value.
    if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxNameBytes) return false;
    out = v.get<std::string>();
    return true;
}

bool OptBool(const json& o, const char* key, bool& out) {
    const json& v = At(o, key);
    if (v.is_null()) return true;
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool OptNumber(const json& o, const char* key, double& out) {
    const json& v = At(o, key);
    if (v.is_null()) return true;
    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
        std::fabs(v.get<double>()) > kMaxDataNumber)
        return false;
    out = v.get<double>();
    return true;
}

bool OptWhole(const json& o, const char* key, long long lo, long long hi, long long& out) {
    // Starting from the caller's default means an absent key puts that default through the same
    // checks, so the default itself must lie within lo and hi. Both ends are allowed: with 1 to
    // 1024, 16.0 is read as 16, while 16.5 fails because its floor differs and 0 fails the range.
    double d = static_cast<double>(out);
    if (!OptNumber(o, key, d) || std::floor(d) != d || d < lo || d > hi) return false;
    out = static_cast<long long>(d);
    return true;
}

std::string Quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// A Tiled property value as the data files write it.
bool TiledValue(const json& p, json& out, std::string* why) {
    // A property without a "type" is treated as a string.
    std::string type = "string";
    if (!OptString(p, "type", type)) return *why = "\"type\" must be a string", false;
    const json& v = At(p, "value");
    if (type == "color" && v.is_string()) {
        // Tiled writes #AARRGGBB; the data files use #RRGGBBAA.
        std::string s = v.get<std::string>();
        // The alpha pair moves from the front to the back: "#80FF0000" is "#" plus "FF0000" plus
        // "80", giving "#FF000080". Text that is not nine characters long, such as "#FF0000",
        // passes through unchanged.
        out = s.size() == 9 ? "#" + s.substr(3) + s.substr(1, 2) : s;
        return true;
    }
    // A reference to another object stays a number only when it is a whole id from 1 to INT32_MAX.
    // Anything else, 0 included, becomes null instead of an error.
    if (type == "object") {
        out = v.is_number_integer() && v.get<int64_t>() > 0 && v.get<int64_t>() <= INT32_MAX
                  ? v
                  : json(nullptr);
        return true;
    }
    if (type == "string" && v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Lists and event bindings are written as JSON text in a string property.
        if (!s.empty() && (s[0] == '[' || s[0] == '{') && ParseJsonText(s, out, nullptr))
            return true;
    }
    out = v;
    return true;
}

using TileGrid = SceneReader::TileGrid;

// Tiles from (x, y) to (x1, y1), both corners included.
struct TileRect {
    int x, y, x1, y1;
};

// Tile ids from Tiled's list, without the flip flags it keeps in the top bits of a 32-bit id.
bool ReadTileIds(const json& data, std::vector<int>& tiles, std::string* why) {
    tiles.reserve(data.size());
    for (const json& g : data) {
        // The parser stores whole numbers of 0 or more as unsigned; the second test admits signed
        // values that are not negative. Only then is reading the value as uint64_t sound.
        if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() >= 0))
            return *why = "tile ids must be whole numbers of 0 or more", false;
        uint64_t id = g.get<uint64_t>();
        if (id > UINT32_MAX) return *why = "tile id " + ShownValue(g) + " out of range", false;
        // The mask clears the top four bits, so 0x80000005 becomes 5 and a flipped tile is stored
        // like its unflipped twin. What remains always fits a positive int.
        tiles.push_back(static_cast<int>(id & 0x0fffffff));
    }
    return true;
}

// The physics layer a solid tile layer's "layer" property names; Ground when unknown.
int GroundLayer(const std::string& name) {
    // A misspelt layer name on a tile layer falls back to Ground without a message, whereas
    // ReadTiledObject refuses an unknown layer on an object.
    int l = name.empty() ? -1 : layers::FromName(name);
    return l >= 0 ? l : layers::Ground;
}

// Solid tiles merged into rectangles: runs along rows, then equal runs down; at most `limit`.
std::vector<TileRect> MergeSolidTiles(const TileGrid& grid, size_t limit) {
    // The grid must hold width x height tiles, as the lookups below do not check the index;
    // ReadTileLayer compares the sizes before it gets here. Rows 1 1 0 and 1 1 1 give two
    // rectangles: (0,0) to (1,1), then the single tile (2,1).
    const int W = grid.width, H = grid.height;
    // Marks tiles that a rectangle already covers, so rectangles never overlap and no tile starts
    // a second one.
    std::vector<char> used(grid.tiles.size(), 0);
    auto solid = [&](int x, int y) {
        size_t i = static_cast<size_t>(y) * W + x;
        return grid.tiles[i] != 0 && !used[i];
    };
    std::vector<TileRect> rects;
    for (int y = 0; y < H; ++y) {
        // Once the limit is reached the inner loop ends at once on this row and on each row after
        // it.
        for (int x = 0; x < W && rects.size() < limit; ++x) {
            if (!solid(x, y)) continue;
            int x1 = x;
            while (x1 + 1 < W && solid(x1 + 1, y)) ++x1;
            int y1 = y;
            // A row extends the rectangle only if every column from x to x1 is solid and still
            // free. Solid tiles beyond x1 do not matter here; they are picked up later by a
            // rectangle of their own.
            auto rowFull = [&](int yy) {
                for (int xx = x; xx <= x1; ++xx)
                    if (!solid(xx, yy)) return false;
                return true;
            };
            while (y1 + 1 < H && rowFull(y1 + 1)) ++y1;
            for (int yy = y; yy <= y1; ++yy)
                for (int xx = x; xx <= x1; ++xx) used[static_cast<size_t>(yy) * W + xx] = 1;
            rects.push_back({x, y, x1, y1});
        }
    }
    return rects;
}

}  // namespace

bool SceneReader::ReadTiledProperties(const json& owner, const std::string& path, json& out,
                                      std::string* error) {
    // Set before anything can return, so callers may use `contains` and `value` on the result even
    // when the owner has no properties.
    out = json::object();
    const json& list = At(owner, "properties");
    if (list.is_null()) return true;
    if (!list.is_array()) return Fail(error, path, "\"properties\" must be a list");
    for (const json& p : list) {
        std::string name;
        // OptString accepts an absent name, so the explicit is_string test is what makes the name
        // required.
        if (!p.is_object() || !At(p, "name").is_string() || !OptString(p, "name", name))
            return Fail(error, path, "each property needs a \"name\"");
        json value;
        std::string why;
        if (!TiledValue(p, value, &why))
            return Fail(error, path, "property '" + name + "': " + why);
        // When a name occurs twice, the later value replaces the earlier one.
        out[name] = std::move(value);
    }
    return true;
}

std::shared_ptr<SceneDesc> SceneReader::ReadTiledMap(const json& doc, std::string* error) {
    // The header has to be read first and the tileset name second: the layers rely on the map
    // size, tile size, top edge and tileset name that these two calls store in members. Any
    // failure returns null and drops the partly filled scene.
    if (!ReadMapHeader(doc, error) || !ReadTilesetName(doc, error)) return nullptr;
    auto scene = std::make_shared<SceneDesc>();
    scene->file = file_;
    if (!ReadMapLayers(doc, *scene, error)) return nullptr;
    return scene;
}

bool SceneReader::ReadMapHeader(const json& doc, std::string* error) {
    std::string type, orientation;
    if (!doc.is_object() || !OptString(doc, "type", type) || type != "map")
        return Fail(error, "", "not a Tiled map");
    long long mapW = 0, mapH = 0;
    // An absent orientation leaves the string empty and is refused too. Width and height are
    // required here, although OptWhole alone treats its key as optional.
    if (!OptString(doc, "orientation", orientation) || orientation != "orthogonal" ||
        !At(doc, "width").is_number() || !At(doc, "height").is_number() ||
        !OptWhole(doc, "width", 1, kMaxMapTiles, mapW) ||
        !OptWhole(doc, "height", 1, kMaxMapTiles, mapH))
        return Fail(error, "",
                    "only orthogonal Tiled maps with a whole width and height of 1 to " +
                        std::to_string(kMaxMapTiles) + " tiles are supported");
    json props;
    if (!ReadTiledProperties(doc, "", props, error)) return false;
    // A missing version yields null, which never equals the expected number. A version stored as
    // text, such as "1", does not match either.
    if (props.value("version", json()) != AssetContent::kDataVersion)
        return Fail(error, "",
                    "missing or unsupported map property \"version\" (expected " +
                        std::to_string(AssetContent::kDataVersion) + ")");
    // These are the tile sizes in pixels when the map does not give any.
    long long tw = 16, th = 16;
    if (!OptWhole(doc, "tilewidth", 1, kMaxTilePixels, tw) ||
        !OptWhole(doc, "tileheight", 1, kMaxTilePixels, th))
        return Fail(error, "",
                    "\"tilewidth\" and \"tileheight\" must be whole numbers of 1 to " +
                        std::to_string(kMaxTilePixels) + " pixels");
    // Members are assigned only after every check has passed, and the ranges above make the
    // narrowing casts exact.
    mapW_ = static_cast<int>(mapW);
    mapH_ = static_cast<int>(mapH);
    tileW_ = static_cast<float>(tw);
    tileH_ = static_cast<float>(th);
    // The map's height in world units. Tiled measures y downwards from the top while the scene's y
    // goes up, so heights are taken as mapTop_ minus Tiled's y, which puts the map's bottom edge
    // at 0.
    mapTop_ = mapH_ * tileH_ / AssetContent::kPixelsPerUnit;
    return true;
}

bool SceneReader::ReadTilesetName(const json& doc, std::string* error) {
    // Cleared first so that a map without a tileset does not keep a name read before.
    tileset_.clear();
    const json& tilesets = At(doc, "tilesets");
    if (!tilesets.is_null() && !tilesets.is_array())
        return Fail(error, "", "\"tilesets\" must be a list");
    if (!tilesets.is_array() || tilesets.empty()) return true;
    // Only the first tileset counts. Its own name wins; otherwise the file name without folder and
    // extension is used, so "art/cave.tsx" becomes "cave".
    const json& ts = tilesets[0];
    std::string source;
    if (!ts.is_object() || !OptString(ts, "name", tileset_) || !OptString(ts, "source", source))
        return Fail(error, "", "the first tileset needs a \"name\" or \"source\" string");
    if (tileset_.empty() && !source.empty())
        tileset_ = std::filesystem::path(source).stem().string();
    return true;
}

bool SceneReader::ReadMapLayers(const json& doc, SceneDesc& scene, std::string* error) {
    const json& layers = At(doc, "layers");
    if (!layers.is_null() && !layers.is_array())
        return Fail(error, "", "\"layers\" must be a list");
    int layerIndex = 0;
    // A map without layers is accepted and gives no objects. The conditional produces a temporary,
    // which the range-for keeps alive until the loop ends.
    for (const json& layer : layers.is_array() ? layers : json::array()) {
        // Skipped image and group layers are counted as well, so the index passed on as draw order
        // is the layer's place in the file. An unnamed first layer is called "layer1".
        ++layerIndex;
        std::string lname = "layer" + std::to_string(layerIndex), ltype;
        if (!layer.is_object() || !OptString(layer, "name", lname) ||
            !OptString(layer, "type", ltype))
            return Fail(error, lname, "a layer is an object with a \"name\" and a \"type\"");
        json lprops;
        // Properties are read before the type is looked at, so a malformed one stops the load even
        // on a layer that is otherwise skipped.
        if (!ReadTiledProperties(layer, lname, lprops, error)) return false;
        if (ltype == "tilelayer") {
            if (!ReadTileLayer(layer, lname, layerIndex, lprops, scene, error)) return false;
        } else if (ltype == "objectgroup") {
            if (!ReadObjectLayer(layer, lname, scene, error)) return false;
        } else if (ltype == "imagelayer" || ltype == "group") {
            // Backgrounds come from prefabs; Tiled's own image and group layers are not used.
        } else {
            return Fail(error, lname, "unknown layer type '" + ltype + "'");
        }
    }
    return true;
}

bool SceneReader::ReadTileLayer(const json& layer, const std::string& lname, int index,
                                const json& props, SceneDesc& scene, std::string* error) {
    // A layer without its own size takes the map's. A smaller one is allowed and starts at the
    // map's top left corner.
    long long w = mapW_, h = mapH_;
    if (!OptWhole(layer, "width", 1, mapW_, w) || !OptWhole(layer, "height", 1, mapH_, h))
        return Fail(error, lname,
                    "\"width\" and \"height\" must be whole numbers within the map's " +
                        std::to_string(mapW_) + "x" + std::to_string(mapH_) + " tiles");
    const json& data = At(layer, "data");
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Compressed or encoded data arrives as one string and fails the array test. The exact count
    // is also what lets MergeSolidTiles index the grid unchecked.
    if (!data.is_array() || data.size() != cells)
        return Fail(error, lname,
                    "tile data must be a plain list of width x height tile ids (no compression)");
    std::string tag = "Untagged", groundTag = "Ground", layerName;
    bool collides = false;
    if (!OptString(props, "tag", tag) || !OptBool(props, "collides", collides) ||
        !OptString(props, "layer", layerName))
        return Fail(error, lname,
                    "properties \"tag\" and \"layer\" are strings, \"collides\" true or false");
    // A "tag" property names both the layer's object and its colliders. Without one the object is
    // "Untagged" and the colliders are "Ground".
    if (props.contains("tag")) groundTag = tag;
    // This one is for the layer's own object; AddTileColliders counts one more for each collider.
    if (!CountObjects(1, lname, error)) return false;

    auto d = std::make_shared<ObjectDesc>();
    d->name = lname;
    d->file = file_;
    // The object sits on the map's top left corner, so its child colliders are placed by offsets
    // to the right and, with negative y, downwards.
    d->position = {0, mapTop_, 0};
    d->tag = tag;
    std::vector<int> tiles;
    std::string why;
    if (!ReadTileIds(data, tiles, &why)) return Fail(error, lname, why);
    const TileGrid grid{tiles, static_cast<int>(w), static_cast<int>(h)};
    // Colliders are built before the component because `tiles` is moved away below; whatever reads
    // the ids has to come before that.
    if (collides && !AddTileColliders(grid, lname, groundTag, GroundLayer(layerName), *d, error))
        return false;
    // If no TileLayer type is registered the component is left out, but the object and its
    // colliders are still added.
    if (const ComponentType* tileType = content_.registry().Find("TileLayer")) {
        ComponentDesc c;
        c.type = tileType;
        c.fields = {{"width", w},
                    {"height", h},
                    {"tiles", std::move(tiles)},
                    {"tileset", tileset_},
                    {"tileSize", tileW_ / AssetContent::kPixelsPerUnit},
                    {"order", index}};
        d->components.insert(d->components.begin(), std::move(c));
    }
    scene.roots.push_back(std::move(d));
    return true;
}

bool SceneReader::AddTileColliders(const TileGrid& grid, const std::string& lname,
                                   const std::string& tag, int layer, ObjectDesc& owner,
                                   std::string* error) {
    const ComponentType* boxType = content_.registry().Find("BoxCollider2D");
    // Without a registered BoxCollider2D there is nothing to build, which is not treated as an
    // error.
    if (!boxType) return true;
    const float ppu = AssetContent::kPixelsPerUnit;
    // One past the colliders still allowed, so an overfull map stops early and is refused.
    const size_t room = static_cast<size_t>(kMaxColliders - std::min(colliders_, kMaxColliders));
    int n = 0;
    // With three places left the merge returns at most four rectangles, and the fourth trips the
    // check below. The count is a member, so it runs on from one tile layer to the next.
    for (const TileRect& r : MergeSolidTiles(grid, room + 1)) {
        if (++colliders_ > kMaxColliders)
            return Fail(error, lname,
                        "solid tiles make more than " + std::to_string(kMaxColliders) +
                            " colliders; use larger solid areas");
        if (!CountObjects(1, lname, error)) return false;
        auto box = std::make_shared<ObjectDesc>();
        box->name = lname + "_solid" + std::to_string(n++);
        box->file = file_;
        box->tag = tag;
        box->layer = layer;
        // Both corners belong to the rectangle, hence the + 1: columns 2 to 4 are three tiles
        // wide.
        float cw = (r.x1 - r.x + 1) * tileW_ / ppu, ch = (r.y1 - r.y + 1) * tileH_ / ppu;
        // The position is the box's centre relative to the layer's top left corner. With 16 pixel
        // tiles, columns 2 to 4 of row 1 are 48 x 16 pixels, so the centre lies 32 + 24 = 56
        // pixels right and 16 + 8 = 24 down, each divided by ppu.
        box->position = {r.x * tileW_ / ppu + cw / 2, -(r.y * tileH_ / ppu + ch / 2), 0};
        ComponentDesc c;
        c.type = boxType;
        c.fields = {{"size", {cw, ch}}};
        box->components.push_back(std::move(c));
        owner.children.push_back(std::move(box));
    }
    return true;
}

bool SceneReader::ReadObjectLayer(const json& layer, const std::string& lname, SceneDesc& scene,
                                  std::string* error) {
    const json& objects = At(layer, "objects");
    // An object layer without an "objects" list counts as empty.
    if (objects.is_null()) return true;
    if (!objects.is_array()) return Fail(error, lname, "\"objects\" must be a list");
    for (const json& o : objects)
        if (!ReadTiledObject(o, lname, scene, error)) return false;
    return true;
}

bool SceneReader::ReadTiledObject(const json& o, const std::string& lname, SceneDesc& scene,
                                  std::string* error) {
    if (!o.is_object()) return Fail(error, lname, "each object must be a JSON object");
    long long id = 0;
    // Stands in for the location in messages until the id has been read.
    std::string where = lname + " (object id ?)";
    if (!OptWhole(o, "id", 0, INT32_MAX, id))
        return Fail(error, where, "\"id\" must be a whole number");
    where = lname + " (object id " + std::to_string(id) + ")";
    std::string cls, type, oname;
    if (!OptString(o, "class", cls) || !OptString(o, "type", type) || !OptString(o, "name", oname))
        return Fail(error, where, "\"class\", \"type\" and \"name\" must be short strings");
    // The prefab name comes from "class", and from "type" only when "class" is empty or absent.
    if (cls.empty()) cls = type;
    double x = 0, y = 0, w = 0, h = 0, rotation = 0;
    bool point = false, visible = true;
    for (const char* key : {"x", "y", "width", "height", "rotation"}) {
        // The first letter selects the variable, which works because the five keys all start
        // differently; any other letter means rotation.
        double* out = key[0] == 'x'   ? &x
                      : key[0] == 'y' ? &y
                      : key[0] == 'w' ? &w
                      : key[0] == 'h' ? &h
                                      : &rotation;
        if (!OptNumber(o, key, *out))
            return Fail(error, where,
                        Quoted(key) + " must be a number within " +
                            std::to_string(static_cast<long long>(kMaxDataNumber)));
    }
    if (!OptBool(o, "point", point) || !OptBool(o, "visible", visible))
        return Fail(error, where, "\"point\" and \"visible\" must be true or false");

    // The Tiled object is rewritten as a small scene object so that ReadObject builds it, prefab
    // included. Empty names are left out rather than passed as empty strings.
    json j = json::object();
    if (!cls.empty()) j["prefab"] = cls;
    if (!oname.empty()) j["name"] = oname;
    auto d = ReadObject(j, "", error);
    if (!d) {
        // ReadObject is not given the Tiled id, so it is added to the message here.
        if (error) *error += " (object id " + std::to_string(id) + ")";
        return false;
    }
    d->tiledId = static_cast<int>(id);
    d->file = file_;
    const float ppu = AssetContent::kPixelsPerUnit;
    // Tiled gives a rectangle's top left corner while the scene wants its centre; points and
    // shapes without an area stay at x, y. With a map 160 pixels high, a 16 x 32 rectangle at (32,
    // 64) is centred at x = 40 and y = 160 - 80 = 80 pixels before the division.
    bool rect = w > 0 && h > 0 && !point;
    d->position = {static_cast<float>((x + (rect ? w / 2 : 0)) / ppu),
                   static_cast<float>(mapTop_ - (y + (rect ? h / 2 : 0)) / ppu), 0};
    // Tiled turns clockwise for positive degrees; with y pointing up the sign is reversed.
    d->euler.z = static_cast<float>(-rotation);
    if (!visible) d->active = false;
    const std::string path = d->name;
    json props;
    if (!ReadTiledProperties(o, path, props, error)) return false;
    bool sizeSet = false;
    // These names set the object itself and run after `visible`, so an "active" property has the
    // last word. A value of the wrong type, such as a text for "active", falls through to
    // ApplyOverride like any component field.
    for (auto& [pn, pv] : props.items()) {
        if (pn == "tag" && pv.is_string()) {
            d->tag = pv.get<std::string>();
        } else if (pn == "layer") {
            if (!ReadLayer(pv, d->layer))
                return Fail(error, path, "unknown layer " + ShownValue(pv));
        } else if (pn == "active" && pv.is_boolean()) {
            d->active = pv.get<bool>();
        } else if (pn == "flipped" && pv.is_boolean()) {
            d->euler.y = pv.get<bool>() ? 180.f : 0.f;
        } else {
            if (pn == "BoxCollider2D.size") sizeSet = true;
            if (!ApplyOverride(*d, pn, pv, path, error)) return false;
        }
    }
    // The drawn size is only a fallback: it fills a box collider when neither a property nor the
    // component's existing fields give a size.
    if (rect && !sizeSet)
        for (ComponentDesc& c : d->components)
            if (c.type->name == "BoxCollider2D" && !c.fields.contains("size"))
                c.fields["size"] = {w / ppu, h / ppu};
    scene.roots.push_back(std::move(d));
    return true;
}

}  // namespace jb
