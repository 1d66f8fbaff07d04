#pragma once
// The window's lasting settings (fullscreen, vsync, size and place) in the
// preferences store, and the frame cap used when the display does not pace us.
#include <cstdint>

struct SDL_Window;

namespace jb {

class PrefsStore;

struct DisplayPrefs {
    bool fullscreen = false;
    bool vsync = true;
    int width = 1280, height = 720;
    int x = 0, y = 0;
    bool centred = true;
};

// The stored settings, sizes clamped to something a window can be.
DisplayPrefs ReadDisplayPrefs(const PrefsStore& prefs);
// Size and place of a window that is not fullscreen; a fullscreen one keeps what it had.
void SaveWindowPlace(SDL_Window* window, PrefsStore& prefs);
// The refresh rate of the display the window is on; 60 when SDL does not know it.
int DisplayRefreshRate(SDL_Window* window);

// Sleeps out the rest of each frame so that frames come at most `hz` a second; a late frame
// starts the count again rather than rushing to catch up.
class FramePacer {
public:
    void Wait(int hz);

private:
    uint64_t next_ = 0;
};

}  // namespace jb
