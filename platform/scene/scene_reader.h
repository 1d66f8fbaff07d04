#pragma once
// Turns scene and prefab files into checked descriptions.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/scene_desc.h"

namespace jb {

class AssetContent;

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

private:
    std::shared_ptr<ObjectDesc> ReadObject(const nlohmann::json& j, const std::string& path,
                                           std::string* error);
    bool ReadComponents(ObjectDesc& d, const nlohmann::json& list, const std::string& path,
                        std::string* error);
    bool ApplyOverride(ObjectDesc& root, const std::string& key, const nlohmann::json& value,
                       const std::string& path, std::string* error);
    bool CheckVersion(const nlohmann::json& doc, std::string* error);
    bool Fail(std::string* error, const std::string& path, const std::string& what);

    AssetContent& content_;
    std::string file_;
};

// Reads a JSON file; false and a message with the file and the reason on failure.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error);

}  // namespace jb
