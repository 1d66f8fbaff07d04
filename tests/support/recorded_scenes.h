#pragma once
// Scene loads by build index are only recorded: each lands on an empty scene
// that keeps the index, so a test sees which one was asked for. Scene files
// and prefabs still come from the assets, when there are any.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/scene_desc.h"

namespace jb::testing {

class RecordedScenes : public ContentSource {
public:
    explicit RecordedScenes(std::shared_ptr<AssetContent> assets = nullptr)
        : assets_(std::move(assets)) {}
    std::vector<int> requested;

    std::shared_ptr<const SceneDesc> PrepareScene(const SceneRef& scene,
                                                  std::string* error) override {
        if (scene.buildIndex < 0 && assets_) return assets_->PrepareScene(scene, error);
        requested.push_back(scene.buildIndex);
        auto desc = std::make_shared<SceneDesc>();
        desc->buildIndex = scene.buildIndex;
        return desc;
    }
    bool BuildScene(Engine& engine, const SceneDesc& scene, std::vector<GameObject*>& roots,
                    std::string* error) override {
        return assets_ ? assets_->BuildScene(engine, scene, roots, error) : true;
    }
    GameObject* BuildObject(Engine& engine, const std::shared_ptr<const ObjectDesc>& desc,
                            Transform* parent, std::string* error) override {
        return assets_ ? assets_->BuildObject(engine, desc, parent, error) : nullptr;
    }
    int BuildIndexOf(const SceneRef& scene) const override {
        return scene.buildIndex >= 0 || !assets_ ? scene.buildIndex : assets_->BuildIndexOf(scene);
    }
    const TextCatalog* texts() override { return assets_ ? assets_->texts() : nullptr; }
    AssetContent& assets() { return *assets_; }

private:
    std::shared_ptr<AssetContent> assets_;
};

}  // namespace jb::testing
