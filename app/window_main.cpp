#include "app/window_main.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/crash_report.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/run_state.h"
#include "app/scratch_dir.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app_version.h"
#include "menus/main_menu.h"
#include "platform/audio/sdl_audio_out.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/safe_file.h"
#include "platform/ui/button.h"
#include "platform/window/display_prefs.h"
#include "platform/window/game_window.h"
#include "platform/window/play_recorder.h"
#include "run/manager.h"
#include "vocabulary/object_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {

// The title scene when the catalog lists it; until then the sandbox map.
SceneRef DefaultScene(const std::filesystem::path& assets) {
    std::ifstream in(assets / "scenes" / "catalog.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array())
        for (const auto& s : doc["scenes"])
            if (s.is_object() && s.value("index", -1) == scenes::Title) return {scenes::Title, {}};
    return {-1, (assets / "scenes" / "sandbox.tmj").string()};
}

SceneRef ParseSceneArg(const std::string& s) {
    bool number = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    return number ? SceneRef{std::stoi(s), {}} : SceneRef{-1, s};
}

constexpr double kReplayDt = 1.0 / 60;

double GameSpeed(Engine& engine) {
    return prefs::GameSpeedFactor(engine.prefs().GetInt(prefs::GameSpeed, prefs::kGameSpeedFull));
}

// Real time at the pace the game-speed assist asks for.
class AssistClock : public Clock {
public:
    explicit AssistClock(std::function<double()> speed) : speed_(std::move(speed)) {}
    double Now() override {
        double real = real_.Now();
        now_ += (real - last_) * speed_();
        last_ = real;
        return now_;
    }

private:
    SteadyClock real_;
    std::function<double()> speed_;
    double last_ = 0, now_ = 0;
};

// F12 pictures: $XDG_PICTURES_DIR/jetbolt when the pictures folder exists, else the state folder.
std::filesystem::path ScreenshotDirectory(const std::filesystem::path& stateDir) {
    std::error_code ec;
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR");
        pictures && *pictures == '/' && std::filesystem::is_directory(pictures, ec))
        return std::filesystem::path(pictures) / "jetbolt";
    return stateDir;
}

// Pausing from outside the HUD does what its pause button does: the run stops and the
// pause menu shows. False when there is no run to pause or it is paused already. The
// stopped clock tells, not the class-wide flag, which a run left paused hands on.
bool PauseRun(Engine& engine) {
    auto* run = engine.FindObjectOfType<manager>();
    if (!run || engine.time().timeScale() == 0) return false;
    GameObject* go = engine.Find(names::PauseButton);
    auto* button = go ? go->GetComponent<Button>() : nullptr;
    if (button && button->interactable)
        button->onClick.Invoke();
    else
        run->Pause();
    return true;
}

// The log file beside the crash reports; the last run's crash report, if it left one.
std::filesystem::path StartLogging(const Options& o, const std::filesystem::path& stateDir) {
    InstallCrashReports(stateDir);
    Log::SetEcho(true);
    if (o.logLevel) Log::SetLevel(*o.logLevel);
    std::string logError;
    std::error_code dirError;
    std::filesystem::create_directories(stateDir, dirError);
    if (!Log::OpenFile(stateDir / "jetbolt.log", &logError)) Log::Warning(logError);
    Log::Info(std::string("Jetbolt ") + kVersion + " started");
    std::filesystem::path lastCrash = TakeLastCrashReport(stateDir);
    if (!lastCrash.empty())
        Log::Warning("The last run crashed; its report is " + lastCrash.string());
    return lastCrash;
}

