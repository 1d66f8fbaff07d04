// Fullscreen where no window manager answers: the window itself covers its
// display, so the renderer's drawable (and the layout made from it) is the
// display's size, and leaving puts the window back where it was.
#include "platform/window/fullscreen_switch.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/render/letterbox.h"

namespace jb {
namespace {

// Runs SDL's video subsystem on the dummy driver for the length of one test, so windows can be
// made without a real display. Tests assert ok before going on, and destroy their windows before
// this object goes out of scope.
struct DummyVideo {
    DummyVideo() {
        // SDL reads the hint while the video subsystem starts, so it has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        // SDL counts subsystem starts, so only a start that succeeded may be matched by a quit.
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    bool ok = false;
};

SDL_Rect Place(SDL_Window* w) {
    SDL_Rect r;
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.w, &r.h);
    return r;
}

void ExpectPlace(SDL_Window* w, const SDL_Rect& want) {
    SDL_Rect got = Place(w);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
}

TEST(FullscreenSwitch, WithoutAWindowManagerTheWindowCoversItsDisplayAndComesBack) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    const SDL_Rect windowed{40, 30, 480, 270};
    // The same round trip must work for a window that opens fullscreen and for one that does not.
    for (bool startsFullscreen : {false, true}) {
        SCOPED_TRACE(startsFullscreen ? "started fullscreen" : "started in a window");
        SDL_Window* w = SDL_CreateWindow(
            "t", windowed.x, windowed.y, windowed.w, windowed.h,
            SDL_WINDOW_RESIZABLE | (startsFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        ASSERT_NE(w, nullptr) << SDL_GetError();
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        FullscreenSwitch fs;
        // The false says that no window manager will answer, so the switch has to move and size
        // the window itself. The rectangle gives it a place to go back to, which a window created
        // fullscreen does not show by its current size.
        fs.Attach(w, false, windowed);
        EXPECT_EQ(fs.on(), startsFullscreen);
        fs.Set(true);
        EXPECT_TRUE(fs.on());
        // Made here, not by SDL's flag, which no one would answer.
        EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
        ExpectPlace(w, display);
        // The size is asked of the renderer and not of the window, because the layout is computed
        // from what the renderer draws to.
        int ow = 0, oh = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(r, &ow, &oh), 0) << SDL_GetError();
        EXPECT_EQ(ow, display.w);
        EXPECT_EQ(oh, display.h);
        Letterbox box = ComputeLetterbox(ow, oh, {1280, 720});
        Letterbox want = ComputeLetterbox(display.w, display.h, {1280, 720});
        EXPECT_EQ(box.width, want.width);
        EXPECT_EQ(box.height, want.height);

        fs.Set(false);
        EXPECT_FALSE(fs.on());
        ExpectPlace(w, windowed);
        // Again from the window as the player left it.
        SDL_SetWindowPosition(w, 60, 50);
        // 60, 50 differs from the rectangle given to Attach, so this round fails if the switch
        // goes back to 40, 30 instead of noting the window's place each time it enters fullscreen.
        fs.Set(true);
        ExpectPlace(w, display);
        fs.Set(false);
        ExpectPlace(w, {60, 50, windowed.w, windowed.h});
        // The renderer draws to the window, so it is destroyed first, and both go before the next
        // round makes its own.
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
    }
}

TEST(FullscreenSwitch, AWindowManagerGetsSdlsRequest) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 10, 10, 320, 180, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    FullscreenSwitch fs;
    // With true the switch leaves the change to SDL, so here the window's flags are checked and
    // not its place.
    fs.Attach(w, true, {10, 10, 320, 180});
    fs.Set(true);
    EXPECT_TRUE(fs.on());
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    fs.Set(false);
    EXPECT_FALSE(fs.on());
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so finding this one
    // bit clear rules out both kinds of fullscreen.
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    SDL_DestroyWindow(w);
}

}  // namespace
}  // namespace jb
