#pragma once
// What each fuzz target checks for one input, shared by the libFuzzer targets
// and by the plain replay of their corpora in the test suite. Each returns an
// empty string when the input was handled as it should be (read, or refused
// with a message), else what went wrong.
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_setup.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/log.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/scene_reader.h"

namespace jb::fuzz {

inline bool SaneVec(const Vector3& v) {
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > kMaxDataNumber) return false;
    return true;
}

inline std::string CheckTree(const ObjectDesc& d, int depth) {
    if (depth > SceneReader::kMaxDepth + 1) return "tree deeper than the limit";
    if (!SaneVec(d.position) || !SaneVec(d.euler) || !SaneVec(d.scale))
        return "object '" + d.name + "' has a transform out of range";
    for (const auto& ch : d.children)
        if (auto bad = CheckTree(*ch, depth + 1); !bad.empty()) return bad;
    return "";
}

// The safety net's message for `file`, as opposed to an input that merely spells its words.
inline bool CaughtByTheNet(const std::string& error, const std::string& file) {
    return error.rfind(file + ": " + AssetContent::kUncheckedData + " (", 0) == 0;
}

// A scene, Tiled map or prefab read against the shipped prefabs and the game's components.
inline std::string FuzzScene(const uint8_t* data, size_t size) {
    static std::shared_ptr<AssetContent> content =
        std::make_shared<AssetContent>(FindAssetsRoot(), CreateGameRegistry());
    Log::Clear();
    nlohmann::json doc;
    std::string error;
    if (!ParseJsonText(std::string(reinterpret_cast<const char*>(data), size), doc, &error))
        return "";
    const bool tiled = doc.is_object() && doc.contains("type") && doc["type"] == "map";
    const bool prefab = doc.is_object() && !tiled && !doc.contains("objects");
    if (prefab) {
        auto d = content->ReadPrefabFromJson(doc, "fuzz.json", &error);
        if (!d) return CaughtByTheNet(error, "fuzz.json") ? error : "";
        return CheckTree(*d, 1);
    }
    const std::string file = tiled ? "fuzz.tmj" : "fuzz.json";
    auto scene = content->PrepareSceneFromJson(doc, file, &error);
    if (!scene) {
        if (error.empty()) return "refused without a message";
        return CaughtByTheNet(error, file) ? error : "";
    }
    long long objects = 0;
    for (const auto& r : scene->roots) {
        if (auto bad = CheckTree(*r, 1); !bad.empty()) return bad;
        ++objects;
    }
    if (objects > SceneReader::kMaxObjects) return "more roots than the object limit";
    return "";
}

// A script: whatever parses must format back to a line that parses to the same event.
inline std::string FuzzScript(const uint8_t* data, size_t size) {
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", events,
                     &error))
        return error.rfind("fuzz.txt:", 0) == 0 ? "" : "a refusal that names no line: " + error;
    for (const ScriptEvent& e : events) {
        // Frame 0 (before the first scene) is only ever the frame number 0.
        if (EventFrame(e, 1.0 / 60) < (!e.atTime && e.when == 0 ? 0 : 1))
            return "an event before the first frame";
        std::vector<ScriptEvent> again;
        std::string line = FormatScriptEvent(e);
        if (!ParseScript(line, "again", again, &error) || again.size() != 1)
            return "formatted event does not parse back: " + line;
        if (again[0].command != e.command || again[0].args != e.args)
            return "formatted event changed: " + line;
    }
    return "";
}

}  // namespace jb::fuzz
