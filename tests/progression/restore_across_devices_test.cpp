// One player, two phones, one cloud: phone A plays and saves while signed in; phone B starts
// fresh, taps restore on the first-start panel, and ends up with A's coins, points and level
// in its store and in a save file of its own. Both run the panels' test scene frame by frame;
// there the profile window stays shut until asked for, as in the title scene, since its
// refresh saves and a fresh save date would outrank the cloud's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/game_services.h"
#include "platform/services/safe_file.h"
#include "platform/services/saved_games.h"
#include "platform/ui/text.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/profile_manager.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_system.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/pref_keys.h"

namespace jb::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

// A phone: its own data folder, the shared cloud folder, the whole game's services. Its
// engine's frames deliver the service completions themselves (CreateGameEngine hooks them).
class Phone {
public:
    Phone(const fs::path& dataDir, const fs::path& cloudDir) : dataDir_(dataDir) {
        GameSetup setup;
        setup.dataDir = dataDir;
        setup.cloudDir = cloudDir;
        // Each phone's clock starts an hour after the one before: later phones save later.
        static long long start = GameSetup{}.manualWallClockStart;
        setup.manualWallClockStart = start;
        start += 3600;
        engine_ = CreateGameEngine(setup);
        std::string error;
        fs::path scene = FindAssetsRoot() / "scenes/test/profile_panels.json";
        EXPECT_TRUE(engine_->LoadSceneNow({-1, scene.string()}, &error)) << error;
        Frames(1);
    }

    Engine& engine() { return *engine_; }
    DataManager& store() { return *DataManager::instance; }
    GameServices& services() { return *engine_->service<GameServices>(); }
    fs::path saveFile() const { return dataDir_ / SaveSystem::kFileName; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(kDt);
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    // A tap on a button of the scene: down in one frame, up in the next.
    void Tap(const char* name) {
        GameObject* button = engine_->Find(name);
        ASSERT_NE(button, nullptr) << name << " is not on screen";
        engine_->QueuePointerOnObject(*button, 0, true);
        Frames(1);
        engine_->QueuePointerOnObject(*button, 0, false);
        Frames(1);
    }
    std::string Status() {
        GameObject* t = engine_->FindIncludingInactive("DebugText");
        return t ? t->GetComponent<Text>()->text : "";
    }
    bool PanelOpen() { return engine_->FindIncludingInactive("RestorePanel") != nullptr; }
    // The profile window's counter, which the restore panel refreshes.
    CoinsManager& coinDisplay() {
        return *engine_->FindIncludingInactive("ProfileWindow")
                    ->GetComponent<ProfileManager>()
                    ->coinsManager.get();
    }

private:
    fs::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

class RestoreAcrossDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = UniqueTestDir("jb-two-phones");
        fs::remove_all(root_);
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(root_); }

    std::optional<nrbf::SaveStateRecord> CloudRecord() {
        auto bytes = ReadWholeFile(root_ / "cloud" / "jetbolt.save", nullptr);
        return bytes ? nrbf::ReadSaveStateBuffer(*bytes) : std::nullopt;
    }

    fs::path root_;
};

TEST_F(RestoreAcrossDevicesTest, SecondPhoneRestoresWhatTheFirstSaved) {
    nrbf::DateTime savedOnA;
    {
        Phone a(root_ / "phoneA", root_ / "cloud");
        a.Tap("NewUserButton");
        ASSERT_TRUE(a.FramesUntil([&] { return !a.PanelOpen(); }));
        a.services().SignIn(nullptr);  // as the title scene does at start
        ASSERT_TRUE(a.FramesUntil([&] { return a.services().IsSignedIn(); }));
        a.Frames(10);  // the sign-in's reload finds an empty cloud: nothing to take

        a.Tap("ProfileButton");  // its refresh saves, and so commits to the cloud
        a.coinDisplay().TakeCoins(250);
        a.store().exp = 40;
        a.store().playerLevel = 3;
        a.store().bestTime1 = 95;  // local-only values: the cloud does not carry them
        a.store().highScore2 = 12;
        a.store().SavePlayer();
        savedOnA = a.store().saveDate;
        ASSERT_TRUE(a.FramesUntil([&] { return CloudRecord() && CloudRecord()->coins == 250; }));
    }
    auto cloud = CloudRecord();
    // The open profile window may have saved again since; the cloud holds the last one.
    EXPECT_GE(cloud->LastSaveTime.ticks(), savedOnA.ticks());
    EXPECT_EQ(cloud->coins, 250);
    EXPECT_EQ(cloud->exp, 40);
    EXPECT_EQ(cloud->playerLevel, 3);

    Log::Clear();
    Phone b(root_ / "phoneB", root_ / "cloud");
    EXPECT_EQ(b.store().coins, 0);
    EXPECT_EQ(b.store().playerLevel, 1);
    EXPECT_FALSE(fs::exists(b.saveFile()));
    EXPECT_EQ(b.engine().prefs().GetInt(prefs::isFirstTime, 1), 1);
    EXPECT_TRUE(b.PanelOpen());

    b.Tap("RestoreButton");
    EXPECT_EQ(b.Status(), "Login...");
    ASSERT_TRUE(b.FramesUntil([&] { return b.Status().rfind("Loaded save! : at ", 0) == 0; }))
        << b.Status();
    // The store has reconciled (and saved) before the panel reads the record.
    EXPECT_TRUE(b.Status().ends_with("\n Coins: 250\n Points: 40\n PlayerLevel: 3")) << b.Status();
    EXPECT_EQ(b.store().coins, 250);
    EXPECT_EQ(b.store().exp, 40);
    EXPECT_EQ(b.store().playerLevel, 3);
    EXPECT_EQ(b.coinDisplay().coinsText->text, "250");
    EXPECT_EQ(b.engine().prefs().GetInt(prefs::isFirstTime, 1), 0);

    double loadedAt = b.engine().time().time();
    ASSERT_TRUE(b.FramesUntil([&] { return !b.PanelOpen(); }, 200));
    EXPECT_NEAR(b.engine().time().time() - loadedAt, 2.0, 2 * kDt);

    auto bytes = ReadWholeFile(b.saveFile(), nullptr);
    ASSERT_TRUE(bytes) << "the restore writes phone B's own save file";
    auto file = nrbf::ReadPlayerData(*bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->coins, 250);
    EXPECT_EQ(file->exp, 40);
    EXPECT_EQ(file->playerLevel, 3);
    EXPECT_EQ(file->bestTime1, 1000);
    EXPECT_EQ(file->highScore2, 0);
    EXPECT_GE(file->saveDate.ticks(), savedOnA.ticks()) << "stamped when B reconciled";
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error) {
            EXPECT_EQ(l.text.rfind("Save file not found in", 0), 0u) << l.text;
        }
}

}  // namespace
}  // namespace jb::testing
