/*
 * Plays a draw list through an SDL renderer, inside the letterbox. Draw picks the ground for the
 * frame (a kept picture, layers that cover everything, layers composed on the CPU, or a plain
 * fill) and DrawItems then plays the remaining items in list order. The drawing methods share
 * box_, which maps logical to target pixels and must be set before them, and the standing clip in
 * clip_, which they put back after narrowing it. Textures shared between draws keep their colour
 * and blend state, so each use sets what it needs.
 */
#include "platform/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL_ttf.h>

#include "platform/render/screen_cover.h"
#include "platform/render/text_cache.h"

namespace jb {
namespace {

Uint8 Byte(float v) {
    // Clamped before rounding, so a colour beyond the range saturates instead of wrapping round.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_Color Sdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Decides whether a kept picture is still right, so a field added to DrawItem must be compared
// here too, or a change in it would leave the old picture on screen. Floats are compared exactly:
// the smallest move counts as a change.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.src.x == b.src.x && a.src.y == b.src.y &&
           a.src.width == b.src.width && a.src.height == b.src.height && a.x == b.x && a.y == b.y &&
           a.w == b.w && a.h == b.h && a.angle == b.angle && a.cx == b.cx && a.cy == b.cy &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.color == b.color && a.fade == b.fade &&
           a.x2 == b.x2 && a.y2 == b.y2 && a.width == b.width && a.text == b.text &&
           a.fontSize == b.fontSize && a.alignment == b.alignment && a.outline == b.outline &&
           a.opaque == b.opaque && a.clipX == b.clipX && a.clipY == b.clipY && a.clipW == b.clipW &&
           a.clipH == b.clipH;
}

// 4x4 ordered dither: a pixel survives the dissolve while fade is above its threshold.
float DitherThreshold(int x, int y) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds strictly between 0 and 1, so fade 0 draws nothing and fade 1
    // everything. At fade 0.5 the entries 0 to 7 pass (7.5 / 16 is 0.47) and 8 fails (0.53): half
    // the pixels.
    return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.f;
}

}  // namespace

int TextPixels(int fontSize, float scale) {
    // On the font's grid at the full-size screen, leaning up: a 20-pixel label becomes 32
    // rather than 16, which would be hard to read. Other window sizes scale that size with
    // the layout, so every text keeps its place in its box; never below one font pixel.
    float units = static_cast<float>(fontSize) / 16.f + 0.3f;
    // The added 0.3 moves the rounding point down: size 19 gives 1.49 and stays at 16 pixels, size
    // 20 gives 1.55 and becomes 32. At scale 0.4 those 32 would shrink to 13, which the next line
    // lifts to 16.
    float grid = 16.f * static_cast<float>(std::max(1, static_cast<int>(std::lround(units))));
    return std::max(16, static_cast<int>(std::lround(grid * scale)));
}

SdlBackend::SdlBackend(SDL_Renderer* renderer, const SpriteAtlas& atlas,
                       const std::string& fontPath)
    : renderer_(renderer), atlas_(atlas) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::string_view(info.name) == "software";
    const PixelImage& img = atlas.image();
    // A packed format with red in the top byte and alpha in the lowest, the same layout
    // DrawDissolve unpacks from a Pixel. The pixels are uploaded once, here, while dissolves and
    // layer composing read the atlas image itself.
    atlasTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                      img.width, img.height);
    if (atlasTexture_) {
        SDL_UpdateTexture(atlasTexture_, nullptr, img.pixels.data(),
                          img.width * static_cast<int>(sizeof(Pixel)));
        SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
        // Nearest sampling keeps scaled pixel art from being mixed with neighbouring atlas pixels.
        SDL_SetTextureScaleMode(atlasTexture_, SDL_ScaleModeNearest);
    }
    composeLayers_ = !software_;
    // With an empty path there is no text cache, and DrawText then draws nothing.
    if (!fontPath.empty()) text_ = std::make_unique<TextCache>(renderer, fontPath);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The renderer must still exist at this point: SDL frees a renderer's textures along with it, and
