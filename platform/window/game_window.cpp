/*
 * Owns the window, renderer, back end and gamepads, and drives the engine frame by frame. Run
 * paces the frame, follows the stored display settings and pumps events into the engine's input;
 * engine.Frame() then calls back into Render through onRender, which builds, fades, draws and
 * presents the picture. Render leaves its times in cost_, and Run works out the rest from them.
 * Open has to succeed before Run or ShowMessage, since both use the renderer and back end without
 * checking.
 */
#include "platform/window/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <filesystem>

#include "platform/art/game_icon.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/looks/screen.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/text_cache.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/hit_test.h"
#include "platform/window/input_bindings.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

double Ms(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    // The back end draws through the renderer, so it goes first; then the renderer, its window,
    // and SDL's subsystems last.
    backend_.reset();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool GameWindow::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Font and art are loaded before SDL starts, so a missing file is reported without a window
    // flashing up. Whatever a later failure leaves behind is released by the destructor.
    std::string font = FindGameFont(error);
    if (font.empty()) return false;
    std::vector<SheetDesc> sheets;
    if (!LoadArtFolder(o.artDir, sheets, error)) return false;
    atlas_.Build(sheets);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    // SDL reads this when a texture is created, so it is set before the back end uploads the
    // atlas. 0 picks nearest-pixel sampling, which keeps sprite edges hard.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Touch stays touch and the mouse stays a mouse: each gets its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int x = o.centred ? SDL_WINDOWPOS_CENTERED : o.x, y = o.centred ? SDL_WINDOWPOS_CENTERED : o.y;
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, o.width, o.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SetIcon(sheets);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // The software renderer is asked for without vsync; if it has none, frameCap takes over the
    // pacing when capFrames_ is set.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    // After the renderer, which may make the window anew.
    fullscreen_.Attach(window_, FullscreenSwitch::Managed(window_), {x, y, o.width, o.height});
    capFrames_ = o.capFrames;
    refreshRate_ = DisplayRefreshRate(window_);
    screenshotDir_ = o.screenshotDir;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Log::Info("Window " + std::to_string(w) + "x" + std::to_string(h) +
              (o.fullscreen ? ", fullscreen" : "") + ", " + rendererName() + ", display " +
              std::to_string(refreshRate_) + " Hz");
    backend_ = std::make_unique<SdlBackend>(renderer_, atlas_, font);
    if (!backend_->ok())
        return fail(std::string("cannot upload the sprite atlas: ") + SDL_GetError());
    backend_->SetKeepStillFrames(true);
    return true;
}

void GameWindow::SetIcon(const std::vector<SheetDesc>& sheets) {
    PixelImage icon = MakeGameIcon(sheets, 64);
    // The surface borrows the icon's pixels, so `icon` must outlive it. A row is width * 4 bytes,
    // at 32 bits a pixel. If the surface cannot be made, the window keeps its default icon.
    if (SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                               icon.width * 4, SDL_PIXELFORMAT_RGBA8888)) {
        SDL_SetWindowIcon(window_, s);  // SDL copies the pixels
        SDL_FreeSurface(s);
    }
}

Letterbox GameWindow::letterbox() const {
    int w = 0, h = 0;
    // Measured in output pixels, not window points, because the two differ on a high-DPI display.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ComputeLetterbox(w, h, kDefaultScreenSize);
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return std::string(info.name) + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
}

void GameWindow::ToggleFullscreen() {
    SetFullscreen(!fullscreen_.on());
}

void GameWindow::Note(const std::string& text, double seconds) {
    // Milliseconds to seconds, on the same clock Render hands to the overlay; another clock would
    // end the note at the wrong time.
    overlay_.Note(text, static_cast<double>(SDL_GetTicks64()) / 1000.0, seconds);
}

void GameWindow::SetFullscreen(bool on) {
    fullscreen_.Set(on);
}

bool GameWindow::vsyncActive() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

int GameWindow::frameCap() const {
    // 0 means no cap. Vsync does the pacing as long as it is active and has not been found to be
    // ignored.
    return capFrames_ && (!vsyncActive() || vsyncIgnored_) ? refreshRate_ : 0;
}

