/*
 * Turns strings into white or outlined textures and keeps them, keyed by everything that shapes
 * the picture. A lookup that misses opens the font for that size if needed, renders a surface,
 * uploads it and stores the result, failures included. Both kinds of entry share one size limit,
 * and passing it drops them all, so a returned reference holds only until the next lookup.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace jb {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), path_(std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
}

// The renderer must outlive the cache, because the textures destroyed here belong to it.
TextCache::~TextCache() {
    Clear();
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    for (auto& [key, e] : outlined_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    outlined_.clear();
}

TTF_Font* TextCache::Font(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    // A failed open is stored as null too, so a missing font file is not tried again for this
    // size.
    fonts_[px] = f;
    return f;
}

SDL_Surface* TextCache::Render(const std::string& text, int px, int wrapWidth, int align) {
    TTF_Font* font = Font(px);
    if (!font) return nullptr;
    // Alignment is state on the font, which all texts of this size share, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(font, align);
    // A negative width would turn into a huge unsigned one; 0 breaks lines only at newlines.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(0, wrapWidth)));
}

const TextCache::Entry& TextCache::Get(const std::string& text, int px, int wrapWidth, int align) {
    if (text.empty() || px <= 0) return empty_;
    // Clamped before the key is built, so sizes 400 and 500 share one entry.
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(text, px, wrapWidth, align);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    // Texts that change every frame (timers) would pile up.
    if (entries_.size() + outlined_.size() > 512) Clear();
    // Inserted after any Clear(), which would otherwise leave this reference dangling.
    Entry& e = entries_[key];
    SDL_Surface* s = Render(text, px, wrapWidth, align);
    if (!s) return e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

namespace {

Uint32 Packed(SDL_Color c) {
    return static_cast<Uint32>(c.a) << 24 | static_cast<Uint32>(c.r) << 16 |
           static_cast<Uint32>(c.g) << 8 | c.b;
}

// The letters' pixels drawn solid in `fill` over the rim in `rim`, into `out`
// (ARGB, `step` larger on each side); false where a letter pixel is part clear.
bool BakeOutline(const SDL_Surface* text, SDL_Surface* out, Uint32 fill, Uint32 rim, int step) {
    const int w = text->w, h = text->h, pitch = text->pitch / 4, outPitch = out->pitch / 4;
    const auto* src = static_cast<const Uint32*>(text->pixels);
    auto* dst = static_cast<Uint32*>(out->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 a = src[y * pitch + x] >> 24;
            if (a != 0 && a != 255) return false;
        }
    // The rim goes first and the fill second: in a single pass, the rim of one letter pixel would
    // overwrite its neighbour's fill. With step 2, the pixel at (0, 0) puts its rim between (0, 0)
    // and (4, 4) and its fill at (2, 2), so the margin holds every write.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!(src[y * pitch + x] >> 24)) continue;
                Uint32* at = dst + (y + step) * outPitch + x + step;
                if (pass == 1) {
                    *at = fill;
                    continue;
                }
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) at[dy * step * outPitch + dx * step] = rim;
            }
    return true;
}

}  // namespace

const TextCache::Entry& TextCache::GetOutlined(const std::string& text, int px, int wrapWidth,
                                               int align, SDL_Color fill, SDL_Color rim, int step) {
    // Baking overwrites pixels instead of blending them, which matches layered copies only when
    // both colours are opaque.
    if (text.empty() || px <= 0 || fill.a != 255 || rim.a != 255 || step <= 0) return empty_;
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(text, px, wrapWidth, align, Packed(fill), Packed(rim), step);
    if (auto it = outlined_.find(key); it != outlined_.end()) return it->second;
    if (entries_.size() + outlined_.size() > 512) Clear();
    Entry& e = outlined_[key];
    SDL_Surface* rendered = Render(text, px, wrapWidth, align);
    if (!rendered) return e;
    // BakeOutline reads alpha from the top byte and steps in 4-byte pixels, so the layout must be
    // ARGB.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return e;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * step, s->h + 2 * step, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        if (BakeOutline(s, out, Packed(fill), Packed(rim), step)) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, out);
            e.width = out->w;
            e.height = out->h;
        }
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(s);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        // Nearest sampling keeps the hard edges between fill, rim and clear pixels.
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    }
    return e;
}

}  // namespace jb
