/*
 * Switches fullscreen by one of two routes chosen at Attach: SDL's desktop fullscreen, or a
 * borderless window stretched over the display. SDL's flag tells the state on the first route and
 * own_ on the second, and on() joins them. Attach has to come before Set, which does nothing
 * without a window.
 */
#include "platform/window/fullscreen_switch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(JB_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace jb {

bool FullscreenSwitch::Managed(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(JB_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Where X11 is not in use or cannot be asked, SDL's own fullscreen is kept.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A window manager after the desktop conventions names its window on the root.
    Display* display = info.info.x11.display;
    // True asks for an existing atom without creating it; None means no client has named it on
    // this server.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, so the type and count decide.
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

void FullscreenSwitch::Attach(SDL_Window* window, bool managed, const SDL_Rect& windowed) {
    window_ = window;
    managed_ = managed;
    windowed_ = windowed;
    own_ = false;
    if (managed_ || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    // Leaves SDL's fullscreen first, so that the size set by Cover is the window's own.
    SDL_SetWindowFullscreen(window_, 0);
    own_ = Cover();
}

bool FullscreenSwitch::on() const {
    if (!window_) return false;
    return own_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool FullscreenSwitch::Cover() {
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    // The display's origin matters on a second monitor, which may start at x = 1920.
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    return true;
}

void FullscreenSwitch::Set(bool on) {
    // A repeated Set(true) must stop here, or the covering size would be stored as the windowed
    // one.
    if (!window_ || on == this->on()) return;
    if (managed_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        // Read before Cover overwrites them.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        own_ = Cover();
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        own_ = false;
    }
}

}  // namespace jb
