#include "app/window_main.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/script.h"
#include "frontend/main_menu.h"
#include "platform/audio/sdl_audio_out.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/services/safe_file.h"
#include "platform/window/game_window.h"
#include "platform/window/play_recorder.h"
#include "runflow/manager.h"
#include "vocabulary/scenes.h"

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

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
    Log::SetEcho(true);
    SteadyClock clock;
    GameSetup setup;
    setup.clock = &clock;
    setup.dataDir = DefaultDataDirectory();
    setup.seed = Random::EntropySeed();
    std::filesystem::path assets = FindAssetsRoot();
    SceneRef scene = DefaultScene(assets);
    std::string recordPath, screenshotPath;
    long long frames = 0;
    bool vsync = true, timing = false;
    for (size_t i = 0; i < args.size(); ++i) {
        bool more = i + 1 < args.size();
        if (args[i] == "--data-dir" && more) setup.dataDir = args[i + 1];
        if (args[i] == "--cloud-dir" && more) setup.cloudDir = args[i + 1];
        if (args[i] == "--scene" && more) scene = ParseSceneArg(args[i + 1]);
        if (args[i] == "--record" && more) recordPath = args[i + 1];
        if (args[i] == "--screenshot" && more) screenshotPath = args[i + 1];
        if (args[i] == "--frames" && more) {
            frames = std::atoll(args[i + 1].c_str());
            if (frames <= 0) {
                std::cerr << "jetbolt: --frames needs a positive number\n";
                return 2;
            }
        }
        if (args[i] == "--no-vsync") vsync = false;
        if (args[i] == "--timing") timing = true;
        if (args[i] == "--offline") setup.offline = true;
        if (args[i] == "--no-ads") setup.noAds = true;
    }

    GameWindow window;
    WindowOptions options;
    options.artDir = (assets / "art").string();
    options.vsync = vsync;
    // A screenshot without a frame count shows the scene one second in.
    if (!screenshotPath.empty() && frames <= 0) frames = 60;
    std::string error;
    if (!window.Open(options, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 1;
    }
    auto engine = CreateGameEngine(setup);
    if (auto audio = SdlAudioOut::Open()) engine->setService<AudioOut>(std::move(audio));

    std::ofstream record;
    std::unique_ptr<PlayRecorder> recorder;
    if (!recordPath.empty()) {
        record.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!record) {
            std::cerr << "jetbolt: cannot write the recording " << recordPath << '\n';
            return 2;
        }
        record << "# jetbolt play recording; replay with --headless --script\n";
        recorder = std::make_unique<PlayRecorder>(
            record,
            [](long long frame, const std::string& command, const std::vector<std::string>& a) {
                ScriptEvent e;
                e.when = static_cast<double>(frame);
                e.command = command;
                e.args = a;
                return FormatScriptEvent(e);
            });
        window.onInput = [&recorder](long long frame, const std::vector<InputAction>& actions) {
            recorder->Record(frame, actions);
        };
    }

    if (!engine->LoadSceneNow(scene, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        window.ShowMessage("The scene could not be loaded", error);
        return 3;
    }
    MainMenu::launchLinks = true;
    MainMenu::onQuit = [&window] { window.RequestClose(); };
    // Leaving the window pauses a run in progress, as a phone call would.
    window.onFocusLost = [&engine] {
        if (auto* run = engine->FindObjectOfType<manager>(); run && !manager::gameisPaused)
            run->Pause();
    };
    if (!screenshotPath.empty()) window.RequestScreenshot(screenshotPath, frames);
    window.Run(*engine, frames);
    MainMenu::onQuit = nullptr;
    MainMenu::launchLinks = false;
    engine.reset();
    if (timing || frames > 0)
        std::cout << "renderer: " << window.rendererName() << '\n'
                  << window.timing().Report() << std::flush;
    int code = 0;
    if (!screenshotPath.empty()) {
        if (window.screenshotWritten())
            std::cout << "jetbolt: wrote " << screenshotPath << '\n';
        else
            std::cerr << "jetbolt: " << window.screenshotError() << '\n', code = 4;
    }
    SDL_Quit();
    return code;
}

}  // namespace jb
