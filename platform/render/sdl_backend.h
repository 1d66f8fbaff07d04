#pragma once
// Plays a draw list on an SDL renderer inside the letterbox: the atlas as one
// texture with nearest sampling, tints by colour modulation, the dissolve as
// dithered pixels, thick lines as quads and text through the text cache.
#include <SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/layer_composer.h"
#include "platform/render/letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace jb {

class TextCache;

// Window pixels for a text of fontSize logical pixels: whole multiples of 16, the pixel
// font's grid, so each of its pixels is a whole square of window pixels.
int TextPixels(int fontSize, float scale);

class SdlBackend {
public:
    // fontPath empty: texts are skipped (tests without fonts).
    SdlBackend(SDL_Renderer* renderer, const SpriteAtlas& atlas, const std::string& fontPath);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool ok() const { return atlasTexture_ != nullptr; }
    // Clears the window (bars black), then draws the list. No present.
    void Draw(const DrawList& list, const Letterbox& box);
    // A full-screen message (a scene that failed to load).
    void DrawMessage(const std::string& title, const std::string& message, const Letterbox& box);
    // Whether drawing background layers in parts (DrawListOptions::skipHidden) saves
    // time here: it does where the GPU or a rasteriser fills pixels, not on SDL's own
    // software renderer, whose cost per copy outweighs the pixels saved.
    bool partsPayOff() const { return !software_; }
    // Whether the parallax layers, given whole (DrawListOptions::skipHidden off), are
    // composed here into one copy: where a rasteriser pays for every pixel and draw,
    // not on SDL's own software renderer. False again after layers that would not
    // compose exactly (they are drawn as they are).
    bool composesLayers() const { return composeLayers_ && !composeFailed_; }
    void SetComposeLayers(bool on) { composeLayers_ = on; }
    // How many times the backdrop was drawn into its texture (it is kept while unchanged).
    int backdropRedraws() const { return backdrop_.redraws; }
    // Whether a whole frame that stays the same for a frame is kept in a texture and
    // copied while it stays: a still menu over a backdrop is otherwise blended anew
    // each frame, every layer, panel and text of it.
    void SetKeepStillFrames(bool on) { keepFrames_ = on; }
    // How many times a still frame was drawn into its texture.
    int frameRedraws() const { return frame_.redraws; }

private:
    struct Drawn {
        float scale = 0;
        Color clear;
        std::vector<DrawItem> items;
    };
    // A picture of the list's first items kept in a texture the size of the letterbox.
    struct Kept {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        Drawn drawn, last;  // the one in the texture; last frame's
        int redraws = 0;
    };
    // Whether list.items[0, n) are in k's texture, drawing them there once they
    // stayed put for a frame.
    bool DrawKept(const DrawList& list, const Letterbox& box, size_t n, Kept& k);
    bool DrawComposedLayers(const DrawList& list);  // false: draw the layers as they are
    void CopyComposedLayers(const DrawList& list, const SDL_Rect& dst);
    void DrawBars(const Letterbox& box);  // black outside the letterbox
    void SetClip(const SDL_Rect* clip);   // what later draws are kept within
    bool ClipTo(const DrawItem& d);       // narrows it to the item's part; false: nothing
    bool CutPart(const DrawItem& d, SDL_Rect& src, SDL_FRect& dst) const;
    void DrawItems(const DrawList& list, size_t first, size_t end);
    void DrawSprite(const DrawItem& d);
    void DrawDissolve(const DrawItem& d);
    void DrawLine(const DrawItem& d);
    void DrawText(const DrawItem& d);
    float X(float x) const;
    float Y(float y) const;

    SDL_Renderer* renderer_;
    bool software_ = false;
    const SpriteAtlas& atlas_;
    SDL_Texture* atlasTexture_ = nullptr;
    std::unique_ptr<TextCache> text_;
    Letterbox box_;
    SDL_Rect clip_{};
    bool hasClip_ = false;
    // The backdrop and the whole frame as last drawn: a software renderer would
    // otherwise blend every full-screen layer each frame.
    Kept backdrop_, frame_;
    bool backdropFailed_ = false;  // no render targets: the layers are drawn each frame
    bool keepFrames_ = false;
    bool composeLayers_ = false, composeFailed_ = false;
    LayerComposer composer_;
    SDL_Texture* layers_ = nullptr;  // the composed layers, rewritten while they change
    int layersW_ = 0, layersH_ = 0;
};

}  // namespace jb
