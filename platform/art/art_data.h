#pragma once
// Sprite sheets described in shapes (docs/art.md), read from assets/art/*.json.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/art/palette.h"

namespace jb {

enum class ShapeKind { Rect, Circle, Line, Poly };

struct ArtShape {
    ShapeKind kind = ShapeKind::Rect;
    std::vector<float> values;                    // rect x y w h, circle cx cy r, line x0 y0 x1 y1
    std::vector<std::pair<float, float>> points;  // polygon
    float width = 1;                              // lines
    Pixel color = kClearPixel;
    Pixel shadow = kClearPixel;  // equal to color when not shaded
};

struct SheetDesc {
    std::string name;
    std::string file;  // where it came from, for messages
    int width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
    bool outline = true;
    bool repeatX = false;
    int slice = 0;  // UI art: border kept at its pixel size when stretched
    std::vector<ArtShape> base;
    std::vector<std::vector<ArtShape>> frames;
    std::vector<std::string> frameNames;
};

// One file's text. False with "file: sheet "name": reason" on the first error.
bool ParseArtFile(const nlohmann::json& doc, const std::string& file, std::vector<SheetDesc>& out,
                  std::string* error);
// Every *.json of a folder, in file-name order; also fails on a name defined twice.
bool LoadArtFolder(const std::filesystem::path& dir, std::vector<SheetDesc>& out,
                   std::string* error);

}  // namespace jb