// A replay runs on the headless runner's clock, seed and services, so the window shows
// exactly what the headless run of the same script dumps. Returns an exit code, or -1.
int PrepareReplay(const Options& o, GameSetup& setup, ScratchDir& scratch,
                  std::vector<ScriptEvent>& events) {
    if (!o.script.empty()) {
        std::string scriptError;
        if (!LoadScript(o.script, events, &scriptError)) {
            std::cerr << "jetbolt: " << scriptError << '\n';
            return 2;
        }
        setup.clock = nullptr;
        setup.seed = 1;
    }
    // ...and on its fresh install: the player's own preferences (a checkpoint left in
    // a level, the joystick mode) and save file would change what the script does,
    // and the script's writes must not reach them.
    if (!o.script.empty() && o.dataDir.empty()) {
        setup.dataDir = scratch.Create();
        setup.storesInMemory = true;
        if (setup.dataDir.empty()) {
            std::cerr << "jetbolt: cannot create a temporary data directory\n";
            return 2;
        }
    }
    // A recording runs on that clock and seed too, paced to the wall clock, so its
    // headless replay lands every jump and flight where the session did.
    if (!o.record.empty() && o.script.empty()) {
        setup.clock = nullptr;
        setup.seed = 1;
    }
    return -1;
}

WindowOptions WindowOptionsFor(const Options& o, const DisplayPrefs& display,
                               const std::filesystem::path& assets,
                               const std::filesystem::path& stateDir, long long frames) {
    WindowOptions options;
    options.artDir = (assets / "art").string();
    options.vsync = !o.noVsync && display.vsync;
    options.fullscreen = o.fullscreen.value_or(display.fullscreen);
    options.width = display.width;
    options.height = display.height;
    options.centred = display.centred;
    options.x = display.x;
    options.y = display.y;
    options.screenshotDir = ScreenshotDirectory(stateDir).string();
    // Runs of a fixed length are measurements and replays: as fast as the machine goes.
    options.capFrames = frames <= 0;
    return options;
}

// Writes every input of the session as a script line, on the frame it came.
std::unique_ptr<PlayRecorder> StartRecording(const std::string& path, std::ofstream& record,
                                             GameWindow& window) {
    record.open(path, std::ios::binary | std::ios::trunc);
    if (!record) {
        std::cerr << "jetbolt: cannot write the recording " << path << '\n';
        return nullptr;
    }
    record << "# jetbolt play recording; replay with --headless --script\n";
    auto recorder = std::make_unique<PlayRecorder>(
        record, [](long long frame, const std::string& command, const std::vector<std::string>& a) {
            ScriptEvent e;
            e.when = static_cast<double>(frame);
            e.command = command;
            e.args = a;
            return FormatScriptEvent(e);
        });
    window.onInput = [r = recorder.get()](long long frame,
                                          const std::vector<InputAction>& actions) {
        r->Record(frame, actions);
    };
    return recorder;
}

// The window's hooks into the running game: pause on focus loss and Escape, the quit
// button, and the replay's or recording's clock.
void WireWindow(GameWindow& window, Engine& engine, ScriptPlayer* replay, bool recording) {
    MainMenu::launchLinks = true;
    MainMenu::onQuit = [&window] { window.RequestClose(); };
    // Leaving the window pauses a run in progress, as a phone call would.
    // A replay keeps to its script, and a recording to what its replay will do.
    if (!replay && !recording) window.onFocusLost = [&engine] { PauseRun(engine); };
    // Escape in a run opens its pause menu (whose Resume answers the next Escape); on the
    // title it asks before quitting (its NO answers the next Escape).
    window.onEscape = [&engine] { return PauseRun(engine) || MainMenu::AskToQuit(engine); };
    if (replay) {
        window.onBeforeFrame = [&engine, replay](long long frame) {
            replay->BeforeFrame(frame);
            engine.manualClock()->Advance(kReplayDt * GameSpeed(engine));
        };
        window.onAfterFrame = [replay] { replay->AfterFrame(); };
    } else if (recording) {
        Uint64 start = SDL_GetPerformanceCounter();
        window.onBeforeFrame = [&engine, start](long long frame) {
            double due = static_cast<double>(frame - 1) * kReplayDt;
            double now = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
            if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
            engine.manualClock()->Advance(kReplayDt * GameSpeed(engine));
        };
    }
}

