#pragma once
// Text through SDL2_ttf in the game's font (font_lookup.h), rendered at the window's real pixel
// size so letters stay sharp at any scale, and kept until the cache fills.
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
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

private:
    TTF_Font* Font(int px);
    void Clear();

    SDL_Renderer* renderer_;
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
    Entry empty_;
};

}  // namespace jb
