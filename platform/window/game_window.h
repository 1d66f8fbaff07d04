#pragma once
// The game's window: SDL video, the renderer with vsync, the generated atlas,
// devices feeding the engine's input, F11 fullscreen and focus handling.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/sprite_atlas.h"
#include "platform/core/ref.h"
#include "platform/render/draw_list.h"
#include "platform/render/letterbox.h"
#include "platform/render/motion_interpolator.h"
#include "platform/window/controls_mode.h"
#include "platform/window/display_prefs.h"
#include "platform/window/frame_overlay.h"
#include "platform/window/frame_timing.h"
#include "platform/window/fullscreen_switch.h"
#include "platform/window/input_map.h"
#include "platform/window/nav_input.h"
#include "platform/window/scene_fade.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
struct SDL_KeyboardEvent;

namespace jb {

class TextCatalog;

class Engine;
class SdlBackend;

struct WindowOptions {
    std::string title = "Jetbolt";
    int width = 1280, height = 720;
    std::string artDir;  // assets/art
    bool vsync = true;
    bool fullscreen = false;
    bool centred = true;
    int x = 0, y = 0;
    // Without vsync, hold frames to the display's rate (off for runs of a fixed length).
    bool capFrames = true;
    std::string screenshotDir;  // F12 saves here
};

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and builds the atlas; false with a message (no display, bad art, no font).
    bool Open(const WindowOptions& options, std::string* error);
    // Draws the engine's scene in its render step from now on.
    void Attach(Engine& engine);
    // Reads pending events into the engine's input; false once the player closes the window.
    bool PumpEvents(Engine& engine);
    // Frames until the window is closed, or until `frames` frames have run when above 0.
    void Run(Engine& engine, long long frames = 0);
    // Ends Run after the current frame (the menu's quit).
    void RequestClose() { quit_ = true; }
    // Saves the picture of the given frame as a PNG, read back before it is presented.
    void RequestScreenshot(std::string path, long long frame);
    // After Run: whether the requested screenshot was written, and why not.
    bool screenshotWritten() const { return shotWritten_; }
    const std::string& screenshotError() const { return shotError_; }
    // Every frame's cost but the first (the scene's start) and the screenshot's.
    const FrameTiming& timing() const { return timing_; }

    // Shows a message instead of the game until the window is closed.
    void ShowMessage(const std::string& title, const std::string& message);

    // Hooks: the run manager pauses on focus loss; recording sees every input action.
    std::function<void()> onFocusLost;
    // Escape with no cancel button on screen: true when the game used it (else nothing).
    std::function<bool()> onEscape;
    std::function<void()> onFocusGained;
    std::function<void(long long frame, const std::vector<InputAction>&)> onInput;
    // Around each engine frame of Run (frames count from 1): a replay feeds its script here.
    std::function<void(long long frame)> onBeforeFrame;
    std::function<void()> onAfterFrame;

    const SpriteAtlas& atlas() const { return atlas_; }
    // The SDL render driver in use ("opengl", "software"...), for reports.
    std::string rendererName() const;
    const ControlsMode& controls() const { return controls_; }
    Letterbox letterbox() const;
    void ToggleFullscreen();
    // A short line over the game for a few seconds.
    void Note(const std::string& text, double seconds = 3);
    void SetFullscreen(bool on);
    bool vsyncActive() const;
    // The frame cap in force: 0 when the display paces the frames or nothing caps them.
    int frameCap() const;

private:
    void SetIcon(const std::vector<SheetDesc>& sheets);
    // Follows the settings when the menu changes them; F11 and Alt+Enter write them.
    void FollowDisplayPrefs(Engine& engine);
    void SetVsync(bool on);
    void CheckVsyncHolds(double frameSeconds);
    bool HandleWindowKey(Engine& engine, const SDL_KeyboardEvent& key);
    void Render(Engine& engine);
    // The picture to draw this frame: the scene's, or the last one of the scene
    // before while it fades out; either with the fade's ink over it.
    DrawList& FadedPicture(Engine& engine, DrawList& scene);
    void Feed(Engine& engine, const std::vector<InputAction>& actions);
    void NoteDeviceUse(Engine& engine);
    void Capture();
    // Writes the drawn picture as a PNG; false with the reason.
    bool SavePicture(const std::string& path, std::string* error);
    void TakePlayerScreenshot();
    // A note's words in both languages; the key itself before an engine is attached.
    std::string Words(const char* key) const;

    SDL_Window* window_ = nullptr;
    FullscreenSwitch fullscreen_;
    SDL_Renderer* renderer_ = nullptr;
    SpriteAtlas atlas_;
    std::unique_ptr<SdlBackend> backend_;
    InputMapper mapper_;
    NavInputMapper nav_;  // menu focus inputs, fed beside the game's
    ControlsMode controls_;
    MotionInterpolator motion_;
    std::map<int, _SDL_GameController*> pads_;  // by instance id
    bool quit_ = false;
    bool capFrames_ = true;
    int lastFullscreenPref_ = -1, lastVsyncPref_ = -1;
    int refreshRate_ = 60;
    FramePacer pacer_;
    bool vsyncChecked_ = false, vsyncIgnored_ = false;
    std::vector<double> vsyncFrames_;
    std::string screenshotDir_;
    bool playerShot_ = false;             // F12: saved after the next draw
    const TextCatalog* texts_ = nullptr;  // the attached engine's, for the notes
    FrameOverlay overlay_;
    std::string shotPath_, shotError_;
    long long shotFrame_ = -1;
    bool shotWritten_ = false;
    FrameCost cost_;  // the current frame's, filled as it goes
    FrameTiming timing_;
    SceneFade sceneFade_;
    Lifetime life_;  // bounds the scene-loaded listener
    int sceneLoads_ = 0, fadedLoads_ = -1;
    DrawList lastPicture_, fadingOut_;
    bool hasPicture_ = false;
};

}  // namespace jb
