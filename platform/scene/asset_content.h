#pragma once
// Scenes and prefabs read from assets/: JSON scene files, Tiled maps (.tmj)
// and JSON prefabs, checked against the field registry before anything is
// built. Data can only name prefabs under assets/prefabs and methods that
// components registered; it cannot run code or reach other files.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_desc.h"
#include "platform/scene/text_catalog.h"

namespace jb {

class AssetContent : public ContentSource {
public:
    static constexpr int kDataVersion = 1;
    static constexpr float kPixelsPerUnit = 16;
    // In a message when a value slipped past the reader's checks (the fuzz targets look for it).
    static constexpr const char* kUncheckedData = "unreadable data";

    AssetContent(std::filesystem::path assetsRoot,
                 std::shared_ptr<const ComponentRegistry> registry);

    std::shared_ptr<const SceneDesc> PrepareScene(const SceneRef& scene,
                                                  std::string* error) override;
    bool BuildScene(Engine& engine, const SceneDesc& scene, std::vector<GameObject*>& roots,
                    std::string* error) override;
    GameObject* BuildObject(Engine& engine, const std::shared_ptr<const ObjectDesc>& desc,
                            Transform* parent, std::string* error) override;
    int BuildIndexOf(const SceneRef& scene) const override;
    // assets/texts.json, read once; a broken file is logged once and gives nullptr.
    const TextCatalog* texts() override;
    // The same, with the file's problem in error.
    const TextCatalog* LoadTexts(std::string* error);
    // The same reading and checks on a document already in memory; a ".tmj" file is a Tiled map.
    std::shared_ptr<SceneDesc> PrepareSceneFromJson(const nlohmann::json& doc,
                                                    const std::string& file, std::string* error);
    std::shared_ptr<const ObjectDesc> ReadPrefabFromJson(const nlohmann::json& doc,
                                                         const std::string& file,
                                                         std::string* error);

    // A prefab by name ("bullet", "enemies/spider"), read once and kept.
    std::shared_ptr<const ObjectDesc> LoadPrefab(const std::string& name, std::string* error);
    Template PrefabTemplate(const std::string& name, std::string* error);
    // The scene file of a build index, from assets/scenes/catalog.json.
    std::filesystem::path SceneFile(int buildIndex, std::string* error);

    const ComponentRegistry& registry() const { return *registry_; }
    const std::filesystem::path& root() const { return root_; }

private:
    friend class SceneReader;
    bool LoadCatalog(std::string* error);

    std::filesystem::path root_;
    std::shared_ptr<const ComponentRegistry> registry_;
    std::map<std::string, std::shared_ptr<const ObjectDesc>> prefabs_;
    std::set<std::string> loadingPrefabs_;  // cycle guard
    bool catalogLoaded_ = false;
    std::map<int, std::filesystem::path> catalog_;
    bool textsRead_ = false;
    bool textsLogged_ = false;
    std::string textsError_;
    TextCatalog texts_;
};

}  // namespace jb