// Some drivers accept vsync and then do not wait: frames far quicker than the display's
// rate mean the cap must do the pacing.
void GameWindow::CheckVsyncHolds(double seconds) {
    if (vsyncChecked_ || !vsyncActive() || !capFrames_) return;
    vsyncFrames_.push_back(seconds);
    // Sixty frames are averaged so that one odd frame does not decide.
    if (vsyncFrames_.size() < 60) return;
    double avg = 0;
    for (double f : vsyncFrames_) avg += f / static_cast<double>(vsyncFrames_.size());
    vsyncChecked_ = true;
    // At 60 Hz the limit is 0.75 / 60 = 12.5 ms: an average of 8 ms turns the cap on, 16.7 ms
    // leaves the pacing to vsync.
    if (avg < 0.75 / refreshRate_) {
        vsyncIgnored_ = true;
        Log::Info("Vsync does not hold the frames here; capping at " +
                  std::to_string(refreshRate_) + " fps");
    }
}

void GameWindow::SetVsync(bool on) {
    // A refusal is just logged; vsyncActive asks the renderer itself, so the cap follows what is
    // really in force.
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0)
        Log::Warning(std::string("Vsync cannot be switched here: ") + SDL_GetError());
}

void GameWindow::FollowDisplayPrefs(Engine& engine) {
    // Only a change of the stored value moves the window, so --fullscreen and --windowed
    // hold for this start until the player chooses again.
    int fs = engine.prefs().GetInt(prefs::Fullscreen, prefs::kFullscreenDefault);
    int vs = engine.prefs().GetInt(prefs::Vsync, prefs::kVsyncDefault);
    if (lastFullscreenPref_ >= 0 && fs != lastFullscreenPref_) {
        // Saved before the switch, as the windowed size and place are gone from the window
        // afterwards.
        if (fs == 1) SaveWindowPlace(window_, engine.prefs());
        SetFullscreen(fs == 1);
    }
    if (lastVsyncPref_ >= 0 && vs != lastVsyncPref_) {
        SetVsync(vs != 0);
        // The measurement starts over, since the old verdict and samples belong to the former
        // setting.
        vsyncChecked_ = vsyncIgnored_ = false;
        vsyncFrames_.clear();
    }
    lastFullscreenPref_ = fs;
    lastVsyncPref_ = vs;
}

// F11 and Alt+Enter (fullscreen, kept for the next start), F12 (screenshot) and F3 (overlay);
// true when the key was the window's.
bool GameWindow::HandleWindowKey(Engine& engine, const SDL_KeyboardEvent& key) {
    bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                    (key.keysym.mod & KMOD_ALT);
    if (key.keysym.sym == SDLK_F11 || altEnter) {
        bool fs = !fullscreen_.on();
        if (fs) SaveWindowPlace(window_, engine.prefs());
        SetFullscreen(fs);
        engine.prefs().SetInt(prefs::Fullscreen, fs ? 1 : 0);
        // Recorded here so that FollowDisplayPrefs does not take this change for a new choice and
        // act on it again.
        lastFullscreenPref_ = fs ? 1 : 0;
        return true;
    }
    // Just a flag: the picture can be read once Render has drawn it.
    if (key.keysym.sym == SDLK_F12) return playerShot_ = true;
    if (key.keysym.sym == SDLK_F3) return overlay_.Toggle(), true;
    return false;
}

void GameWindow::Attach(Engine& engine) {
    motion_.Reset();
    engine.onRender = [this, &engine] { Render(engine); };
    texts_ = &GameTexts(engine);
    controls_ = ControlsMode(
        engine.prefs().GetInt(prefs::TouchControls, prefs::kTouchControlsDefault) == 1);
    // Loads are counted here and acted on at the next render, where FadedPicture compares the
    // count with the last one it saw.
    engine.sceneLoaded.Connect(&life_, [this](int, LoadSceneMode) { ++sceneLoads_; });
}

// Returns either `scene` itself or fadingOut_, by reference; Render compares addresses to learn
// which one was shown.
DrawList& GameWindow::FadedPicture(Engine& engine, DrawList& scene) {
    const long long frame = static_cast<long long>(engine.time().frameCount());
    // Several loads between two renders count as one scene change.
    if (sceneLoads_ != fadedLoads_) {
        fadedLoads_ = sceneLoads_;
        sceneFade_.SceneChanged(frame, hasPicture_);
    }
    const SceneFade::Look look = sceneFade_.At(frame);
    // Copied afresh each time, because the black is pushed onto the list below. Pushing it onto
    // lastPicture_ would pile up one layer a frame and darken the fade too fast.
    if (look.oldPicture) fadingOut_ = lastPicture_;
    DrawList& shown = look.oldPicture ? fadingOut_ : scene;
    if (look.black > 0) {
        DrawItem d;
        d.kind = DrawKind::FillRect;
        d.w = kDefaultScreenSize.x, d.h = kDefaultScreenSize.y;
        d.color = {0.1f, 0.11f, 0.17f, look.black};  // ink
        shown.items.push_back(d);
    }
    return shown;
}

