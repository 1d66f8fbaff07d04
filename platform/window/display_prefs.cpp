/*
 * Reads the window's settings from the store with bounds applied, writes its place back, and times
 * frames against the display. SaveWindowPlace has to run while the window is still windowed.
 */
#include "platform/window/display_prefs.h"

#include <SDL.h>

#include <algorithm>

#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {

DisplayPrefs ReadDisplayPrefs(const PrefsStore& p) {
    DisplayPrefs d;
    // Just 1 means fullscreen, while any value but 0 means vsync.
    d.fullscreen = p.GetInt(prefs::Fullscreen, prefs::kFullscreenDefault) == 1;
    d.vsync = p.GetInt(prefs::Vsync, prefs::kVsyncDefault) != 0;
    d.width = std::clamp(p.GetInt(prefs::WindowWidth, prefs::kWindowWidthDefault), 320, 16384);
    d.height = std::clamp(p.GetInt(prefs::WindowHeight, prefs::kWindowHeightDefault), 180, 16384);
    d.x = p.GetInt(prefs::WindowX, prefs::kWindowCentered);
    d.y = p.GetInt(prefs::WindowY, prefs::kWindowCentered);
    // A place far off every screen (a monitor since unplugged) is no place: centre instead.
    d.centred = d.x == prefs::kWindowCentered || d.y == prefs::kWindowCentered ||
                std::abs(d.x) > 65536 || std::abs(d.y) > 65536;
    return d;
}

void SaveWindowPlace(SDL_Window* window, PrefsStore& p) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &x, &y);
    auto set = [&p](const char* key, int v) {
        // The fallback v + 1 differs from v, so a missing key gets written and an unchanged one
        // does not.
        if (p.GetInt(key, v + 1) != v) p.SetInt(key, v);
    };
    set(prefs::WindowWidth, w);
    set(prefs::WindowHeight, h);
    set(prefs::WindowX, x);
    set(prefs::WindowY, y);
}

int DisplayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void FramePacer::Wait(int hz) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(std::max(hz, 1));
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call, or one over a period late, counts from now; a smaller delay keeps the
    // schedule and shortens the next sleep.
    if (next_ == 0 || now > next_ + period) next_ = now;
    next_ += period;
    if (now < next_) {
        // Rounds down to whole milliseconds; next_ keeps the exact deadline, so the rounding does
        // not add up.
        uint64_t ms = (next_ - now) * 1000 / freq;
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
}

}  // namespace jb
