#pragma once
// Text through SDL2_ttf in the game's font (font_lookup.h), rendered at the window's real pixel
// size so letters stay sharp at any scale, and kept until the cache fills.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <SDL_pixels.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace jb {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text of pixel size px, wrapped at wrapWidth pixels; null texture for empty text.
    const Entry& Get(const std::string& text, int px, int wrapWidth, int align);
    // The text in `fill` over its rim in `rim` (the text shifted `step` pixels in all eight
    // directions), both opaque, as one picture `step` pixels larger on every side: one copy
    // where the rim would take eight more, each blended over the whole text. Null texture
    // where the letters have pixels neither clear nor solid, which only the copies draw exactly.
    const Entry& GetOutlined(const std::string& text, int px, int wrapWidth, int align,
                             SDL_Color fill, SDL_Color rim, int step);

private:
    TTF_Font* Font(int px);
    SDL_Surface* Render(const std::string& text, int px, int wrapWidth, int align);
    void Clear();

    SDL_Renderer* renderer_;
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
    std::map<std::tuple<std::string, int, int, int, Uint32, Uint32, int>, Entry> outlined_;
    Entry empty_;
};

}  // namespace jb
