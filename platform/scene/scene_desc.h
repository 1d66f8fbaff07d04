#pragma once
// Scene and prefab data after reading and checking, before building objects.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace jb {

struct ComponentType;

struct ComponentDesc {
    const ComponentType* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();  // field name -> data value
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<std::shared_ptr<ObjectDesc>> children;
    bool prefabRoot = false;  // "@" references start here
    int tiledId = 0;          // object id in a Tiled map, 0 otherwise
    std::string file;         // the data file it came from, for messages
};

struct SceneDesc {
    std::string file;
    int buildIndex = -1;
    std::vector<std::shared_ptr<ObjectDesc>> roots;
};

}  // namespace jb
