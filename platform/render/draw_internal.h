#pragma once
// Shared by the world and UI halves of the draw-list builder.
#include "platform/render/draw_list.h"

namespace jb {

class GameObject;

// A sprite frame placed with its pivot on a screen point.
DrawItem SpriteItem(const AtlasSheet& sheet, int frame, Vector2 pivotOnScreen, float scale,
                    Color tint);
// Magenta box with a cross: the look of art that does not exist.
void AddPlaceholder(DrawList& list, float x, float y, float w, float h);
// The parallax layers of a theme, back to front; skipHidden leaves out what nearer
// layers and the opaque draws of `over` (drawn after them) hide.
void AddBackground(const WorldView& view, const SpriteAtlas& atlas, const std::string& theme,
                   bool skipHidden, const std::vector<DrawItem>& over, DrawList& list);
void AddUi(Engine& engine, const SpriteAtlas& atlas, const DrawListOptions& options,
           DrawList& list);

}  // namespace jb
