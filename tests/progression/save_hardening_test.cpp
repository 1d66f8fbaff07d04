// A save that cannot be read is never replaced by a new player's, a second
// copy of the game on the same folder saves nothing, and values from the file
// or the cloud are brought into range.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/services/safe_file.h"
#include "progression/coins_manager.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_notice.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

// Fields not passed in stay zero through the empty braces, except platformLevel, which is set to
// 1. Values go in without any range check, so a test can put a record on disk that the load has to
// correct, such as coins -5.
std::vector<uint8_t> Player(int32_t coins, int32_t exp, int32_t level) {
    nrbf::PlayerDataRecord r{};
    r.coins = coins;
    r.exp = exp;
    r.playerLevel = level;
    r.platformLevel = 1;
    return nrbf::WritePlayerData(r);
}

// The parent folder is created first because some callers have just removed the whole data folder.
// An existing file at the path is cut to nothing before the new bytes go in.
void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

using SaveHardeningTest = ProgressionTest;

TEST_F(SaveHardeningTest, WhatCannotBeReadIsNeverSavedOver) {
    struct Case {
        const char* what;
        // Gets the save file's path while nothing exists there yet, and must leave something at
        // it, since the lstat that follows is asserted to succeed.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Each case blocks reading in its own way. The looping link's target is its own bare file
    // name, so resolving it leads back to the link until the system gives up.
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         "a folder, not a file"},
        {"a FIFO (must not hang)",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"a link that loops", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "Too many levels of symbolic links"},
    };
    if (::geteuid() != 0)  // root reads anything
        cases.push_back({"no permission",
                         [](const fs::path& f) {
                             // The record itself is valid, so the permission bits are the only
                             // thing that can make this load fail.
                             Write(f, Player(5000, 0, 3));
                             fs::permissions(f, fs::perms::none);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever the case before left is wiped and the log emptied, so the counts of exactly 1
        // below belong to this case alone.
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        Log::Clear();
        const fs::path file = dataDir_ / SaveSystem::kFileName;
        c.make(file);
        struct stat before {};
        // lstat looks at the entry itself. Plain stat would follow the looping link and fail
        // before the scene was even built.
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);

        // Building the scene loads the save, so the error, the problem state and the player's
        // notice must all be there before anything tries to save.
        MakeScene();
        EXPECT_EQ(ErrorLinesContaining(c.reason), 1);
        EXPECT_EQ(ErrorLinesContaining("nothing will be saved over it"), 1);
        EXPECT_EQ(SaveSystem::CurrentProblem(), SaveSystem::Problem::Unreadable);
        EXPECT_NE(SaveNoticeText(ShippedTexts()).find("NOTHING WILL BE SAVED OVER IT"),
                  std::string::npos);

        // Opening the profile saves; that must leave the player's file alone.
        store_->SavePlayer();
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        // Renaming a new file over the old one would put another inode at this path. The mode
        // compared next holds the type as well as the permission bits, so a folder, FIFO or link
        // turned into a plain file shows up too.
        EXPECT_EQ(after.st_ino, before.st_ino) << "still the same file";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(ErrorLinesContaining("Not saving to " + file.string()), 1);
        std::error_code ec;
        // The overload with an error code is needed: permissions follows links, so it fails on the
        // looping one, and the throwing form would end the test there.
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

TEST_F(SaveHardeningTest, AnOversizedSaveIsMovedAsideWhole) {
    const fs::path file = dataDir_ / SaveSystem::kFileName;
    std::vector<uint8_t> big = Player(5000, 0, 3);
    // A valid record is stretched with filler to one byte over the limit. The log must then give
    // the size as the reason, not a format error.
    big.resize(kMaxSmallFileBytes + 1, 7);
    Write(file, big);
    MakeScene();
    EXPECT_EQ(ErrorLinesContaining("file larger than 16 MiB"), 1);
    EXPECT_EQ(SaveSystem::CurrentProblem(), SaveSystem::Problem::MovedAside);
    EXPECT_NE(SaveNoticeText(ShippedTexts()).find("KEPT ASIDE"), std::string::npos);
    int kept = 0;
    // The kept copy has a varying ending after "corrupt-", so it is found by prefix: rfind from
    // position 0 matches only at the start. Its size must equal the original's, which shows
    // nothing was cut off.
    for (const auto& e : fs::directory_iterator(dataDir_))
        if (e.path().filename().string().rfind("dataManager.fun.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(fs::file_size(e.path()), big.size());
        }
    EXPECT_EQ(kept, 1);
    // Unlike an unreadable save, one moved aside leaves its name free, so saving works again in
    // the same session.
    store_->SavePlayer();
    EXPECT_TRUE(SaveSystem::LoadPlayer()) << "a new file beside the kept one";
}

TEST_F(SaveHardeningTest, ASecondCopySavesNothingAndSaysSo) {
    const fs::path file = dataDir_ / SaveSystem::kFileName;
    Write(file, Player(5000, 10, 3));
    // This leftover temporary shows who owns the folder: it must survive while the lock is held
    // elsewhere and be gone once this copy gets the lock.
    Write(dataDir_ / "dataManager.fun.tmp-a1b2c3", {1, 2, 3});
    FolderLock firstCopy;
    // The lock has to be taken before MakeScene, because the scene's start is when this copy finds
    // the folder in use.
    ASSERT_TRUE(firstCopy.Acquire(dataDir_, SaveSystem::kLockFileName, false, nullptr));

    MakeScene();
    EXPECT_EQ(store_->coins, 5000) << "it still reads the save";
    EXPECT_EQ(SaveSystem::CurrentProblem(), SaveSystem::Problem::OtherCopy);
    EXPECT_EQ(ErrorLinesContaining("in use by another copy of Jetbolt; this copy will not save"),
              1);
    EXPECT_NE(SaveNoticeText(ShippedTexts()).find("ALREADY RUNNING"), std::string::npos);
    // The change is made in memory only. Reading the file back must still give 5000, which proves
    // SavePlayer wrote nothing.
    store_->coins = 1;
    store_->SavePlayer();
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 5000);
    EXPECT_TRUE(fs::exists(dataDir_ / "dataManager.fun.tmp-a1b2c3"))
        << "the other copy's temporary is not ours to remove";

    // Once the first copy is gone, the next start owns the folder and sweeps what a kill left.
    firstCopy.Release();
    // SaveSystem is used through static calls, so its state outlasts a scene. Leaving the folder
    // and coming back makes it decide anew about the lock, as a restart would. The first copy's
    // lock must be released before this.
    SaveSystem::SetDataDirectory(root_ / "elsewhere");
    SaveSystem::SetDataDirectory(dataDir_);
    MakeScene();
    EXPECT_EQ(SaveSystem::CurrentProblem(), SaveSystem::Problem::None);
    EXPECT_TRUE(SaveNoticeText(ShippedTexts()).empty());
    EXPECT_FALSE(fs::exists(dataDir_ / "dataManager.fun.tmp-a1b2c3"));
    store_->coins = 1;
    store_->SavePlayer();
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 1);
}

TEST_F(SaveHardeningTest, OutOfRangeValuesAreCorrectedOnLoad) {
    struct Case {
        int32_t coins, exp, level;
        int32_t wantCoins, wantExp, wantLevel;
        const char* message;  // empty: nothing to say
    };
    // Coins and exp have a floor of 0, and the level is held between 1 and 9, so level 12 becomes
    // 9 while its coins and exp of 7 stay. The message lists just the corrected fields with their
    // old values: for 0, -3, -1 it names exp and playerLevel but not coins.
    const Case cases[] = {
        {5000, 30, 3, 5000, 30, 3, ""},
        {-5, 0, 1, 0, 0, 1, "coins -5"},
        {0, -3, -1, 0, 0, 1, "exp -3, playerLevel -1"},
        {7, 7, 12, 7, 7, 9, "playerLevel 12"},
        {INT32_MIN, 0, 0, 0, 0, 1, "coins -2147483648, playerLevel 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(dataDir_);
        Log::Clear();
        Write(dataDir_ / SaveSystem::kFileName, Player(c.coins, c.exp, c.level));
        MakeScene();
        EXPECT_EQ(store_->coins, c.wantCoins);
        EXPECT_EQ(store_->exp, c.wantExp);
        EXPECT_EQ(store_->playerLevel, c.wantLevel);
        // An empty message starts with the terminating zero, so a record already in range must log
        // no correction at all.
        EXPECT_EQ(ErrorLinesContaining("out-of-range values"), *c.message ? 1 : 0);
        if (*c.message) {
            EXPECT_EQ(ErrorLinesContaining(c.message), 1);
        }
    }

    // The cloud copy is checked the same way before it can win.
    SaveState cloud{};
    cloud.LastSaveTime =
        nrbf::DateTime::FromTicks(store_->saveDate.ticks() + 1, nrbf::DateTimeKind::kLocal);
    cloud.coins = -40;
    cloud.exp = 2;
    cloud.playerLevel = 99;
    // The state is set directly, with no cloud service involved, so CompareLoads meets the raw -40
    // and 99 and must bring them to 0 and 9 itself.
    saveManager_->SetState(cloud);
    Log::Clear();
    store_->CompareLoads();
    EXPECT_EQ(store_->coins, 0);
    EXPECT_EQ(store_->playerLevel, 9);
    EXPECT_EQ(ErrorLinesContaining("The cloud save held out-of-range values"), 1);
}

TEST_F(SaveHardeningTest, CoinSumsStopAtTheLimits) {
    MakeScene();
    GameObject& go = engine_->CreateObject("Coins");
    CoinsManager& c = engine_->AddComponent<CoinsManager>(go);
    engine_->Activate(go);
    Frames(1);
    c.TakeCoins(INT32_MAX);
    // The counter is already at 2147483647, so adding 5 would overflow; it must stay there instead
    // of wrapping to a negative number.
    c.TakeCoins(5);
    EXPECT_EQ(store_->coins, INT32_MAX);
    // From the top, the first call gives 2147483647 - 2147483648 = -1. The second would go below
    // the smallest int32, so it stops at INT32_MIN. The floor of 0 belongs to loading, not to
    // these sums.
    c.TakeCoins(INT32_MIN);
    c.TakeCoins(INT32_MIN);
    EXPECT_EQ(store_->coins, INT32_MIN);
}

TEST_F(SaveHardeningTest, CloudFilesThatCannotBeUsedAreNamedAndLeftAlone) {
    MakeScene();
    // Nobody signs in during this test, and a refused sign-in would hide the file errors it is
    // after.
    cloud().setRequireSignIn(false);
    const fs::path data = cloud().DataFile("jetbolt"), desc = cloud().DescriptionFile("jetbolt");
    struct Case {
        const char* what;
        std::function<void()> make;
        bool commit;  // else read
        fs::path named;
    };
    // The folders hold a subfolder "x", so they can be neither written as files nor taken away by
    // a plain remove. The FIFOs are for reading: opening one with no writer normally blocks.
    const Case cases[] = {
        {"description in the way of a commit", [&] { fs::create_directories(desc / "x"); }, true,
         desc},
        {"data in the way of a commit", [&] { fs::create_directories(data / "x"); }, true, data},
        {"a FIFO as the data (must not hang)", [&] { ASSERT_EQ(::mkfifo(data.c_str(), 0644), 0); },
         false, data},
        {"a FIFO as the description", [&] { ASSERT_EQ(::mkfifo(desc.c_str(), 0644), 0); }, false,
         desc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cloudDir_);
        fs::create_directories(cloudDir_);
        c.make();
        Log::Clear();
        // Starting from Success means a callback that never runs also fails the InternalError
        // check below.
        SavedGameRequestStatus status = SavedGameRequestStatus::Success;
        SavedGameHandle handle;
        cloud().OpenWithAutomaticConflictResolution(
            "jetbolt", DataSource::ReadCacheOrNetwork,
            ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus, SavedGameHandle h) { handle = h; });
        // The answers arrive in later frames, so the handle is empty until these have run. Opening
        // must give a handle even with the obstacle already in place, as the commit or read needs
        // it.
        Frames(3);
        ASSERT_TRUE(handle);
        if (c.commit)
            cloud().CommitUpdate(handle, {"Last save :now"}, {1, 2, 3},
                                 [&](SavedGameRequestStatus s, SavedGameHandle) { status = s; });
        else
            cloud().ReadBinaryData(
                handle, [&](SavedGameRequestStatus s, std::vector<uint8_t>) { status = s; });
        Frames(3);
        const fs::path& other = c.named == data ? desc : data;
        int named = 0, wrong = 0;
        for (const LogLine& l : Log::Lines()) {
            // The colon marks the end of the path, so a longer path that merely begins the same
            // way is not counted.
            named += l.text.find(c.named.string() + ":") != std::string::npos;
            wrong += l.text.find(other.string()) != std::string::npos;
        }
        EXPECT_GE(named, 1) << "the file that failed is named";
        EXPECT_EQ(wrong, 0) << "and not the other one";
        // The status is fixed only for a failure on the data. For the description, the log line is
        // all that is required.
        if (c.named == data) {
            EXPECT_EQ(status, SavedGameRequestStatus::InternalError);
        }
    }
}

}  // namespace
}  // namespace jb::testing