// destroying them afterwards would use dead handles.
SdlBackend::~SdlBackend() {
    text_.reset();
    for (Kept* k : {&backdrop_, &frame_})
        if (k->texture) SDL_DestroyTexture(k->texture);
    if (layers_) SDL_DestroyTexture(layers_);
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
}

float SdlBackend::X(float x) const {
    return static_cast<float>(box_.x) + x * box_.scale;
}
float SdlBackend::Y(float y) const {
    return static_cast<float>(box_.y) + y * box_.scale;
}

// Paints only the window outside the letterbox, for the paths that skip a full clear. It must run
// before the letterbox clip is set, which would cut the bars away, and with the window as target,
// since it asks for the output size.
void SdlBackend::DrawBars(const Letterbox& box) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Top and bottom run the full width and the sides fill only the height between them, so no bar
    // overlaps another. A 1280 by 800 window with a 720-high box at y 40 gets two bars of 40 and
    // no sides.
    SDL_Rect bars[4] = {{0, 0, w, box.y},
                        {0, box.y + box.height, w, h - box.y - box.height},
                        {0, box.y, box.x, box.height},
                        {box.x + box.width, box.y, w - box.x - box.width, box.height}};
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
}

// Sets the standing clip and remembers it. Code that narrows the clip for a moment calls SDL
// directly instead, so that the remembered one can be restored.
void SdlBackend::SetClip(const SDL_Rect* clip) {
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
    SDL_RenderSetClipRect(renderer_, clip);
}

void SdlBackend::Draw(const DrawList& list, const Letterbox& box) {
    SetClip(nullptr);
    // Drawn first: a render target change drops the clip.
    const size_t all = list.items.size();
    // The whole frame is tried before the backdrop, as it leaves no items to draw. When it is not
    // ready, the backdrop may still be.
    Kept* kept = keepFrames_ && all > 0 && DrawKept(list, box, all, frame_) ? &frame_
                 : list.backdropItems > 0 && DrawKept(list, box, list.backdropItems, backdrop_)
                     ? &backdrop_
                     : nullptr;
    // Set after DrawKept, which leaves box_ moved to the origin of its texture.
    box_ = box;
    SDL_Rect clip{box.x, box.y, box.width, box.height};
    if (kept || list.clearHidden || list.layerItems > 0) {
        DrawBars(box);
        SetClip(&clip);
    }
    if (kept) {
        // The kept picture covers the letterbox.
        SDL_RenderCopy(renderer_, kept->texture, nullptr, &clip);
        // Items already in the kept picture are skipped; for a kept frame the range is empty.
        DrawItems(list, kept == &frame_ ? all : list.backdropItems, all);
    } else if (list.clearHidden) {
        DrawItems(list, 0, list.items.size());
    } else if (DrawComposedLayers(list)) {
        // So do the composed layers.
        DrawItems(list, list.layerItems, list.items.size());
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // SDL clears the whole target whatever the clip, so this also blackens the bars when
        // composing was refused after the clip had been set.
        SDL_RenderClear(renderer_);
        SetClip(&clip);
        SDL_Color bg = Sdl(list.clearColor);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: nothing to blend
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawItems(list, 0, list.items.size());
    }
    SetClip(nullptr);
}