void GameWindow::Render(Engine& engine) {
    Uint64 t0 = SDL_GetPerformanceCounter();
    motion_.Update(engine);
    DrawListOptions opt;
    opt.controlsHidden = controls_.hidden();
    // The prompt holds a pointer to the bindings but a copy of pad(), so one picture names its
    // keys or buttons consistently.
    if (const auto* bindings = engine.service<InputBindings>())
        opt.prompt = [bindings, pad = controls_.pad()](const std::string& input) {
            return bindings->PromptFor(input, pad);
        };
    opt.motion = &motion_;
    Letterbox box = letterbox();
    // Off where an edge pixel may show what lies below, or where it costs more than it saves.
    // Layers given whole are composed by the back end into one copy where it can.
    opt.skipHidden = box.OnWholePixels() && backend_->partsPayOff() && !backend_->composesLayers();
    DrawList list = BuildDrawList(engine, atlas_, opt);
    // The overlay joins the list before the fade, so the black covers it too and a kept picture
    // includes it.
    overlay_.AppendTo(list, engine, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    DrawList& shown = FadedPicture(engine, list);
    Uint64 t1 = SDL_GetPerformanceCounter();
    backend_->Draw(shown, box);
    Uint64 t2 = SDL_GetPerformanceCounter();
    // The back buffer is undefined after the present, so the picture is read before.
    if (engine.time().frameCount() == shotFrame_) Capture();
    if (playerShot_) TakePlayerScreenshot();
    // Saving a picture falls between t2 and t3, so it counts neither as draw nor as present; Run's
    // subtraction leaves it in update.
    Uint64 t3 = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    // While the old picture fades out, the new scene's list is dropped, so lastPicture_ stays the
    // old scene's.
    if (&shown == &list) {  // kept, as drawn, for the fade out of this scene
        lastPicture_ = std::move(list);
        hasPicture_ = true;
    }
    cost_.build = Ms(t0, t1);
    cost_.draw = Ms(t1, t2);
    cost_.present = Ms(t3, SDL_GetPerformanceCounter());
}

void GameWindow::RequestScreenshot(std::string path, long long frame) {
    shotPath_ = std::move(path);
    shotFrame_ = frame;
    shotWritten_ = false;
    // Set in advance, so it stands as the answer if the run ends before that frame; Capture
    // replaces or clears it.
    shotError_ = "the frame to capture never ran";
}

bool GameWindow::SavePicture(const std::string& path, std::string* error) {
    // The surface has the output's size and the format asked of SDL_RenderReadPixels, so the
    // pixels go in without conversion. The chain below stops at the first failure, and `error`
    // must not be null.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = false;
    if (!s)
        *error = std::string("cannot make the screenshot: ") + SDL_GetError();
    else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) !=
             0)
        *error = std::string("cannot read the window: ") + SDL_GetError();
    else if (IMG_SavePNG(s, path.c_str()) != 0)
        *error = "cannot write " + path + ": " + IMG_GetError();
    else
        ok = true;
    if (s) SDL_FreeSurface(s);
    return ok;
}

void GameWindow::Capture() {
    shotWritten_ = SavePicture(shotPath_, &shotError_);
    if (shotWritten_) shotError_.clear();
}

std::string GameWindow::Words(const char* key) const {
    // Before Attach there are no texts, and the key itself is shown.
    return texts_ ? texts_->Show(key, TextLanguages::Both) : key;
}