// What a run of a fixed length reports, and whether its screenshot was written.
int ReportRun(const Options& o, const GameWindow& window, long long frames) {
    if (o.timing || frames > 0)
        std::cout << "renderer: " << window.rendererName() << '\n'
                  << window.timing().Report() << std::flush;
    if (o.screenshot.empty()) return 0;
    if (window.screenshotWritten()) {
        std::cout << "jetbolt: wrote " << o.screenshot << '\n';
        return 0;
    }
    std::cerr << "jetbolt: " << window.screenshotError() << '\n';
    return 4;
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
    Options o;
    int code = PrepareOptions(args, o);
    return code >= 0 ? code : RunWindowed(o);
}

int RunWindowed(const Options& o) {
    const std::filesystem::path stateDir = DefaultStateDirectory();
    std::filesystem::path lastCrash = StartLogging(o, stateDir);
    // The game-speed assist slows the game's clock; read each frame, so a change applies at once.
    Engine* speedSource = nullptr;
    AssistClock clock([&speedSource] { return speedSource ? GameSpeed(*speedSource) : 1.0; });
    GameSetup setup;
    setup.clock = &clock;
    setup.dataDir = DefaultDataDirectory();
    setup.seed = Random::EntropySeed();
    std::filesystem::path assets = FindAssetsRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(assets / "scenes", ec)) {
        std::cerr << "jetbolt: the game's data is missing: no folder " << (assets / "scenes")
                  << " (reinstall the game, or point JETBOLT_ASSETS at its assets folder)\n";
        return 1;
    }
    SceneRef scene = o.scene.empty() ? DefaultScene(assets) : ParseSceneArg(o.scene);
    if (!o.dataDir.empty()) setup.dataDir = o.dataDir;
    setup.cloudDir = o.cloudDir;
    setup.offline = o.offline;
    setup.noAds = o.noAds;
    // A screenshot without a frame count shows the scene one second in.
    long long frames = o.frames > 0 ? o.frames : (o.screenshot.empty() ? 0 : 60);
    std::vector<ScriptEvent> events;
    ScratchDir scratch;
    if (int code = PrepareReplay(o, setup, scratch, events); code >= 0) return code;

    // SDL goes last: the window frees its textures and the engine its audio
    // device first, and on every way out, early returns included.
    struct SdlQuitLast {
        ~SdlQuitLast() { SDL_Quit(); }
    } sdlQuitLast;
    GameWindow window;
    ResetRunState();
    auto engine = CreateGameEngine(setup);
    speedSource = engine.get();
    std::string error;
    if (!window.Open(
            WindowOptionsFor(o, ReadDisplayPrefs(engine->prefs()), assets, stateDir, frames),
            &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 1;
    }
    if (auto audio = SdlAudioOut::Open()) engine->setService<AudioOut>(std::move(audio));
    if (!lastCrash.empty())
        window.Note(GameTexts(*engine).Show(texts::kLastRunCrashed, TextLanguages::Both) + ": " +
                        lastCrash.string(),
                    12);

    std::ofstream record;
    std::unique_ptr<PlayRecorder> recorder;
    if (!o.record.empty() && !(recorder = StartRecording(o.record, record, window))) return 2;

    AddRunWideObjects(*engine, scene);
    std::unique_ptr<ScriptPlayer> replay;
    if (!o.script.empty()) {
        replay = std::make_unique<ScriptPlayer>(*engine, nullptr, std::move(events), kReplayDt);
        replay->BeforeFrame(0);
    }
    if (!engine->LoadSceneNow(scene, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        window.ShowMessage(GameTexts(*engine).Show(texts::kSceneNotLoaded, TextLanguages::Lines),
                           error);
        return 3;
    }
    WireWindow(window, *engine, replay.get(), recorder != nullptr);
    if (!o.screenshot.empty()) window.RequestScreenshot(o.screenshot, frames);
    window.Run(*engine, frames);
    MainMenu::onQuit = nullptr;
    MainMenu::launchLinks = false;
    engine.reset();
    return ReportRun(o, window, frames);
}

}  // namespace jb