// Answers whether k.texture now holds the first n items, drawing them into it if needed. A new
// picture is refused in its first frame, drawn into the texture in the second if unchanged, and
// simply reused from the third. The list must hold at least n items, and n must not be zero,
// because an empty record stands for a texture with nothing drawn yet.
bool SdlBackend::DrawKept(const DrawList& list, const Letterbox& box, size_t n, Kept& k) {
    if (backdropFailed_ || box.width <= 0 || box.height <= 0) return false;
    if (!k.texture || k.w != box.width || k.h != box.height) {
        if (k.texture) SDL_DestroyTexture(k.texture);
        k.texture = SDL_RenderTargetSupported(renderer_)
                        ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                            SDL_TEXTUREACCESS_TARGET, box.width, box.height)
                        : nullptr;
        if (!k.texture) {
            // One flag serves both kept pictures: after a failure neither is tried while it is
            // set, and drawing goes straight to the window.
            backdropFailed_ = true;
            return false;
        }
        // Opaque: copied over whatever the window held, with no blending to pay for.
        SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_NONE);
        k.w = box.width;
        k.h = box.height;
        // The new texture has no content, so the record of the old one must not match.
        k.drawn.items.clear();
    }
    auto matches = [&](const Drawn& b) {
        return b.scale == box.scale && b.clear == list.clearColor && b.items.size() == n &&
               std::equal(b.items.begin(), b.items.end(), list.items.begin(), SameDraw);
    };
    if (matches(k.drawn)) return true;
    // While the camera moves the picture changes every frame: keeping it would
    // only add a copy. It is kept once it stays put for a frame.
    bool still = matches(k.last);
    // Recorded even when the picture is not kept this time, because the next frame is compared
    // with it.
    k.last = {box.scale,
              list.clearColor,
              {list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(n)}};
    if (!still) return false;
    if (SDL_SetRenderTarget(renderer_, k.texture) != 0) {
        SDL_DestroyTexture(k.texture);
        k.texture = nullptr;
        backdropFailed_ = true;
        return false;
    }
    box_ = box;
    // The texture covers just the letterbox, so its corner is the origin; the scale stays, and the
    // items land on the same pixels relative to it.
    box_.x = box_.y = 0;
    SetClip(nullptr);  // a new target starts unclipped
    SDL_Color bg = Sdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Composed layers may replace the first items only when all of them belong to the n wanted;
    // otherwise layers beyond n would get into the picture. If composing is refused, drawing
    // starts from item 0.
    DrawItems(list, n >= list.layerItems && DrawComposedLayers(list) ? list.layerItems : 0, n);
    SDL_SetRenderTarget(renderer_, nullptr);
    // Only now does the texture hold these items; recording them earlier would let a failed target
    // switch pass for a finished picture.
    k.drawn = k.last;
    ++k.redraws;
    return true;
}

