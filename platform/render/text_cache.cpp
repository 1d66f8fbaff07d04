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

TextCache::~TextCache() {
    Clear();
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

TTF_Font* TextCache::Font(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    fonts_[px] = f;
    return f;
}

const TextCache::Entry& TextCache::Get(const std::string& text, int px, int wrapWidth, int align) {
    if (text.empty() || px <= 0) return empty_;
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(text, px, wrapWidth, align);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    if (entries_.size() > 512) Clear();  // texts that change every frame (timers) would pile up
    Entry& e = entries_[key];
    TTF_Font* font = Font(px);
    if (!font) return e;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

}  // namespace jb