void GameWindow::TakePlayerScreenshot() {
    // Cleared first, so one key press makes one attempt even when saving fails.
    playerShot_ = false;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char name[64];
    std::strftime(name, sizeof name, "jetbolt-%Y%m%d-%H%M%S", &tm);
    std::error_code ec;
    // A failure is not checked here; it comes out below, when the file cannot be written.
    std::filesystem::create_directories(screenshotDir_, ec);
    std::filesystem::path file =
        std::filesystem::path(screenshotDir_) / (std::string(name) + ".png");
    // A second shot within the same second gets "-2", a third "-3". If the check itself fails,
    // exists returns false and the loop ends.
    for (int i = 2; std::filesystem::exists(file, ec); ++i)
        file = std::filesystem::path(screenshotDir_) /
               (std::string(name) + "-" + std::to_string(i) + ".png");
    std::string error;
    double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (SavePicture(file.string(), &error)) {
        Log::Info("Screenshot " + file.string());
        overlay_.Note(Words(texts::kScreenshotSaved) + ": " + file.string(), now);
    } else {
        Log::Warning("Screenshot not saved: " + error);
        overlay_.Note(Words(texts::kNoScreenshot) + ": " + error, now);
    }
}

void GameWindow::Feed(Engine& engine, const std::vector<InputAction>& actions) {
    if (actions.empty()) return;
    ApplyInputActions(actions, engine.input());
    // Events are pumped before engine.Frame(), so the actions belong to the frame about to run,
    // hence + 1.
    if (onInput) onInput(engine.time().frameCount() + 1, actions);
}

// The look follows the device in use and is kept for the next start.
void GameWindow::NoteDeviceUse(Engine& engine) {
    const bool wasHidden = controls_.hidden();
    controls_.Note(mapper_.lastUse());
    // Written when the look flips, not at each event. 1 stands for touch, as Attach reads it.
    if (controls_.hidden() != wasHidden)
        engine.prefs().SetInt(prefs::TouchControls, controls_.hidden() ? 0 : 1);
}

bool GameWindow::PumpEvents(Engine& engine) {
    Letterbox box = letterbox();
    InputMapContext ctx;
    ctx.view = box;
    SDL_GetWindowSize(window_, &ctx.windowWidth, &ctx.windowHeight);
    // Mouse positions come in window points; with high-DPI the output may be larger.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A 1280 point window with a 2560 pixel output gives 2, so a box at x 100 with scale 4 becomes
    // x 50 with scale 2. A window of zero width falls back to 1.
    float dpi =
        ctx.windowWidth > 0 ? static_cast<float>(ow) / static_cast<float>(ctx.windowWidth) : 1;
    ctx.view.x = static_cast<int>(static_cast<float>(box.x) / dpi);
    ctx.view.y = static_cast<int>(static_cast<float>(box.y) / dpi);
    ctx.view.scale = box.scale / dpi;
    ctx.overUi = [&engine](Vector2 p) { return UiHitTest(engine, p) != nullptr; };
    auto* bindings = engine.service<InputBindings>();
    mapper_.setBindings(bindings);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // The rest of the queue is still handled; Run stops when this method returns false.
        if (ev.type == SDL_QUIT) quit_ = true;
        bool escapeUsed = false;
        // Alt+Enter is the window's, not the menu's Enter.
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat && HandleWindowKey(engine, ev.key)) continue;
        // The controls page waits for a new key: that press is its answer, nothing else's.
        if (bindings && bindings->capturing()) {
            // When CaptureKey returns false, the key goes on to the ordinary handling below.
            if (ev.type == SDL_KEYDOWN && !ev.key.repeat &&
                bindings->CaptureKey(ev.key.keysym.scancode))
                continue;
            if (ev.type == SDL_CONTROLLERBUTTONDOWN && bindings->CapturePad(ev.cbutton.button))
                continue;
        }
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
            // Escape is Cancel while a screen has a cancel button, else the game's own
            // (a run pauses, the title asks before quitting). It never quits by itself: a
            // screen without an answer to it would lose what the player had going.
            if (ev.key.keysym.sym == SDLK_ESCAPE && !CancelButton(engine)) {
                // Stays false when no handler is set or the handler declines, and then the key's
                // menu press is let through further down.
                escapeUsed = onEscape && onEscape();
                if (auto* nav = engine.service<FocusNavigator>(); nav && escapeUsed)
                    nav->NoteKeys();
            }
        }
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The key-up events will go to another window, so what is held is let go here;
            // otherwise a held direction would stay pressed. This reaches the engine before
            // onFocusLost runs.
            Feed(engine, mapper_.ReleaseAll());
            Feed(engine, nav_.ReleaseAll());
            if (onFocusLost) onFocusLost();
        }
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            if (onFocusGained) onFocusGained();
        std::vector<InputAction> actions = mapper_.Map(ev, ctx);
        // Follows Map, which has just seen the event, so that lastUse() is up to date.
        NoteDeviceUse(engine);
        std::vector<InputAction> game;
        for (const InputAction& a : actions) {
            if (a.kind == InputActionKind::OpenGamepad) {
                // SDL numbers a pad by device index when it is added and by instance id when it is
                // removed. It is opened by index but stored under its id, so that CloseGamepad can
                // find it.
                if (SDL_GameController* pad = SDL_GameControllerOpen(a.device)) {
                    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // SDL counts opens of the same pad, so the extra one is closed to leave a
                    // single reference.
                    if (pads_.count(id))
                        SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
                    else
                        pads_[id] = pad,
                        Log::Info(std::string("Gamepad: ") + SDL_GameControllerName(pad));
                }
            } else if (a.kind == InputActionKind::CloseGamepad) {
                if (auto it = pads_.find(a.device); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
            } else {
                game.push_back(a);
            }
        }
        bool press = ev.type == SDL_KEYDOWN || ev.type == SDL_CONTROLLERBUTTONDOWN;
        // The widgets are looked up for presses alone. The navigator's own actions are appended
        // after this call, so it does not see them.
        KeepMenuKeysForTheMenu(ev, press && !NavigableWidgets(engine).empty(), game);
        for (const InputAction& a : nav_.Map(ev))
            // The Escape that opened the pause menu must not also press its Resume.
            if (!(escapeUsed && a.kind == InputActionKind::Press)) game.push_back(a);
        // Fed event by event, so a press and release within one pump reach the input in order.
        Feed(engine, game);
    }
    return !quit_;
}