// Draws the layer items as one picture at the place box_ gives, and returns false if the caller
// must draw them one by one.
bool SdlBackend::DrawComposedLayers(const DrawList& list) {
    if (!composeLayers_ || list.layerItems == 0) return false;
    if (!composer_.Compose(atlas_.image(), list.items.data(), list.layerItems, list.clearColor,
                           box_)) {
        composeFailed_ = true;
        return false;
    }
    const int w = composer_.width(), h = composer_.rows();
    // An unchanged picture is already in the texture, so the upload is saved; a texture made below
    // starts without it and forces one.
    bool upload = composer_.changed() || !layers_;
    if (!layers_ || layersW_ != w || layersH_ != h) {
        upload = true;
        if (layers_) SDL_DestroyTexture(layers_);
        // One texel row per picture row but a full window pixel per column: only the height is
        // stretched when it is copied.
        layers_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
        layersW_ = w, layersH_ = h;
        if (!layers_) {
            composeLayers_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(layers_, SDL_BLENDMODE_NONE);
    }
    if (upload) SDL_UpdateTexture(layers_, nullptr, composer_.pixels().data(), w * 4);
    // The stretched rows may begin above the letterbox and end below it; the clip, or the edge of
    // the kept texture, cuts the excess. With 241 rows of unit 3 and top -1 the target is 723 high
    // for a 720-pixel box.
    CopyComposedLayers(list, {box_.x, composer_.top(), w, h * composer_.unit()});
    return true;
}

// In cells of the rasteriser's own 64-pixel tiles, leaving out those the opaque
// ground drawn next wholly hides: a software rasteriser pays for each pixel.
void SdlBackend::CopyComposedLayers(const DrawList& list, const SDL_Rect& dst) {
    constexpr int kCell = 64;
    const SDL_Rect area{box_.x, box_.y, box_.width, box_.height};
    // Sized to the far corner of the letterbox, because the cover counts pixels from the target's
    // origin and not from the box.
    ScreenCover cover({static_cast<float>(area.x + area.w), static_cast<float>(area.y + area.h)});
    bool any = false;
    // Only the backdrop items after the layers are looked at. They are drawn later over the same
    // place, so what they cover need not be copied here.
    for (size_t i = list.layerItems; i < list.backdropItems && i < list.items.size(); ++i)
        if (const DrawItem& d = list.items[i]; HidesBelow(d)) {
            cover.Add(X(d.x), Y(d.y), X(d.x + d.w), Y(d.y + d.h));
            any = true;
        }
    if (!any) {
        SDL_RenderCopy(renderer_, layers_, nullptr, &dst);
        return;
    }
    const int right = area.x + area.w, bottom = area.y + area.h;
    // The cell is cut to the letterbox first. Pixels left of it are never covered by ground inside
    // the box, so an uncut edge cell could not count as hidden.
    auto hidden = [&](int x, int y0, int y1) {
        return cover.Hides(static_cast<float>(std::max(x, area.x)), static_cast<float>(y0),
                           static_cast<float>(std::min(x + kCell, right)), static_cast<float>(y1));
    };
    std::vector<SDL_Rect> shown;
    // Starts on a tile boundary at or above the box: a box at y 100 starts at 64, and its first
    // cells span 100 to 128.
    for (int y = area.y / kCell * kCell; y < bottom; y += kCell) {
        const int y0 = std::max(y, area.y), y1 = std::min(y + kCell, bottom);
        for (int x = area.x / kCell * kCell; x < right;) {
            if (hidden(x, y0, y1)) {
                x += kCell;
                continue;
            }
            // Neighbouring visible cells are joined into one run, so a row without hidden cells
            // costs a single copy.
            const int x0 = std::max(x, area.x);
            while (x < right && !hidden(x, y0, y1)) x += kCell;
            SDL_Rect r{x0, y0, std::min(x, right) - x0, y1 - y0};
            // A run directly below one with the same columns extends it instead of adding a
            // rectangle, which keeps the number of copies down.
            auto above = std::find_if(shown.begin(), shown.end(), [&](const SDL_Rect& s) {
                return s.x == r.x && s.w == r.w && s.y + s.h == r.y;
            });
            if (above != shown.end())
                above->h += r.h;
            else
                shown.push_back(r);
        }
    }
    for (const SDL_Rect& r : shown) {
        // The whole picture is copied under a clip rather than a cut piece of it, so each pixel is
        // sampled as in a single copy. The rectangles lie inside the letterbox, so replacing the
        // standing clip lets nothing spill into the bars.
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_RenderCopy(renderer_, layers_, nullptr, &dst);
    }
    SDL_RenderSetClipRect(renderer_, hasClip_ ? &clip_ : nullptr);
}

void SdlBackend::DrawItems(const DrawList& list, size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
        const DrawItem& d = list.items[i];
        switch (d.kind) {
            case DrawKind::Sprite:
                if (d.fade < 1)
                    DrawDissolve(d);
                else
                    DrawSprite(d);
                break;
            case DrawKind::FillRect:
            case DrawKind::OutlineRect: {
                if (d.color.a <= 0) break;  // a touch area, nothing to see
                SDL_Color c = Sdl(d.color);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_FRect r{X(d.x), Y(d.y), d.w * box_.scale, d.h * box_.scale};
                if (d.kind == DrawKind::FillRect) {
                    SDL_RenderFillRectF(renderer_, &r);
                } else {
                    // A border is at least one target pixel thick, however small the window, and
                    // is laid inwards from the rectangle's edges.
                    float t = std::max(1.f, d.width * box_.scale);
                    SDL_FRect edges[4] = {{r.x, r.y, r.w, t},
                                          {r.x, r.y + r.h - t, r.w, t},
                                          {r.x, r.y, t, r.h},
                                          {r.x + r.w - t, r.y, t, r.h}};
                    SDL_RenderFillRectsF(renderer_, edges, 4);
                }
                break;
            }
            case DrawKind::Line:
                DrawLine(d);
                break;
            case DrawKind::Text:
                DrawText(d);
                break;
        }
    }
}

