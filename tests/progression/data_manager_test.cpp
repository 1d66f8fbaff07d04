/*
 * Checks how the data store keeps its local file, the save manager's record and the cloud folder
 * in step. A load reads the file and, when signed in, the cloud as well; the two sides are then
 * compared, one is kept whole, and the result is saved back to both. The cases enter this path at
 * different points: some call CompareLoads directly on prepared values, others go through the
 * sign-in or LoadPlayer and step frames until the cloud has answered. The date stamped by each
 * save shows whether one took place.
 */
#include <fstream>
#include <iterator>

#include "progression/save_format/nrbf_writer.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

using DataManagerTest = ProgressionTest;

// A tick is 100 nanoseconds, so a day is 86,400 seconds times 10,000,000.
constexpr int64_t kDay = 864'000'000'000;  // ticks
constexpr int64_t kCloudTicks = 638'000'000'000'000'000;

nrbf::DateTime Local(int64_t ticks) {
    return nrbf::DateTime::FromTicks(ticks, nrbf::DateTimeKind::kLocal);
}

TEST_F(DataManagerTest, LaterCopyRemovesItselfAndLookupsFindTheFirst) {
    MakeScene();
    DataManager* first = store_;
    DataManager& copy = AddStore();
    EXPECT_EQ(DataManager::instance, first);
    // Checked before any frame has run, while the copy still exists and is only marked for
    // removal. The lookup has to find the first store even then.
    EXPECT_EQ(engine_->FindWithTag(tags::DataManager), &first->gameObject());
    EXPECT_TRUE(copy.gameObject().destroyPending());
    EXPECT_TRUE(first->gameObject().persistent());
    Frames(1);
    EXPECT_EQ(engine_->FindGameObjectsWithTag(tags::DataManager).size(), 1u);
    // Only the first one counts scenes.
    engine_->sceneLoaded.Emit(0, LoadSceneMode::Single);
    // A copy that still listened to the event would not show here, but the first store must count
    // the scene exactly once.
    EXPECT_EQ(first->scenesLoaded, 1);
}