void GameWindow::Run(Engine& engine, long long frames) {
    Attach(engine);
    Uint64 lastStart = 0;
    // Zero or fewer frames means running until the player quits.
    for (long long n = 1; frames <= 0 || n <= frames; ++n) {
        // Without vsync (off, or a driver without it) the frames are held to the display's
        // rate, so the game never spins a core.
        if (int cap = frameCap(); cap > 0 && n > 1) pacer_.Wait(cap);
        cost_ = {};
        // Taken after the pacer's wait, so waiting is not counted as work; the span from lastStart
        // to t0 does include it, as a frame's wall time should.
        Uint64 t0 = SDL_GetPerformanceCounter();
        if (n > 1) overlay_.AddFrame(Ms(lastStart, t0) / 1000.0);
        // Starts a frame later than the overlay, because the first interval holds the scene's
        // start and would spoil the average.
        if (n > 2) CheckVsyncHolds(Ms(lastStart, t0) / 1000.0);
        lastStart = t0;
        FollowDisplayPrefs(engine);
        if (!PumpEvents(engine)) break;
        if (onBeforeFrame) onBeforeFrame(n);
        engine.Frame();
        if (onAfterFrame) onAfterFrame();
        // Render ran inside engine.Frame(), so its parts are taken off: 10 ms in all with build 2,
        // draw 3 and present 4 leaves 1 for update.
        cost_.update =
            Ms(t0, SDL_GetPerformanceCounter()) - cost_.build - cost_.draw - cost_.present;
        // The first frame starts the scene; the screenshot's reads the picture back.
        if (n > 1 && engine.time().frameCount() != shotFrame_) timing_.Add(cost_);
    }
    // SaveWindowPlace looks at SDL's flag alone, which a window covering the display by
    // FullscreenSwitch does not carry. Asking on() keeps the display's size from being stored as
    // the window's.
    if (!fullscreen_.on()) SaveWindowPlace(window_, engine.prefs());
    // The callback holds `this` and must not be called once the window is gone.
    engine.onRender = nullptr;
}

void GameWindow::ShowMessage(const std::string& title, const std::string& message) {
    // A loop of its own that needs no engine; it ends on a quit event or Escape. F11 works here
    // too, but the choice is not stored.
    while (!quit_) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) quit_ = true;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        }
        backend_->DrawMessage(title, message, letterbox());
        SDL_RenderPresent(renderer_);
        // Holds the loop to about 60 turns a second (1000 / 16) even without vsync.
        SDL_Delay(16);
    }
}

}  // namespace jb
