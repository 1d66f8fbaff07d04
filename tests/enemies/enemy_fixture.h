/*
 * SetUp builds the world in a fixed order and lets it run for 0.1 s, so each test starts with
 * components that have been through their first frames and with an empty log. A test then creates
 * objects with Obj, adds components with Add, activates them and moves time on with Run. Results
 * are read back through the hero's health, object counts by name, warnings in the log and
 * achievement steps.
 */
#pragma once
// A small world for the enemy tests: the game's engine with a fake game
// service, a sound player with no sounds (so each cue leaves a warning to
// count), a camera shake and a hero at the origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "camera/camera_shake.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_desc.h"
#include "platform/services/game_services.h"
#include "sound/audio_manager.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb::testing {

struct EnemyTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    // This and the pointers below refer to objects the engine owns, so they are valid only as long
    // as it lives.
    FakeGameServices* services = nullptr;
    CameraShake* shake = nullptr;
    GameObject* hero = nullptr;
    PlayerMovement* pm = nullptr;
    BoxCollider2D* heroBox = nullptr;

    void SetUp() override {
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        engine = CreateGameEngine(setup);
        // The cast holds because the service passed in is made on this very line; the fake's type
        // is needed to read the achievements back.
        services = static_cast<FakeGameServices*>(
            &engine->setService<GameServices>(std::make_unique<FakeGameServices>(*engine)));
        services->SignIn([](bool) {});
        engine->prefs().SetInt(prefs::CSMultiplier, 1);
        GameObject& audio = engine->CreateObject("Audio");
        engine->AddComponent<AudioManager>(audio);
        engine->Activate(audio);
        GameObject& cam = engine->CreateObject("Shake");
        shake = &engine->AddComponent<CameraShake>(cam);
        engine->Activate(cam);

        hero = &engine->CreateObject(tags::Player);
        hero->setTag(tags::Player);
        auto& body = engine->AddComponent<Rigidbody2D>(*hero);
        body.gravityScale = 0;
        heroBox = &engine->AddComponent<BoxCollider2D>(*hero);
        pm = &engine->AddComponent<PlayerMovement>(*hero);
        engine->Activate(*hero);
        Run(0.1f);
        // Warnings logged while the world was being set up would otherwise be counted by Cues.
        Log::Clear();
    }
    // The log is shared by the whole process, so it is emptied for whichever test comes next.
    void TearDown() override { Log::Clear(); }

    // The object comes back not yet activated, so that components can be added and their fields
    // set first. The caller has to call Activate.
    GameObject& Obj(const std::string& name, Vector3 pos = {}) {
        GameObject& go = engine->CreateObject(name);
        go.transform().setPosition(pos);
        return go;
    }
    template <class T>
    T& Add(GameObject& go) {
        return engine->AddComponent<T>(go);
    }
    // A static collider to aim rays and contacts at.
    GameObject& Block(const std::string& name, Vector3 pos, Vector2 size = {1, 1},
                      const char* tag = "Untagged") {
        GameObject& go = Obj(name, pos);
        go.setTag(tag);
        Add<BoxCollider2D>(go).size = size;
        engine->Activate(go);
        return go;
    }
    // A template that spawns a bare object of that name.
    static Template Blank(const std::string& name) {
        auto d = std::make_shared<ObjectDesc>();
        d->name = name;
        return Template(d);
    }
    void Run(float seconds, double dt = 0.02) {
        // Adding up floats can leave t a hair below the target, which would cost an extra step.
        // The slack of 1e-4 prevents that: Run(0.1f) makes five steps of 0.02 s. A length that is
        // no multiple of dt is rounded up to a whole step.
        for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(dt)) engine->Step(dt);
    }
    void PlaceHero(Vector3 p) {
        hero->transform().setPosition(p);
        // The body keeps a position of its own, so both are moved and neither holds on to the old
        // place.
        if (auto* b = hero->GetComponent<Rigidbody2D>()) b->setPosition({p.x, p.y});
    }
    int Health() const { return pm->currentHealth; }
    // Objects already marked for destruction are left out, even before the step that removes them.
    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* go : engine->AllObjects())
            if (go->name() == name && !go->destroyPending()) ++n;
        return n;
    }
    // The whole text has to match the sound player's warning, so a change of its wording would
    // make each count 0.
    static int Cues(const std::string& cue) {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            if (l.text == "Sound: " + cue + " not found!") ++n;
        return n;
    }
    int Steps(AchievementNames id) const {
        // The enum value serves as the index, so the fake must list its achievements in the enum's
        // order.
        return services->Achievements()[static_cast<size_t>(id)].steps;
    }
};

}  // namespace jb::testing