TEST_F(DataManagerTest, CompareLoadsFollowsTheNewestSave) {
    struct Side {
        int64_t ticks;
        int32_t coins, exp, level;
    };
    struct Case {
        const char* what;
        Side local, cloud;
        bool takesCloud;
        bool writes;
        // Placed last with a default, so that only the row about kind bits has to name it. That
        // row has equal ticks and a different kind, and it must still count as a tie: the date is
        // judged by its ticks alone.
        nrbf::DateTimeKind cloudKind = nrbf::DateTimeKind::kLocal;
    };
    // The rows spell out the rule. Equal coins, exp and level mean nothing to do, whatever the
    // dates. Otherwise the side with more ticks wins, a tie goes to the local side, and the
    // outcome is saved. The winner is taken whole and not field by field: in "cloud newer", one
    // tick is enough to turn 5, 6, 2 into 9, 0, 3, so exp drops from 6 to 0.
    const Case cases[] = {
        {"same values, other dates",
         {kCloudTicks - kDay, 5, 6, 2},
         {kCloudTicks, 5, 6, 2},
         false,
         false},
        {"same values, same dates", {kCloudTicks, 5, 6, 2}, {kCloudTicks, 5, 6, 2}, false, false},
        {"differ, same ticks: local wins",
         {kCloudTicks, 5, 6, 2},
         {kCloudTicks, 9, 9, 3},
         false,
         true},
        {"same ticks, other kind bits: local wins",
         {kCloudTicks, 5, 6, 2},
         {kCloudTicks, 9, 9, 3},
         false,
         true,
         nrbf::DateTimeKind::kUtc},
        {"cloud newer", {kCloudTicks - 1, 5, 6, 2}, {kCloudTicks, 9, 0, 3}, true, true},
        {"local newer", {kCloudTicks + kDay, 5, 6, 2}, {kCloudTicks, 9, 0, 3}, false, true},
        {"new device: local date 0", {0, 0, 0, 1}, {kCloudTicks, 300, 40, 5}, true, true},
        {"only the level differs", {kCloudTicks - 1, 5, 6, 2}, {kCloudTicks, 5, 6, 3}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous round, since its existence is what tells whether this
        // round wrote one.
        fs::remove_all(dataDir_);
        MakeScene();
        DataManager& d = *store_;
        d.saveDate = Local(c.local.ticks);
        d.coins = c.local.coins;
        d.exp = c.local.exp;
        d.playerLevel = c.local.level;
        // Two values the cloud record is not given here. They must survive even when the cloud
        // side wins.
        d.highScore3 = 777;
        d.platformLevel = 4;
        SaveState cloud{};
        cloud.LastSaveTime = nrbf::DateTime::FromTicks(c.cloud.ticks, c.cloudKind);
        cloud.coins = c.cloud.coins;
        cloud.exp = c.cloud.exp;
        cloud.playerLevel = c.cloud.level;
        // The record is put in place by hand, so the comparison runs without a sign-in or any
        // cloud request.
        saveManager_->SetState(cloud);

        d.CompareLoads();

        const Side& want = c.takesCloud ? c.cloud : c.local;
        EXPECT_EQ(d.coins, want.coins);
        EXPECT_EQ(d.exp, want.exp);
        EXPECT_EQ(d.playerLevel, want.level);
        EXPECT_EQ(d.highScore3, 777);
        EXPECT_EQ(d.platformLevel, 4);
        EXPECT_EQ(fs::exists(dataDir_ / "dataManager.fun"), c.writes);
        if (c.writes) {
            // The save stamps the reconciliation time, newer than either side here.
            EXPECT_GT(d.saveDate.ticks(), kCloudTicks + kDay);
            auto file = SaveSystem::LoadPlayer();
            ASSERT_TRUE(file);
            EXPECT_EQ(file->coins, want.coins);
            EXPECT_EQ(file->highScore3, 777);
            // Mirrored back into the cloud record.
            EXPECT_EQ(saveManager_->State().coins, want.coins);
            EXPECT_EQ(saveManager_->State().LastSaveTime, d.saveDate);
        } else {
            // The date is stamped only by a save, so an unchanged date confirms that none
            // happened.
            EXPECT_EQ(d.saveDate, Local(c.local.ticks));
        }
    }
}

TEST_F(DataManagerTest, SignedOutSavesTouchOnlyTheFileButMirrorTheRecord) {
    MakeScene();
    // Cleared before both the save and the load, so the empty trace below covers the two of them:
    // signed out, neither may reach a service.
    Trace::Clear();
    store_->coins = 12;
    store_->exp = 3;
    store_->playerLevel = 2;
    store_->SavePlayer();
    store_->LoadPlayer();
    Frames(5);
    EXPECT_TRUE(Trace::Services().empty());
    EXPECT_EQ(saveManager_->State().coins, 12);
    EXPECT_EQ(saveManager_->State().exp, 3);
    EXPECT_EQ(saveManager_->State().playerLevel, 2);
    EXPECT_EQ(saveManager_->State().LastSaveTime, store_->saveDate);
}

TEST_F(DataManagerTest, SignInReloadsTheFileAndTakesANewerCloudSave) {
    // A player on a new device: no local file, a cloud save from before.
    SaveState cloudSave{};
    cloudSave.LastSaveTime = Local(kCloudTicks);
    cloudSave.coins = 300;
    cloudSave.exp = 40;
    cloudSave.playerLevel = 5;
    MakeScene();
    fs::create_directories(cloudDir_);
    {
        // The inner block closes the stream, so the bytes are on disk before the sign-in leads to
        // a cloud load.
        auto bytes = nrbf::WriteSaveStateBuffer(cloudSave);
        std::ofstream out(cloud().DataFile("jetbolt"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    Log::Clear();
    Trace::Clear();
    size_t linesWhenReported = 0;
    bool reported = false;
    services_->SignIn([&](bool ok) {
        reported = ok;
        EXPECT_TRUE(services_->IsSignedIn()) << "flag set before the caller hears";
        // Records how long the log was at the moment of the answer. The log was cleared just
        // before, so zero lines means the store had not yet tried its missing file.
        linesWhenReported = Log::Lines().size();
    });
    // Stops one frame short of the configured delay, so that the single frame after it must bring
    // the answer.
    Frames(services_->signInFrames - 1);
    EXPECT_FALSE(reported) << "the answer takes a few frames";
    Frames(1);
    ASSERT_TRUE(reported);
    EXPECT_EQ(linesWhenReported, 0u) << "the store reloads after the caller is told";
    // The reload has already run within the frame that brought the answer, as no further frame
    // passes before this check.
    EXPECT_EQ(ErrorLinesContaining("Save file not found in"), 1);

    Frames(10);
    EXPECT_EQ(store_->coins, 300);
    EXPECT_EQ(store_->exp, 40);
    EXPECT_EQ(store_->playerLevel, 5);
    auto file = SaveSystem::LoadPlayer();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->coins, 300);
    EXPECT_GT(file->saveDate.ticks(), kCloudTicks);

    // open, read, then the reconciliation's save goes back up: open, commit.
    std::vector<std::string> kinds;
    // Keeps each trace line up to its first space, which drops the arguments and leaves the kind
    // of call to compare.
    for (const std::string& s : Trace::Services()) kinds.push_back(s.substr(0, s.find(' ')));
    EXPECT_EQ(kinds, (std::vector<std::string>{"gameservices.signin", "gameservices.signin.result",
                                               "savedgames.open", "savedgames.read",
                                               "savedgames.open", "savedgames.commit"}));
    SaveState up;
    std::string why;
    std::ifstream in(cloud().DataFile("jetbolt"), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Decodes what was committed last. Its date equals the store's, so the upload is the save made
    // after the comparison and not the file placed there at the start.
    ASSERT_TRUE(MySaveManager::DeserializeState(bytes, &up, &why)) << why;
    EXPECT_EQ(up.coins, 300);
    EXPECT_EQ(up.LastSaveTime, store_->saveDate);
}

TEST_F(DataManagerTest, FailedSignInOnlyTellsTheCaller) {
    MakeScene();
    services_->failSignIn = true;
    Log::Clear();
    Trace::Clear();
    int answers = 0;
    // Starts as true, so the false expected below can only come from the callback.
    bool result = true;
    services_->SignIn([&](bool ok) {
        ++answers;
        result = ok;
    });
    Frames(10);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(services_->IsSignedIn());
    EXPECT_TRUE(Log::Lines().empty()) << "no reload";
}

TEST_F(DataManagerTest, CloudLoadFailuresLeaveTheStoreAlone) {
    struct Case {
        LocalSavedGames::Step step;
        SavedGameRequestStatus status;
        bool somethingWrong;
    };
    const Case cases[] = {
        {LocalSavedGames::Step::Open, SavedGameRequestStatus::TimeoutError, true},
        {LocalSavedGames::Step::Open, SavedGameRequestStatus::InternalError, true},
        {LocalSavedGames::Step::Open, SavedGameRequestStatus::AuthenticationError, true},
        {LocalSavedGames::Step::Open, SavedGameRequestStatus::BadInputError, true},
        {LocalSavedGames::Step::Read, SavedGameRequestStatus::InternalError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.status));
        fs::remove_all(dataDir_);
        MakeScene();
        SignIn();
        Frames(10);  // the sign-in's own load finds an empty saved game
        // The store and the record are made to differ on purpose. If the failed load still led to
        // a comparison, the difference would force a save, and either the coins or the file check
        // below would show it.
        store_->coins = 8;
        saveManager_->State().coins = 50;
        Log::Clear();
        Trace::Clear();
        cloud().InjectFailure(c.step, c.status);
        store_->LoadPlayer();
        Frames(10);
        EXPECT_EQ(Log::Contains("Something wrong"), c.somethingWrong);
        EXPECT_EQ(store_->coins, 8);
        EXPECT_FALSE(fs::exists(dataDir_ / "dataManager.fun"));
        bool read = false;
        for (const std::string& s : Trace::Services()) read |= s.rfind("savedgames.read", 0) == 0;
        // A read is traced only in the row whose open succeeds. After a failed open the chain must
        // stop there.
        EXPECT_EQ(read, c.step == LocalSavedGames::Step::Read) << "no read after a failed open";
    }
}

}  // namespace
}  // namespace jb::testing
