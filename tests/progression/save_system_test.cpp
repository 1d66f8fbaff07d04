/*
 * Drives saving and loading against a real folder: MakeScene builds the store, a test fills it,
 * SavePlayer writes it, and the checks read the bytes on disk, the folder listing, the log and
 * what LoadPlayer returns. The store, the folder and the log are shared through the fixture, so
 * MakeScene must run before store_ is used, and calling it again stands for a new run that loads
 * the last save. Tests that count error lines after earlier activity clear the log first. Failures
 * are provoked with damaged files, a blocked path and a process limit on file size.
 */
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/services/safe_file.h"
#include "progression/save_format/nrbf_writer.h"
#include "tests/progression/progression_fixture.h"
#include "tests/support/files.h"

namespace jb::testing {
namespace {

// The folders are made first because an ofstream does not create them. An empty vector still
// leaves a file of zero bytes, which the "empty" case below relies on.
void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
// Names only, sorted because directory iteration has no fixed order. The lock file is skipped, so
// a listing holds just saves, leftovers and files moved aside.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != SaveSystem::kLockFileName) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}
// Each field gets a different number, odd steps negative and even ones positive (11 gives -77, 12
// gives 156, 13 gives -91), so two swapped fields or a lost sign show up in a comparison.
void SetAllValues(DataManager& d) {
    int32_t v = 11;
    for (int32_t* f :
         {&d.coins, &d.exp, &d.playerLevel, &d.platformLevel, &d.bestTime1, &d.bestTime2,
          &d.bestTime3, &d.bestTime4, &d.bestTime5, &d.bestTime6, &d.highScore1, &d.highScore2,
          &d.highScore3, &d.highScore4, &d.highScore5, &d.highScore6}) {
        *f = (v % 2 ? -7 : 13) * v;
        ++v;
    }
    // The three the game uses must be in range, or a load corrects them.
    d.coins = 1234;
    d.exp = 56;
    d.playerLevel = 7;
}

// Files of this process cannot grow past `bytes` while it lives (a full disk, as far as a
// write can tell).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error whose text, "File too large", the test looks for.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        // Just the soft limit drops; the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

using SaveSystemTest = ProgressionTest;

TEST_F(SaveSystemTest, FirstStartWithoutFileKeepsDefaultsAndCountsScenes) {
    MakeScene();
    EXPECT_EQ(store_->coins, 0);
    EXPECT_EQ(store_->exp, 0);
    EXPECT_EQ(store_->playerLevel, 1);
    EXPECT_EQ(store_->platformLevel, 1);
    for (int32_t t : {store_->bestTime1, store_->bestTime2, store_->bestTime3, store_->bestTime4,
                      store_->bestTime5, store_->bestTime6})
        EXPECT_EQ(t, 1000);
    for (int32_t s : {store_->highScore1, store_->highScore2, store_->highScore3,
                      store_->highScore4, store_->highScore5, store_->highScore6})
        EXPECT_EQ(s, 0);
    EXPECT_EQ(store_->saveDate.raw(), 0u);

    std::string path = dataDir_.string() + "/dataManager.fun";
    int errors = 0;
    for (const LogLine& l : Log::Lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Log::Contains("Save file not found in" + path));
    EXPECT_FALSE(fs::exists(path)) << "no file until the first save";

    // The engine announces the title scene that created the store, then each later scene.
    EXPECT_EQ(store_->scenesLoaded, 0);
    // The count rises with each announcement, whatever the scene's index: 0 and then 3 give 1 and
    // then 2.
    engine_->sceneLoaded.Emit(0, LoadSceneMode::Single);
    engine_->sceneLoaded.Emit(3, LoadSceneMode::Single);
    EXPECT_EQ(store_->scenesLoaded, 2);
    EXPECT_TRUE(Log::Contains("Number of scenes loaded:1"));
    EXPECT_TRUE(Log::Contains("Number of scenes loaded:2"));
}

TEST_F(SaveSystemTest, SaveThenLoadGivesBackAllSeventeenValues) {
    MakeScene();
    SetAllValues(*store_);
    store_->SavePlayer();
    // Copied after the save so that it carries the date the save stamped; a copy taken earlier
    // would differ from the file in that field.
    PlayerData saved(*store_);
    EXPECT_GT(saved.saveDate.ticks(), 0);
    EXPECT_EQ(saved.saveDate.kind(), nrbf::DateTimeKind::kLocal);

    fs::path file = dataDir_ / "dataManager.fun";
    EXPECT_EQ(ReadBytes(file), nrbf::WritePlayerData(saved)) << "byte-exact stream";
    EXPECT_EQ(FilesIn(dataDir_), std::vector<fs::path>{"dataManager.fun"})
        << "no temporary left behind";

    auto loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(static_cast<const nrbf::PlayerDataRecord&>(*loaded),
              static_cast<const nrbf::PlayerDataRecord&>(saved));

    // A new run reads them into a fresh store.
    MakeScene();
    EXPECT_EQ(static_cast<const nrbf::PlayerDataRecord&>(PlayerData(*store_)),
              static_cast<const nrbf::PlayerDataRecord&>(saved));
}

TEST_F(SaveSystemTest, UndecodableFileIsMovedAsideWithItsBytes) {
    // The truncated and trailing cases are cut from or added to this valid stream, so each is one
    // small step from a file that loads.
    nrbf::PlayerDataRecord good{};
    good.coins = 5;
    std::vector<uint8_t> valid = nrbf::WritePlayerData(good);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + 200)},
        {"trailing bytes",
         [&] {
             auto v = valid;
             v.push_back(0);
             return v;
         }()},
        {"a cloud record", nrbf::WriteSaveState({})},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts without the file moved aside by the one before, or the listing below
        // would hold more than one name. WriteFile makes the folder again.
        fs::remove_all(dataDir_);
        Log::Clear();
        fs::path file = dataDir_ / "dataManager.fun";
        WriteFile(file, c.bytes);
        MakeScene();
        EXPECT_EQ(store_->coins, 0);
        EXPECT_EQ(store_->playerLevel, 1);
        EXPECT_EQ(ErrorLinesContaining(file.string()), 1);
        EXPECT_EQ(ErrorLinesContaining("corrupt-"), 1);
        EXPECT_FALSE(fs::exists(file));
        auto files = FilesIn(dataDir_);
        ASSERT_EQ(files.size(), 1u);
        std::string aside = files[0].string();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. The next check covers the stamp by length alone: 24 characters of prefix and 15
        // of date and time.
        EXPECT_EQ(aside.rfind("dataManager.fun.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(aside.size(), std::string("dataManager.fun.corrupt-YYYYMMDD-HHMMSS").size())
            << aside;
        EXPECT_EQ(ReadBytes(dataDir_ / files[0]), c.bytes);

        // The next save starts a new file beside the kept one.
        store_->SavePlayer();
        EXPECT_EQ(FilesIn(dataDir_).size(), 2u);
        EXPECT_TRUE(SaveSystem::LoadPlayer());
    }
}

TEST_F(SaveSystemTest, FailedWriteKeepsTheOldFileWhole) {
    MakeScene();
    store_->coins = 40;
    store_->SavePlayer();
    fs::path file = dataDir_ / "dataManager.fun";
    std::vector<uint8_t> before = ReadBytes(file);
    ASSERT_EQ(before.size(), nrbf::kPlayerDataStreamSize);

    // A full disk: the temporary cannot grow to the record's size.
    Log::Clear();
    store_->coins = 99;
    {
        // 100 bytes is below the record's size; the truncated case above takes 200 from one. The
        // inner block lifts the limit before the later save.
        FileSizeLimit full(100);
        store_->SavePlayer();
    }
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ErrorLinesContaining(file.string()), 1);
    EXPECT_EQ(ErrorLinesContaining("File too large"), 1);
    EXPECT_EQ(FilesIn(dataDir_), std::vector<fs::path>{"dataManager.fun"})
        << "the failed temporary is removed";
    ASSERT_TRUE(SaveSystem::LoadPlayer());
    // The disk still says 40 while the store holds 99. The save after it shows that the failure
    // does not block later ones.
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 40);

    store_->SavePlayer();
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 99);
}

TEST_F(SaveSystemTest, FailedWriteIntoAMissingFolderIsReported) {
    // A data folder that cannot be created (a file stands in its way).
    WriteFile(root_ / "blocked", {1});
    SaveSystem::SetDataDirectory(root_ / "blocked" / "jetbolt");
    MakeScene();
    // Starting without a file logs an error with this same path, so that line must go before the
    // save's own is counted.
    Log::Clear();
    store_->SavePlayer();
    EXPECT_EQ(ErrorLinesContaining((root_ / "blocked" / "jetbolt" / "dataManager.fun").string()),
              1);
}

TEST(SaveSystemDirectory, DefaultFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv and unsetenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultDataDirectory(), fs::path("/tmp/xdg-test/jetbolt"));
    unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(DefaultDataDirectory(), fs::path(home) / ".local/share/jetbolt");
    }
    // When the variable was not set at the start, the unsetenv above has already put that state
    // back.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace jb::testing
