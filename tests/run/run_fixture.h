/*
 * Gives each test its own engine and returns the state outside it, that is run state, random seed,
 * log and trace, to a known start both before and after. The helpers follow one order: create an
 * object, add its components, then activate it. Time moves only when a test calls Run or steps the
 * engine, so delays are exact to a frame and need no real waiting. Outcomes are read from
 * preferences, recorded scene requests and counted trace lines.
 */
#pragma once
// A bare play scene for the run-flow components: the game's registry and
// prefabs, a silent audio output, the sound player, traced game services, a
// hero, and scene loads that are only recorded (build index kept, no data).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/run_state.h"
#include "hero/player_movement.h"
#include "platform/audio/audio_out.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/math/random.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/scene_desc.h"
#include "platform/services/ads.h"
#include "platform/services/game_services.h"
#include "run/brain.h"
#include "run/levels.h"
#include "run/manager.h"
#include "run/marcadores_arcade.h"
#include "sound/audio_manager.h"
#include "tests/support/recorded_scenes.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb::testing {

class RunflowTest : public ::testing::Test {
protected:
    // One frame lasts 0.02 s, which is also the finest step in which Run can measure time.
    static constexpr double kFrame = 1.0 / 50;

    void SetUp() override {
        ResetAll();
        auto assets = std::make_shared<AssetContent>(JB_SOURCE_ASSETS, CreateGameRegistry());
        content = std::make_shared<RecordedScenes>(assets);
        EngineConfig config;
        config.content = content;
        engine = std::make_unique<Engine>(config);
        auto& out = engine->setService<AudioOut>(std::make_unique<SilentAudioOut>());
        // Captures the plain pointer, because the engine owns this output and the two end
        // together. Real time keeps the clock going while the time scale is zero.
        out.setClock([e = engine.get()] { return e->time().realtimeSinceStartup(); });
        engine->setService<GameServices>(std::make_unique<FakeGameServices>(*engine));
        engine->setService<Ads>(std::make_unique<FakeAds>(*engine));
        GameObject& audio = engine->CreateObject("AudioManager");
        // Set before activation, so the player has its sounds when it wakes.
        engine->AddComponent<AudioManager>(audio).defaultSounds = true;
        engine->Activate(audio);
        // Drops whatever the setup itself traced, so counts in a test start at zero.
        Trace::Clear();
    }
    void TearDown() override {
        // The engine goes first, so anything its teardown logs or traces is cleared by the reset
        // after it.
        engine.reset();
        ResetAll();
    }
    static void ResetAll() {
        ResetRunState();
        // The same seed for each test makes random choices repeatable and independent of the order
        // of the tests.
        GameRandom().Seed(Random::kDefaultSeed);
        Log::Clear();
        Trace::Clear();
    }

    // The hero: tagged Player, a weightless dynamic body (contacts need one) and a box.
    PlayerMovement& AddHero(Vector3 at = {}) {
        GameObject& go = engine->CreateObject("Player");
        go.setTag(tags::Player);
        go.transform().setPosition(at);
        auto& rb = engine->AddComponent<Rigidbody2D>(go);
        rb.gravityScale = 0;
        engine->AddComponent<BoxCollider2D>(go);
        auto& hero = engine->AddComponent<PlayerMovement>(go);
        // Activation comes last, when body, box and movement are all in place. The returned
        // reference is valid only as long as the engine.
        engine->Activate(go);
        return hero;
    }

    template <class T>
    T& Add(const std::string& name, Vector3 at = {}) {
        GameObject& go = engine->CreateObject(name);
        go.transform().setPosition(at);
        T& c = engine->AddComponent<T>(go);
        // The component is already active when it is returned, so a caller sets its fields before
        // the next step.
        engine->Activate(go);
        return c;
    }

    GameObject* Spawn(const std::string& prefab, Vector3 at) {
        std::string error;
        Template t = content->assets().PrefabTemplate(prefab, &error);
        EXPECT_TRUE(t) << error;
        // A missing prefab fails the test and gives null, which callers that use the result
        // directly do not check.
        return t ? engine->Instantiate(t, at, {}) : nullptr;
    }
    Template Prefab(const std::string& name) {
        std::string error;
        Template t = content->assets().PrefabTemplate(name, &error);
        EXPECT_TRUE(t) << error;
        return t;
    }

    void Run(double seconds) {
        // Rounds to the nearest frame: 0.1 s gives 5 frames. Plain truncation could lose one when
        // the division lands just below a whole number.
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    PrefsStore& prefs() { return engine->prefs(); }

    // Counts lines that are equal as a whole, so a cue name inside a longer line does not match.
    static int CountTrace(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    static int Services(const std::string& line) { return CountTrace(Trace::Services(), line); }
    static int Cues(const std::string& cue) { return CountTrace(Trace::Cues(), cue); }
    // Objects already marked for destruction do not count, so a removal shows at once.
    int Named(const std::string& name) const {
        int n = 0;
        for (GameObject* go : engine->AllObjects())
            if (go->name() == name && !go->destroyPending()) ++n;
        return n;
    }

    // Shared with the engine's configuration, so tests can read the scene loads that the engine
    // asked for.
    std::shared_ptr<RecordedScenes> content;
    std::unique_ptr<Engine> engine;
};

}  // namespace jb::testing
