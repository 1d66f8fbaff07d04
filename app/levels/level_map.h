#pragma once
// A Tiled map as the level tools see it: the solid grid of its colliding tile
// layers and its objects in world units (16 px = 1 unit, y up from the map's
// bottom edge), read straight from the .tmj file.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jb::levels {

struct MapObject {
    int id = 0;
    std::string name, prefab;
    float x = 0, y = 0;  // world units; a rectangle's centre
    float width = 0, height = 0;
    nlohmann::json props = nlohmann::json::object();  // name -> value
    std::map<std::string, int> refs;                  // object-typed properties
};

struct LevelMap {
    std::string file;
    int width = 0, height = 0;
    std::vector<char> solid;                     // row-major from the top row
    std::vector<std::vector<int>> groundLayers;  // each colliding layer's tile ids
    std::string tileset, tilesetImage;
    nlohmann::json props = nlohmann::json::object();
    std::vector<MapObject> objects;

    bool Solid(int col, int row) const;  // outside the map: walls left/right, open above/below
    // The solid tile at world point (x, y).
    bool SolidAt(float x, float y) const;
    const MapObject* Find(const std::string& name) const;
    const MapObject* ById(int id) const;
    int IntProp(const std::string& key, int fallback) const;
};

// False with "file: reason".
bool ReadLevelMap(const std::filesystem::path& file, LevelMap& out, std::string* error);

}  // namespace jb::levels
