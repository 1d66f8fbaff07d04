// A play session recorded the way the window records it replays headless to
// the same place: the pushed box ends where it ended in the original run.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_setup.h"
#include "app/headless.h"
#include "app/script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/render/letterbox.h"
#include "platform/ui/hit_test.h"
#include "platform/window/input_map.h"
#include "platform/window/play_recorder.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Drives a live engine with hand-made SDL events, records the resulting input actions as script
// text, then runs that script through RunHeadless and compares positions. Events pass through
// InputMapper, and the same actions go both to the engine's input and to PlayRecorder, so the
// script holds what the engine received. The live engine is stepped one frame at a time and
// destroyed before the headless run starts. The comparison reads the JSON lines that run dumps.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// SDL_Event is a union, so the coordinates must be written to the member that matches the type:
// motion for moves, button for presses and releases. Button events are given the left button.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

// Gives the zero vector when the box is not found, so a missing box shows up as a wrong position
// instead of a null dereference.
Vector2 BoxPosition(Engine& engine) {
    GameObject* box = engine.Find("PushBox");
    return box ? Vector2(box->transform().position()) : Vector2{};
}

// Both tests share a scratch folder that is emptied before and after each one. Its "live"
// subfolder is the data folder of the recorded engine, which keeps that data apart from the script
// and dump files.
struct ReplayTest : ::testing::Test {
    fs::path dir = jb::testing::UniqueTestDir("jb-replay");
    std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "live");
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The box is pushed by key from frame 30 to 130 and by joystick from 160 to 260, where the drag
// from x 170 to x 80 is 90 pixels to the left. The short D press at 300 then covers the other
// direction.
TEST_F(ReplayTest, RecordedSessionReplaysHeadlessToTheSameBoxPosition) {
    constexpr long long kFrames = 420;
    // Keys, then the on-screen joystick with the mouse (its rest centre is at
    // 170, 550 of the 1280x720 screen), then a key the other way.
    std::multimap<long long, SDL_Event> session = {
        {30, Key(SDL_SCANCODE_LEFT, true)},
        {130, Key(SDL_SCANCODE_LEFT, false)},
        {160, Mouse(SDL_MOUSEBUTTONDOWN, 170, 550)},
        {165, Mouse(SDL_MOUSEMOTION, 130, 550)},
        {170, Mouse(SDL_MOUSEMOTION, 80, 555)},
        {260, Mouse(SDL_MOUSEBUTTONUP, 80, 555)},
        {300, Key(SDL_SCANCODE_D, true)},
        {318, Key(SDL_SCANCODE_D, false)},
    };

    Log::Clear();
    Trace::Clear();
    GameSetup setup;
    setup.dataDir = dir / "live";
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({-1, sandbox}, &error)) << error;

    std::ostringstream recording;
    // The recorder leaves the line format to this callback. Using FormatScriptEvent keeps the
    // recorded text in the syntax that the script parser reads back.
    PlayRecorder recorder(recording, [](long long frame, const std::string& command,
                                        const std::vector<std::string>& args) {
        ScriptEvent e;
        e.when = static_cast<double>(frame);
        e.command = command;
        e.args = args;
        return FormatScriptEvent(e);
    });
    InputMapper mapper;
    InputMapContext ctx;
    // The window and the game screen are both 1280x720, so mouse pixels map one to one onto screen
    // points.
    ctx.view = ComputeLetterbox(1280, 720, {1280, 720});
    // Tells the mapper whether a point lies on a UI element, which the joystick drag depends on.
    // It holds the engine pointer by reference, so it must not be called after the reset below.
    ctx.overUi = [&engine](Vector2 p) { return UiHitTest(*engine, p) != nullptr; };
    // Feed before the frame runs, numbered as the window numbers them.
    const double dt = 1.0 / 60.0;
    Vector2 start;
    for (long long f = 1; f <= kFrames; ++f) {
        // Several events may share a frame. equal_range yields them in insertion order, and an
        // empty range for a frame without events.
        auto [from, to] = session.equal_range(f);
        for (auto it = from; it != to; ++it) {
            std::vector<InputAction> actions = mapper.Map(it->second, ctx);
            ApplyInputActions(actions, engine->input());
            // Step has not run yet, so the frame these actions affect is one past the current
            // count. An event at f = 30 is recorded while the count is 29 and is written as frame
            // 30.
            recorder.Record(engine->time().frameCount() + 1, actions);
        }
        engine->Step(dt);
        // Frame 29 is the last one before the first key goes down, so the box has settled but has
        // not been pushed.
        if (f == 29) start = BoxPosition(*engine);
    }
    Vector2 live = BoxPosition(*engine);
    EXPECT_LT(live.x, start.x - 3) << "the session pushes the box well to the left";
    // The session has eight events, and each is expected to leave at least one line in the script.
    EXPECT_GE(recorder.lines(), 8);
    engine.reset();

    fs::path script = dir / "session.txt", dump = dir / "dump.jsonl";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before RunHeadless opens it.
    std::ofstream(script) << recording.str();
    ASSERT_EQ(RunHeadless({"--headless", "--scene", sandbox, "--frames", std::to_string(kFrames),
                           "--script", script.string(), "--dump", dump.string()}),
              0);
    std::ifstream in(dump);
    // The dump holds one JSON object per line, and the last line is the state at the end of the
    // run.
    std::string line, last;
    while (std::getline(in, line)) last = line;
    json d = json::parse(last);
    ASSERT_EQ(d["frame"], kFrames);
    // Without this flag a dump that lacks the box would skip both position checks and still pass.
    bool found = false;
    for (const json& o : d["objects"]) {
        if (o["name"] != "PushBox") continue;
        found = true;
        EXPECT_NEAR(o["position"][0].get<double>(), live.x, 1e-4) << recording.str();
        EXPECT_NEAR(o["position"][1].get<double>(), live.y, 1e-4);
    }
    EXPECT_TRUE(found);
}

