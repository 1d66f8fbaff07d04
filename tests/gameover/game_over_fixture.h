/*
 * Builds an engine around the real assets but leaves the screen unloaded, so that a test can first
 * write prefs, coins and ad behaviour, then call Open to load the scene with them. From there
 * Click and Frames drive the screen, and the lookup helpers read what it shows. Tests with a table
 * of cases call TearDown and SetUp again per case, so the pair must give a fresh state on the same
 * fixture object.
 */
#pragma once
// The shipped game-over scene with a data store carried over from the title
// scene, fake ads and game services, and scene loads by index recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/run_state.h"
#include "gameover/game_over_manager.h"
#include "gameover/game_over_reward.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/asset_content.h"
#include "platform/services/ads.h"
#include "platform/services/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/save_system.h"
#include "tests/support/recorded_scenes.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/tags.h"

namespace jb::testing {

class GameOverTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    // The save directory is emptied and set before the data store exists, so no earlier save can
    // leak in. Log, Trace and the run state outlive an engine and are reset here, otherwise cue
    // counts would carry over between cases.
    void SetUp() override {
        dir_ = UniqueTestDir("jb-gameover");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SaveSystem::SetDataDirectory(dir_);
        ResetRunState();
        Log::Clear();
        Trace::Clear();

        content_ = std::make_shared<RecordedScenes>(
            std::make_shared<AssetContent>(JB_SOURCE_ASSETS, CreateGameRegistry()));
        EngineConfig cfg;
        cfg.content = content_;
        engine_ = std::make_unique<Engine>(std::move(cfg));
        InstallUiHitTest(*engine_);
        // The engine owns both fakes; the fixture keeps plain pointers to them, which are good
        // only until engine_ is reset.
        services_ = static_cast<FakeGameServices*>(
            &engine_->setService<GameServices>(std::make_unique<FakeGameServices>(*engine_)));
        ads_ =
            static_cast<FakeAds*>(&engine_->setService<Ads>(std::make_unique<FakeAds>(*engine_)));

        // The title scene's data store, which outlives the switch.
        GameObject& go = engine_->CreateObject("DataManager");
        go.setTag(tags::DataManager);
        store_ = &engine_->AddComponent<DataManager>(go);
        engine_->Activate(go);
    }
    // The engine goes first, so none of its objects is still alive when the save directory is
    // deleted.
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    PrefsStore& prefs() { return engine_->prefs(); }

    // Loads by path with index -1, so content_->requested holds just the loads the screen itself
    // asks for later. One frame has already passed when this returns, which tests that count
    // frames must include.
    void Open() {
        std::string error;
        ASSERT_TRUE(engine_->LoadSceneNow(
            {-1, std::string(JB_SOURCE_ASSETS) + "/scenes/game_over.json"}, &error))
            << error;
        screen_ = engine_->FindObjectOfType<GameOverManager>();
        reward_ = engine_->FindObjectOfType<GameOverReward>();
        ASSERT_TRUE(screen_ && reward_);
        Frames(1);
    }
    // Service and ad replies are delivered after the step, so the scene's next update sees them
    // one frame later. That is why callers wait completionFrames + 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(kDt);
            PumpServices(*engine_);
            ads_->Pump();
        }
    }
    // A press and release on a named object, delivered on the next frame.
    void Click(const char* name) {
        GameObject* go = engine_->Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine_->QueuePointerOnObject(*go, 0, true);
        engine_->QueuePointerOnObject(*go, 0, false);
        Frames(1);
    }
    // Finds hidden texts too. It uses EXPECT because a gtest ASSERT can return only from a void
    // function.
    Text& TextOf(const char* name) {
        GameObject* go = engine_->FindIncludingInactive(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<Text>();
    }
    // The text on a named child of a button: its "Label" or its "Price".
    Text& PartOf(const char* button, const char* part) {
        Transform* t = ButtonOf(button).gameObject().transform().Find(part);
        EXPECT_NE(t, nullptr) << button << "/" << part;
        return *t->gameObject().GetComponent<Text>();
    }
    Button& ButtonOf(const char* name) {
        return *engine_->FindIncludingInactive(name)->GetComponent<Button>();
    }
    // A missing object counts as inactive, and so does one whose parent is hidden.
    bool Active(const char* name) {
        GameObject* go = engine_->FindIncludingInactive(name);
        return go && go->activeInHierarchy();
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    std::filesystem::path dir_;
    std::shared_ptr<RecordedScenes> content_;
    std::unique_ptr<Engine> engine_;
    FakeGameServices* services_ = nullptr;
    FakeAds* ads_ = nullptr;
    DataManager* store_ = nullptr;
    GameOverManager* screen_ = nullptr;
    GameOverReward* reward_ = nullptr;
};

}  // namespace jb::testing
