#pragma once
// The whole game on a fresh data folder of its own, started at the title scene,
// for fixtures that drive the title's menus in process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/scenes.h"

namespace jb::testing {

class TitleScene : public ::testing::Test {
protected:
    explicit TitleScene(const std::string& dirPrefix) : data(UniqueTestDir(dirPrefix)) {}

    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        GameSetup setup;
        setup.assets = JB_SOURCE_ASSETS;
        setup.dataDir = data;
        engine = CreateGameEngine(setup);
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow({scenes::Title, ""}, &error)) << error;
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
    std::unique_ptr<Engine> engine;
};

}  // namespace jb::testing