// The flight on keys: Right held, Space tapped for the mini-jump, Space held for the jetpack.
// The recording of that session replays headless to the same heights, frame for frame.
TEST_F(ReplayTest, KeyboardFlightReplaysHeadlessToTheSameHeights) {
    const std::string scene = std::string(JB_SOURCE_ASSETS) + "/scenes/test/flight.tmj";
    constexpr long long kFrames = 240;
    // Space is down for 2 frames from frame 90 and for 60 frames from frame 112, which separates
    // the tap from the long hold.
    std::multimap<long long, SDL_Event> session = {
        {30, Key(SDL_SCANCODE_RIGHT, true)},   {90, Key(SDL_SCANCODE_SPACE, true)},
        {92, Key(SDL_SCANCODE_SPACE, false)},  {112, Key(SDL_SCANCODE_SPACE, true)},
        {172, Key(SDL_SCANCODE_SPACE, false)}, {200, Key(SDL_SCANCODE_RIGHT, false)},
    };
    GameSetup setup;
    setup.dataDir = dir / "live";
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({-1, scene}, &error)) << error;
    std::ostringstream recording;
    PlayRecorder recorder(recording, [](long long frame, const std::string& command,
                                        const std::vector<std::string>& args) {
        ScriptEvent e;
        e.when = static_cast<double>(frame);
        e.command = command;
        e.args = args;
        return FormatScriptEvent(e);
    });
    InputMapper mapper;
    InputMapContext ctx;
    ctx.view = ComputeLetterbox(1280, 720, {1280, 720});
    std::vector<float> live;  // feet height by frame
    for (long long f = 1; f <= kFrames; ++f) {
        auto [from, to] = session.equal_range(f);
        for (auto it = from; it != to; ++it) {
            std::vector<InputAction> actions = mapper.Map(it->second, ctx);
            ApplyInputActions(actions, engine->input());
            recorder.Record(engine->time().frameCount() + 1, actions);
        }
        engine->Step(1.0 / 60);
        GameObject* hero = engine->Find("Player");
        // The entry is added after the step, so index i holds the height at the end of frame i +
        // 1.
        live.push_back(hero ? hero->transform().position().y : 0);
    }
    engine.reset();
    // Index 80 is frame 81, nine frames before Space is first pressed, so the hero is still on the
    // ground.
    const float ground = live[80];
    // The range covers indexes 85 to 111, that is frames 86 to 112. It ends there so that the
    // climb of the long hold does not count as part of the hop.
    const float hop = *std::max_element(live.begin() + 85, live.begin() + 112);
    const float peak = *std::max_element(live.begin(), live.end());
    EXPECT_GT(hop - ground, 1.0f) << "the mini-jump clears a tile";
    EXPECT_GT(peak - hop, 2.0f) << "holding Space flies well above the hop";

    fs::path script = dir / "flight.txt", dump = dir / "flight.jsonl";
    {
        std::ofstream out(script);
        out << recording.str();
        // The dump lines follow the recorded ones, so frame numbers start over at 1 partway
        // through the file. The test relies on events being run by frame, not by their order in
        // the file.
        for (long long f = 1; f <= kFrames; ++f) out << f << " dump\n";
    }
    ASSERT_EQ(RunHeadless({"--headless", "--scene", scene, "--frames", std::to_string(kFrames),
                           "--script", script.string(), "--dump", dump.string()}),
              0);
    std::ifstream in(dump);
    std::string line;
    size_t n = 0;
    // The headless run adds a closing dump after the 240 requested ones. The size check stops the
    // loop there, before live is read past its end.
    while (std::getline(in, line) && n < live.size()) {
        json d = json::parse(line);
        for (const json& o : d["objects"])
            if (o["name"] == "Player" && o["components"].contains("PlayerMovement")) {
                EXPECT_NEAR(o["position"][1].get<double>(), live[n], 1e-4) << "frame " << n + 1;
                break;
            }
        ++n;
    }
    // Catches a dump that ends early, which would otherwise just compare fewer frames.
    EXPECT_EQ(n, live.size());
}

}  // namespace
}  // namespace jb