void SdlBackend::DrawSprite(const DrawItem& d) {
    if (!atlasTexture_ || d.color.a <= 0) return;
    SDL_Color c = Sdl(d.color);
    // All sprites share this texture and SDL keeps its colour and alpha between copies, so both
    // are set for each sprite, white ones included.
    SDL_SetTextureColorMod(atlasTexture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(atlasTexture_, c.a);
    SDL_Rect src{d.src.x, d.src.y, d.src.width, d.src.height};
    SDL_FRect dst{X(d.x), Y(d.y), d.w * box_.scale, d.h * box_.scale};
    SDL_FPoint centre{d.cx * box_.scale, d.cy * box_.scale};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    // A clipped sprite is cut from the atlas if CutPart can do it, which changes src and dst in
    // place; otherwise part stays true and the draw goes through a narrower clip. No visible pixel
    // means no draw.
    bool part = d.clipW >= 0 && !CutPart(d, src, dst);
    if (part && !ClipTo(d)) return;
    // Blending would give the same pixels, dearer; not where an edge may sample outside.
    bool copy = d.opaque && c.a == 255 && box_.OnWholePixels();
    if (copy) SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, atlasTexture_, &src, &dst, d.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    if (copy) SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
    if (part) SDL_RenderSetClipRect(renderer_, hasClip_ ? &clip_ : nullptr);
}

// A part of a picture whose pixels land on whole window pixels is cut from the
// atlas: the same pixels on every renderer. Otherwise it is clipped, which
// keeps the whole picture's sampling where the rasteriser samples per pixel.
bool SdlBackend::CutPart(const DrawItem& d, SDL_Rect& src, SDL_FRect& dst) const {
    // A turned or mirrored picture cannot be cut by plain column and row counts, so those go to
    // the clip instead.
    if (d.angle != 0 || d.flipX || d.flipY || src.w <= 0 || src.h <= 0) return false;
    auto whole = [](float v) { return v == std::floor(v); };
    float texelW = d.w / static_cast<float>(src.w), texelH = d.h / static_cast<float>(src.h);
    if (!whole(texelW * box_.scale) || !whole(texelH * box_.scale) || !whole(dst.x) ||
        !whole(dst.y))
        return false;
    // From logical pixels to picture pixels: a picture 128 wide from 32 columns has texelW 4, so
    // with d.x 100, clipX 108 and clipW 40 the columns are 2 up to, not including, 12.
    int c0 = static_cast<int>(std::lround((d.clipX - d.x) / texelW));
    int c1 = static_cast<int>(std::lround((d.clipX + d.clipW - d.x) / texelW));
    int r0 = static_cast<int>(std::lround((d.clipY - d.y) / texelH));
    int r1 = static_cast<int>(std::lround((d.clipY + d.clipH - d.y) / texelH));
    c0 = std::max(c0, 0), r0 = std::max(r0, 0), c1 = std::min(c1, src.w), r1 = std::min(r1, src.h);
    // src and dst are still untouched here, so after a false answer the caller can draw the whole
    // picture under a clip.
    if (c0 >= c1 || r0 >= r1) return false;
    float sx = texelW * box_.scale, sy = texelH * box_.scale;
    dst = {dst.x + static_cast<float>(c0) * sx, dst.y + static_cast<float>(r0) * sy,
           static_cast<float>(c1 - c0) * sx, static_cast<float>(r1 - r0) * sy};
    src = {src.x + c0, src.y + r0, c1 - c0, r1 - r0};
    return true;
}

bool SdlBackend::ClipTo(const DrawItem& d) {
    // The window pixels whose centres fall inside, as a rasteriser picks them.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // Pixel 10 has its centre at 10.5, so an edge at 10.5 still takes it and one at 10.6 starts at
    // 11. The end uses the same rule and is exclusive, so two parts that share an edge neither
    // overlap nor leave a gap.
    int x0 = first(X(d.clipX)), x1 = first(X(d.clipX + d.clipW));
    int y0 = first(Y(d.clipY)), y1 = first(Y(d.clipY + d.clipH));
    if (hasClip_) {
        // SDL holds one clip rectangle and setting it replaces the last, so the standing clip has
        // to be intersected by hand.
        x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
        x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
    }
    if (x0 >= x1 || y0 >= y1) return false;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void SdlBackend::DrawDissolve(const DrawItem& d) {
    // Pixel by pixel from the atlas picture; dissolving sprites are few and small.
    const PixelImage& img = atlas_.image();
    if (d.src.width <= 0 || d.src.height <= 0) return;
    float pw = d.w / static_cast<float>(d.src.width) * box_.scale;
    float ph = d.h / static_cast<float>(d.src.height) * box_.scale;
    for (int y = 0; y < d.src.height; ++y)
        for (int x = 0; x < d.src.width; ++x) {
            // The pattern is read at the picture's own coordinates, before mirroring, so it moves
            // with the sprite instead of staying fixed to the screen.
            if (DitherThreshold(x, y) >= d.fade) continue;
            Pixel p = img.at(d.src.x + x, d.src.y + y);
            Uint8 a = static_cast<Uint8>(p & 0xff);
            if (!a) continue;
            Color tinted =
                Color{static_cast<float>((p >> 24) & 0xff) / 255.f,
                      static_cast<float>((p >> 16) & 0xff) / 255.f,
                      static_cast<float>((p >> 8) & 0xff) / 255.f, static_cast<float>(a) / 255.f} *
                d.color;
            SDL_Color c = Sdl(tinted);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            int sx = d.flipX ? d.src.width - 1 - x : x;
            int sy = d.flipY ? d.src.height - 1 - y : y;
            // Sizes are rounded up so that a fractional pixel size leaves no gaps: at 2.5 each
            // square is 3 wide.
            SDL_FRect r{X(d.x) + static_cast<float>(sx) * pw, Y(d.y) + static_cast<float>(sy) * ph,
                        std::ceil(pw), std::ceil(ph)};
            SDL_RenderFillRectF(renderer_, &r);
        }
}

void SdlBackend::DrawLine(const DrawItem& d) {
    float ax = X(d.x), ay = Y(d.y), bx = X(d.x2), by = Y(d.y2);
    float dx = bx - ax, dy = by - ay;
    float len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, and the normal below would divide by zero.
    if (len <= 0) return;
    float half = std::max(0.5f, d.width * box_.scale / 2);
    // The normal scaled to half the width: from (0, 0) to (10, 0) at width 2 and scale 1 it is (0,
    // 1), so the corners lie at y 1 and -1. At least half a pixel each way keeps thin lines
    // visible.
    float nx = -dy / len * half, ny = dx / len * half;
    SDL_Color c = Sdl(d.color);
    SDL_Vertex v[4] = {{{ax + nx, ay + ny}, c, {0, 0}},
                       {{bx + nx, by + ny}, c, {0, 0}},
                       {{bx - nx, by - ny}, c, {0, 0}},
                       {{ax - nx, ay - ny}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void SdlBackend::DrawText(const DrawItem& d) {
    if (!text_) return;
    // Relies on TextAlignment being ordered row by row with three columns: value 5 gives column 2,
    // right, and row 1, middle.
    int col = static_cast<int>(d.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(d.alignment) / 3;  // upper, middle, lower
    int align = col == 0   ? TTF_WRAPPED_ALIGN_LEFT
                : col == 1 ? TTF_WRAPPED_ALIGN_CENTER
                           : TTF_WRAPPED_ALIGN_RIGHT;
    int px = TextPixels(d.fontSize, box_.scale);
    int wrap = static_cast<int>(std::lround(d.w * box_.scale));
    const TextCache::Entry& e = text_->Get(d.text, px, wrap, align);
    if (!e.texture) return;
    // Copied out now, because the entry behind e may be gone once the outlined text has been
    // baked.
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    float rx = X(d.x), ry = Y(d.y), rw = d.w * box_.scale, rh = d.h * box_.scale;
    // Text larger than its box is not shrunk: centred, 140 pixels in a box of 100 start 20 to the
    // left of it.
    float x = col == 0 ? rx : col == 1 ? rx + (rw - w) / 2 : rx + rw - w;
    float y = row == 0 ? ry : row == 1 ? ry + (rh - h) / 2 : ry + rh - h;
    // Placed on whole pixels at its own size, so the glyphs are not resampled.
    SDL_FRect dst{std::round(x), std::round(y), w, h};
    SDL_Color c = Sdl(d.color);
    SDL_Color o = Sdl(d.outline);
    // One font pixel on the 16-pixel grid: 32-pixel text gets a rim of 2.
    const int step = std::max(1, px / 16);
    if (o.a > 0) {
        const TextCache::Entry& baked = text_->GetOutlined(d.text, px, wrap, align, c, o, step);
        if (baked.texture) {
            const float s = static_cast<float>(step);
            // Moved up and left by the rim's width, so the letters inside land where the bare text
            // would. The colours went into the baking and need no tint here.
            SDL_FRect r{dst.x - s, dst.y - s, static_cast<float>(baked.width),
                        static_cast<float>(baked.height)};
            SDL_RenderCopyF(renderer_, baked.texture, nullptr, &r);
            return;
        }
    }
    // Looked up again: baking may have emptied the cache.
    SDL_Texture* texture = text_->Get(d.text, px, wrap, align).texture;
    if (!texture) return;
    if (o.a > 0) {
        // The rim is the text itself, one font pixel out in all eight directions.
        SDL_SetTextureColorMod(texture, o.r, o.g, o.b);
        SDL_SetTextureAlphaMod(texture, o.a);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                SDL_FRect r{dst.x + static_cast<float>(dx * step),
                            dst.y + static_cast<float>(dy * step), w, h};
                SDL_RenderCopyF(renderer_, texture, nullptr, &r);
            }
    }
    // Needed after the rim, whose colour the cached texture would otherwise keep; the text comes
    // last to lie on top.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

// Builds a list of two texts and plays it through Draw. The positions are logical pixels that fit
// a 1280 by 720 screen: 80 plus 1120 leaves 80 free on the right.
void SdlBackend::DrawMessage(const std::string& title, const std::string& message,
                             const Letterbox& box) {
    DrawList list;
    list.clearColor = {0.1f, 0.11f, 0.17f, 1};
    DrawItem t;
    t.kind = DrawKind::Text;
    t.x = 80, t.y = 120, t.w = 1120, t.h = 80;
    t.text = title;
    t.fontSize = 40;
    t.color = {0.82f, 0.27f, 0.28f, 1};
    list.items.push_back(t);
    // The list holds a copy of the title, so the same item is reused and keeps its left edge and
    // width for the message.
    t.y = 220, t.h = 440;
    t.text = message;
    t.fontSize = 24;
    t.color = {0.96f, 0.96f, 0.96f, 1};
    list.items.push_back(t);
    Draw(list, box);
}

}  // namespace jb
