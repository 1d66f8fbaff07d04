#pragma once
// Fullscreen on the desktop's terms where a window manager places windows. Where
// none does (a bare X server: a kiosk, Xvfb), SDL's request goes unanswered while
// SDL reports the display's size: the game would lay out and draw a screen the
// window does not have, and only a corner of it would show. There the window
// itself is made borderless and as large as its display, and put back after.
#include <SDL_rect.h>

struct SDL_Window;

namespace jb {

class FullscreenSwitch {
public:
    // Whether a window manager answers for the window (true but on a bare X server).
    static bool Managed(SDL_Window* window);

    // The window with its renderer (which may have made it anew), and SDL's
    // fullscreen flag when it starts fullscreen; `windowed` is where it goes
    // when the player leaves fullscreen.
    void Attach(SDL_Window* window, bool managed, const SDL_Rect& windowed);
    bool on() const;
    void Set(bool on);

private:
    bool Cover();  // the whole display; false when SDL does not know it

    SDL_Window* window_ = nullptr;
    bool managed_ = true;
    bool own_ = false;  // made fullscreen here
    SDL_Rect windowed_{};
};

}  // namespace jb
