#pragma once
// Turns scene and prefab files into checked descriptions.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/scene_desc.h"

namespace jb {

class AssetContent;
struct FieldInfo;

class SceneReader {
public:
    SceneReader(AssetContent& content, std::string file)
        : content_(content), file_(std::move(file)) {}

    // A JSON scene: {"version": 1, "objects": [...]}.
    std::shared_ptr<SceneDesc> ReadJsonScene(const nlohmann::json& doc, std::string* error);
    // A Tiled map in its JSON format.
    std::shared_ptr<SceneDesc> ReadTiledMap(const nlohmann::json& doc, std::string* error);
    // A prefab: one object tree with "version".
    std::shared_ptr<ObjectDesc> ReadPrefab(const nlohmann::json& doc, std::string* error);
    // Checks that every reference of the scene names an object or prefab that exists.
    bool CheckReferences(const SceneDesc& scene, std::string* error);

    // Caps on what one file may expand to, prefabs included, so no file can eat memory or time.
    static constexpr int kMaxObjects = 50000;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxColliders = 20000;

    // A tile layer's ids, row by row from the top, `width` x `height`.
    struct TileGrid {
        const std::vector<int>& tiles;
        int width, height;
    };

private:
    // The map's size, tile size and version; the tileset its tile layers draw with.
    bool ReadMapHeader(const nlohmann::json& doc, std::string* error);
    bool ReadTilesetName(const nlohmann::json& doc, std::string* error);
    bool ReadMapLayers(const nlohmann::json& doc, SceneDesc& scene, std::string* error);
    bool ReadTileLayer(const nlohmann::json& layer, const std::string& name, int index,
                       const nlohmann::json& props, SceneDesc& scene, std::string* error);
    // Box colliders over the solid tiles, children of the layer's object.
    bool AddTileColliders(const TileGrid& grid, const std::string& layerName,
                          const std::string& tag, int layer, ObjectDesc& owner, std::string* error);
    bool ReadObjectLayer(const nlohmann::json& layer, const std::string& name, SceneDesc& scene,
                         std::string* error);
    bool ReadTiledObject(const nlohmann::json& o, const std::string& layerName, SceneDesc& scene,
                         std::string* error);
    // Tiled's [{"name", "type", "value"}] as name -> data value.
    bool ReadTiledProperties(const nlohmann::json& owner, const std::string& path,
                             nlohmann::json& out, std::string* error);
    // Counts `n` more objects against kMaxObjects.
    bool CountObjects(long long n, const std::string& path, std::string* error);
    static bool ReadLayer(const nlohmann::json& v, int& out);

    std::shared_ptr<ObjectDesc> ReadObject(const nlohmann::json& j, const std::string& path,
                                           std::string* error);
    // A copy of the prefab an object names, counted against the caps.
    std::shared_ptr<ObjectDesc> ReadPrefabInstance(const nlohmann::json& j, const std::string& name,
                                                   const std::string& parentPath,
                                                   std::string* error);
    bool ReadComponents(ObjectDesc& d, const nlohmann::json& list, const std::string& path,
                        std::string* error);
    bool ApplyOverride(ObjectDesc& root, const std::string& key, const nlohmann::json& value,
                       const std::string& path, std::string* error);
    // A Text that names a key gets its text from the catalog.
    bool ResolveText(ComponentDesc& c, const std::string& path, std::string* error);
    // A text field given as {"key", "languages"} becomes the words of that key.
    bool ResolveTextValue(const FieldInfo& f, nlohmann::json& value, const std::string& path,
                          const std::string& field, std::string* error);
    bool ShowKey(const nlohmann::json& key, const nlohmann::json& languages,
                 const std::string& path, const std::string& field, std::string* out,
                 std::string* error);
    bool CheckVersion(const nlohmann::json& doc, std::string* error);
    bool Fail(std::string* error, const std::string& path, const std::string& what);

    AssetContent& content_;
    std::string file_;
    long long objects_ = 0;
    int colliders_ = 0;
    // The Tiled map being read.
    int mapW_ = 0, mapH_ = 0;
    float tileW_ = 16, tileH_ = 16, mapTop_ = 0;
    std::string tileset_;
};

// Reads a JSON file (a regular file of at most 64 MiB); false and a message with the file and
// the reason on failure.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error);
// Parses JSON text with the same nesting limit; false and the parser's reason otherwise.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string* why);
// A value for a message: its JSON text, cut short.
std::string ShownValue(const nlohmann::json& v);

}  // namespace jb
