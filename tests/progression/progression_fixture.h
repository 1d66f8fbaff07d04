/*
 * Gives each test its own folder on disk and, on request, an engine with fake services and the
 * objects that hold and save progress. SetUp points the save system at the new folder but creates
 * no engine, so a test or a derived fixture calls MakeScene before it uses engine_ or the pointers
 * beside it. Frames then moves the game and its services forward together, and TearDown drops the
 * engine before it deletes the folder.
 */
#pragma once
// A fresh data folder and cloud folder per test, and a title scene with the
// data store, the cloud save manager and its service wrapper.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/game_services.h"
#include "platform/services/saved_games.h"
#include "progression/cloud_save.h"
#include "progression/data_manager.h"
#include "progression/save_system.h"
#include "tests/support/game_texts.h"
#include "vocabulary/tags.h"

namespace jb::testing {

namespace fs = std::filesystem;

// The counter keeps two calls apart even if they read the same clock value.
inline fs::path UniqueTempDir(const char* what) {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path p =
        fs::temp_directory_path() /
        ("jb-" + std::string(what) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    return p;
}

// Counts lines, not occurrences: a line that contains the text twice adds one.
inline int ErrorLinesContaining(const std::string& part) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) ++n;
    return n;
}

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = UniqueTempDir("prog");
        dataDir_ = root_ / "data";
        cloudDir_ = root_ / "cloud";
        SaveSystem::SetDataDirectory(dataDir_);
        Log::Clear();
        Trace::Clear();
    }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the folder still exists. The
        // error code keeps a failed removal from throwing.
        engine_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The services, then the title scene's three objects (cloud parts first, as the store
    // finds its manager at creation).
    void MakeScene(bool withCloud = true) {
        engine_ = std::make_unique<Engine>(WithShippedTexts());
        services_ = static_cast<FakeGameServices*>(
            &engine_->setService<GameServices>(std::make_unique<FakeGameServices>(*engine_)));
        cloud_ = &engine_->setService<SavedGames>(
            std::make_unique<LocalSavedGames>(*engine_, cloudDir_));
        // Without the cloud objects play_ and saveManager_ stay null, though the cloud service
        // itself is installed.
        if (withCloud) {
            GameObject& ps = engine_->CreateObject("PlayService");
            play_ = &engine_->AddComponent<PlayService>(ps);
            play_->cloudSaveName = "jetbolt";
            engine_->Activate(ps);
            GameObject& sm = engine_->CreateObject("SaveManager");
            saveManager_ = &engine_->AddComponent<MySaveManager>(sm);
            engine_->Activate(sm);
        }
        store_ = &AddStore();
    }
    // The tag is set before activation, so the store already carries it when it starts up.
    DataManager& AddStore() {
        GameObject& go = engine_->CreateObject("DataManager");
        go.setTag(tags::DataManager);
        DataManager& d = engine_->AddComponent<DataManager>(go);
        engine_->Activate(go);
        return d;
    }
    LocalSavedGames& cloud() { return static_cast<LocalSavedGames&>(*cloud_); }

    // Frames with the service pump after each, as the app runs them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(1.0 / 60);
            PumpServices(*engine_);
        }
    }
    void SignIn() {
        services_->SignIn(nullptr);
        // Runs as many frames as the fake takes to answer, so the sign-in has been delivered on
        // return.
        Frames(services_->signInFrames);
    }

    fs::path root_, dataDir_, cloudDir_;
    // Owns the scene; the raw pointers below borrow from it and dangle once it is reset.
    std::unique_ptr<Engine> engine_;
    FakeGameServices* services_ = nullptr;
    SavedGames* cloud_ = nullptr;
    PlayService* play_ = nullptr;
    MySaveManager* saveManager_ = nullptr;
    DataManager* store_ = nullptr;
};

}  // namespace jb::testing
