#pragma once
// One frame as a flat list of draws in logical screen pixels, built from the
// scene without touching SDL, so it is testable and cheap to measure. The
// SDL back end plays it.
#include <functional>
#include <string>
#include <vector>

#include "platform/art/sprite_atlas.h"
#include "platform/looks/screen.h"
#include "platform/math/color.h"
#include "platform/ui/text.h"

namespace jb {

class Engine;
class MotionInterpolator;

enum class DrawKind { Sprite, FillRect, OutlineRect, Line, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    AtlasRect src;                     // sprites: the frame in the atlas
    float x = 0, y = 0, w = 0, h = 0;  // destination, top-left and size
    float angle = 0;                   // degrees clockwise about (cx, cy)
    float cx = 0, cy = 0;              // rotation centre from the top-left
    bool flipX = false, flipY = false;
    Color color;                      // tint, or the fill / line / text colour
    float fade = 1;                   // "_Fade": below 1 dissolves in a dither pattern
    float x2 = 0, y2 = 0, width = 1;  // lines: from (x, y) to (x2, y2)
    std::string text;
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    Color outline{0, 0, 0, 0};  // text rim
    bool opaque = false;        // every pixel covers what is below: copied without blending
    // Only the pixels inside this rectangle (clipW < 0: all): a part of a picture
    // drawn exactly as the whole would draw it there.
    float clipX = 0, clipY = 0, clipW = -1, clipH = 0;
};

// Every pixel of its rectangle covers what is below: what it hides may be left out.
inline bool HidesBelow(const DrawItem& d) {
    return d.kind == DrawKind::Sprite && d.opaque && d.color.a >= 1 && d.angle == 0 &&
           d.fade >= 1 && d.clipW < 0;
}

struct DrawListOptions {
    std::string backgroundTheme = "default";
    // Keys or a pad play: no joystick, the action buttons drawn small with a prompt.
    bool controlsHidden = false;
    std::function<std::string(const std::string& input)> prompt;  // the label for an input
    const MotionInterpolator* motion = nullptr;
    // Off: every background layer drawn whole and blended, rows hidden behind
    // nearer layers too; the picture the quick way must match.
    bool skipHidden = true;
};

struct DrawList {
    Color clearColor{0.11f, 0.13f, 0.2f, 1};
    std::vector<DrawItem> items;
    // The first items are the backdrop: the same from frame to frame while the
    // camera stays, so a back end may keep them drawn.
    size_t backdropItems = 0;
    bool clearHidden = false;  // the background layers cover the whole screen
    // The first items are the parallax layers, each whole (skipHidden off): a back
    // end may compose them itself, as long as what shows is the same.
    size_t layerItems = 0;
    int placeholders = 0;  // unknown sprite names drawn as magenta boxes this frame
};

// The view the world is drawn with: the main camera, else a view of the tile layers.
struct WorldView {
    Vector2 centre;
    float halfHeight = 5;  // world units
    Vector2 screen{1280, 720};
    float pixelsPerUnit() const { return screen.y / (2 * halfHeight); }
    float artPixel() const { return pixelsPerUnit() / kArtPixelsPerUnit; }  // screen pixels
    Vector2 ToScreen(Vector2 world) const;
};
WorldView ComputeWorldView(Engine& engine);

DrawList BuildDrawList(Engine& engine, const SpriteAtlas& atlas, const DrawListOptions& options);

}  // namespace jb
