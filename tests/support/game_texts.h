#pragma once
// The shipped player-facing texts for tests that build their objects by hand.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/text_catalog.h"

namespace jb::testing {

// The config with content that holds assets/texts.json (and no component types).
inline EngineConfig WithShippedTexts(EngineConfig cfg = {}) {
    if (!cfg.content)
        cfg.content =
            std::make_shared<AssetContent>(JB_SOURCE_ASSETS, std::make_shared<ComponentRegistry>());
    return cfg;
}

inline const TextCatalog& ShippedTexts() {
    static const TextCatalog texts = [] {
        TextCatalog t;
        std::string error;
        if (!t.Load(std::string(JB_SOURCE_ASSETS) + "/texts.json", &error)) throw error;
        return t;
    }();
    return texts;
}

}  // namespace jb::testing
