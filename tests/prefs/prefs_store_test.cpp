/*
 * Checks that PrefsStore keeps typed values in an SQLite file and stays usable when that file or
 * its directory fails. Tests mostly write through one store and read through another on the same
 * directory, so that they see what reached the disk and not what the first store remembers. Damage
 * is done from outside, with raw bytes or a separate sqlite3 connection, before a new store opens
 * the file. Problems show up in the shared log, which the fixture clears around each test, so a
 * test that loops over cases must clear it again itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/support/files.h"

namespace jb {
namespace {
using jb::testing::ReadText;

namespace fs = std::filesystem;

// Opening for both reading and writing keeps the existing content, so bytes can be laid over the
// middle of a real database. That mode fails if the file does not exist, and only then does the
// second open create it. The parent directory must already exist.
void WriteBytes(const fs::path& p, std::string_view bytes, std::streamoff at = 0) {
    std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(p, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An error line that mentions every part.
bool LoggedError(std::initializer_list<std::string_view> parts) {
    // All parts must stand in the same error line; parts spread over several lines do not count.
    for (const LogLine& line : Log::Lines()) {
        if (line.level != LogLevel::Error) continue;
        bool all = true;
        for (std::string_view part : parts) all &= line.text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Covers the time since the last Log::Clear, so it can show that a whole test ran without an
// error.
bool AnyError() {
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Error) return true;
    return false;
}

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes that run at once, and the counter separates
        // tests within one process. Since ids are reused, leftovers under the same name are
        // deleted first.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("jb-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        // Only the path is set. The directory is not created, so a store has to make it, and a
        // test that writes the file first must make it itself.
        dir_ = root_ / "data";
        Log::Clear();
    }
    void TearDown() override {
        // The error_code overload reports failure without throwing, so a failed cleanup does not
        // fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
        Log::Clear();
    }
    fs::path File() const { return dir_ / PrefsStore::kFileName; }
    // SQLite may keep -wal and -shm files beside a database. They are skipped so that one store
    // moved aside counts once. The directory must exist, or the iterator throws.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }

    fs::path root_, dir_;
};

using Type = PrefsStore::Type;

TEST_F(Prefs, ValuesSurviveARestartInANewDirectory) {
    {
        PrefsStore store(dir_);  // data/ does not exist yet
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.file(), File());
        store.SetInt("coins", 10);
        store.SetInt("coins", 1234);
        store.SetFloat("musicVolume", 0.25f);
        store.SetInt("level", -3);
    }
    EXPECT_TRUE(fs::is_regular_file(File()));
    PrefsStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("coins", 0), 1234);
    EXPECT_EQ(reopened.GetFloat("musicVolume", 1.f), 0.25f);
    // Entries come back ordered by key and not by time of writing: level was set last but stands
    // second. Each entry carries its value as both types, so 0.25 has 0 as its integer.
    const std::vector<PrefsStore::Entry> want = {
        {"coins", Type::Int, 1234, 1234.f},
        {"level", Type::Int, -3, -3.f},
        {"musicVolume", Type::Float, 0, 0.25f},
    };
    EXPECT_EQ(reopened.All(), want);
    EXPECT_FALSE(AnyError());
}

TEST_F(Prefs, EachSetIsOnDiskBeforeItReturns) {
    PrefsStore writer(dir_);
    writer.SetInt("best", 7);
    writer.SetFloat("best", 7.5f);
    // A second connection while the writer is still open sees the committed row.
    PrefsStore reader(dir_);
    EXPECT_EQ(reader.GetFloat("best", 0.f), 7.5f);
    // Writing the float replaced the integer under the same key instead of adding a second row.
    EXPECT_EQ(reader.All().size(), 1u);
}

TEST_F(Prefs, MissingKeysGiveTheCallersDefault) {
    PrefsStore onDisk(dir_);
    PrefsStore inMemory = PrefsStore::InMemory();
    EXPECT_FALSE(inMemory.persistent());
    EXPECT_TRUE(inMemory.file().empty());
    // Both kinds of store must behave alike towards callers, so they go through the same checks.
    for (PrefsStore* store : {&onDisk, &inMemory}) {
        store->SetInt("present", 1);
        EXPECT_FALSE(store->HasKey("absent"));
        EXPECT_TRUE(store->HasKey("present"));
        EXPECT_EQ(store->GetInt("absent", 42), 42);
        EXPECT_EQ(store->GetFloat("absent", -1.5f), -1.5f);
        EXPECT_EQ(store->GetInt("Present", -7), -7);  // keys are case-sensitive
    }
    EXPECT_FALSE(fs::exists(root_ / "memory"));
}

TEST_F(Prefs, AKeyKeepsTheTypeItWasWrittenWith) {
    struct FloatAsInt {
        float stored;
        int read;
    };
    // Reading a float as an integer cuts towards zero, so -2.75 gives -2 and not -3. Values out of
    // range stop at the limits: 1e10 is above 2147483647 and gives INT_MAX. A plain cast would be
    // undefined behaviour there.
    const FloatAsInt cases[] = {
        {2.75f, 2}, {-2.75f, -2}, {0.5f, 0}, {1e10f, INT_MAX}, {-1e10f, INT_MIN}};
    {
        PrefsStore store(dir_);
        // 16777217 is 2^24 + 1, and a float has 24 significant bits. Read as an integer it must
        // come back whole, which shows it was not stored as a float; read as a float it rounds to
        // 16777216.
        store.SetInt("big", 16777217);  // one past float's exact integers
        store.SetInt("retyped", 5);
        store.SetFloat("retyped", 1.5f);  // the last write decides the type
        for (std::size_t i = 0; i < std::size(cases); ++i)
            store.SetFloat("f" + std::to_string(i), cases[i].stored);
    }
    PrefsStore store(dir_);
    EXPECT_EQ(store.GetInt("big", 0), 16777217);
    EXPECT_EQ(store.GetFloat("big", 0.f), 16777216.f);
    EXPECT_EQ(store.GetFloat("retyped", 0.f), 1.5f);
    EXPECT_EQ(store.GetInt("retyped", 0), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "f" + std::to_string(i);
        EXPECT_EQ(store.GetFloat(key, 0.f), cases[i].stored) << key;
        EXPECT_EQ(store.GetInt(key, 99), cases[i].read) << key;
    }
    std::vector<Type> types;
    for (const PrefsStore::Entry& e : store.All()) types.push_back(e.type);
    // big, f0..f4, retyped
    EXPECT_EQ(types, (std::vector<Type>{Type::Int, Type::Float, Type::Float, Type::Float,
                                        Type::Float, Type::Float, Type::Float}));
}

TEST_F(Prefs, KeysWithQuotesOrSqlArePlainKeys) {
    // The last key is built with an explicit length of 10, because a string made from the bare
    // literal would end at the zero byte after "nul".
    const std::vector<std::string> keys = {
        "it's",    "x'); DROP TABLE prefs; --",    "\"double\" quoted", "100%_like*", "",
        "Ünïcødé", std::string("nul\0inside", 10),
    };
    {
        PrefsStore store(dir_);
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    PrefsStore store(dir_);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    // Had the key been cut at its zero byte, it would be found under this shorter name.
    EXPECT_FALSE(store.HasKey("nul"));
    std::vector<PrefsStore::Entry> all = store.All();
    ASSERT_EQ(all.size(), keys.size());
    // Strictly rising keys show both that the list is sorted and that no key appears twice.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
    EXPECT_FALSE(AnyError());
}

TEST_F(Prefs, AnUnreadableFileIsMovedAsideAndAFreshStoreUsed) {
    // The reason ties each case to its own failure, so a file rejected for some other cause does
    // not pass.
    struct Damage {
        const char* what;
        const char* reason;  // part of SQLite's message we expect in the log
        bool startFromRealStore;
        std::streamoff at;
    };
    // With SQLite's usual 4096-byte pages, offset 4096 is the start of the second page. The header
    // and schema in the first page stay whole, so the file still looks like a database and the
    // damage shows only when the table is read.
    const Damage cases[] = {
        {"garbage instead of a database", "file is not a database", false, 0},
        {"a table page overwritten", "database disk image is malformed", true, 4096},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir_);
        Log::Clear();
        std::string junk;
        for (int i = 0; i < 256; ++i) junk += "not a database, just noise!!!!\n";
        if (d.startFromRealStore) {
            // This store is destroyed at the end of the branch, so the file is closed before the
            // junk goes over it.
            PrefsStore store(dir_);
            for (int i = 0; i < 20; ++i) store.SetInt("key" + std::to_string(i), i);
        } else {
            fs::create_directories(dir_);
        }
        WriteBytes(File(), junk, d.at);
        // Taken before the new store opens the file, to show later that moving it aside kept every
        // byte.
        const std::string before = ReadText(File());

        PrefsStore store(dir_);
        // The lambda is called on the spot to print the whole log, and the text is built only if
        // the check fails.
        EXPECT_TRUE(LoggedError({File().string(), d.reason})) << "log: " << [] {
            std::string all;
            for (const LogLine& l : Log::Lines()) all += l.text + "\n";
            return all;
        }();
        std::vector<fs::path> aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), before);
        // Named after the moment it was found: .corrupt-YYYYMMDD-HHMMSS.
        EXPECT_EQ(aside[0].filename().string().size(),
                  std::string("prefs.sqlite.corrupt-20250101-120000").size());

        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.All().empty());
        store.SetInt("afterwards", 5);
        PrefsStore reopened(dir_);
        EXPECT_EQ(reopened.GetInt("afterwards", 0), 5);
    }
}

TEST_F(Prefs, AFailedWriteIsLoggedAndKeptForThisRun) {
    PrefsStore store(dir_);
    store.SetInt("lives", 1);
    // A full disk: the log cannot grow while the limit holds.
    {
        // By default this signal ends the process when a write passes the file size limit.
        // Ignored, the write fails with an error instead, which is what the store has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit full = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
        store.SetInt("lives", 2);
        // The limit holds for the whole process, so it is lifted before the checks and the other
        // stores need to write.
        setrlimit(RLIMIT_FSIZE, &old);
    }
    EXPECT_TRUE(LoggedError({"'lives'", File().string()}));
    // The failed value 2 is served from what the store remembers, while a second store below still
    // reads 1 from the disk.
    EXPECT_EQ(store.GetInt("lives", 0), 2);

    // Once writes work again the same value is retried rather than taken as saved.
    PrefsStore meanwhile(dir_);
    EXPECT_EQ(meanwhile.GetInt("lives", 0), 1);
    store.SetInt("lives", 2);
    PrefsStore after(dir_);
    EXPECT_EQ(after.GetInt("lives", 0), 2);
}

TEST_F(Prefs, AFileThatCouldRunCodeIsMovedAside) {
    // The label is also searched for in the log, so it must match the wording the store uses for
    // the object it objects to.
    struct Case {
        const char* what;
        const char* sql;  // run on a good store's file
    };
    // The last case keeps the table's name and changes only its columns, so comparing names is not
    // enough to catch it.
    const Case cases[] = {
        {"trigger 'loop'",
         "CREATE TRIGGER loop AFTER INSERT ON prefs BEGIN "
         "INSERT OR REPLACE INTO prefs VALUES (new.key || 'x', 'int', 1); END;"},
        {"view 'v'", "CREATE VIEW v AS SELECT * FROM prefs;"},
        {"table 'other'", "CREATE TABLE other(x);"},
        {"table 'prefs'",
         "DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value, "
         "extra DEFAULT (randomblob(1000000000)));"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        Log::Clear();
        { PrefsStore(dir_).SetInt("kept", 7); }
        // The temporary store above is gone by the end of its statement, so this connection
        // changes a file that no store has open.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        PrefsStore store(dir_);
        EXPECT_TRUE(LoggedError({File().string(), "unexpected schema", c.what}));
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_TRUE(store.persistent());
        store.SetInt("a", 1);  // must come back, not loop
        EXPECT_EQ(PrefsStore(dir_).GetInt("a", 0), 1);
    }
}

TEST_F(Prefs, ALockedStoreIsWaitedForNotMovedAside) {
    { PrefsStore(dir_).SetInt("kept", 7); }
    // Another copy holds the write lock for a moment, as a commit does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The commit comes later on this same thread, so
    // the lock cannot be released while the store is being opened: it must open and read "kept"
    // regardless.
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('b', "
                           "'int', 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    PrefsStore store(dir_);
    EXPECT_EQ(store.GetInt("kept", 0), 7);
    EXPECT_TRUE(MovedAside().empty());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The lock is free again by now, so this write can go through. The last store then finds the
    // rows of both writers.
    store.SetInt("c", 3);
    PrefsStore again(dir_);
    EXPECT_EQ(again.GetInt("b", 0), 2);
    EXPECT_EQ(again.GetInt("c", 0), 3);
    EXPECT_FALSE(AnyError());
}

TEST_F(Prefs, ADirectoryThatCannotBeMadeFallsBackToMemory) {
    fs::create_directories(root_);
    // SetUp leaves root_ uncreated, so it is made first. A regular file then stands where a parent
    // directory is needed, and no directory can be created beneath it.
    WriteBytes(root_ / "blocker", "a file where the data directory should be");
    PrefsStore store(root_ / "blocker" / "data");
    EXPECT_TRUE(LoggedError({"blocker"}));
    EXPECT_FALSE(store.persistent());
    store.SetFloat("volume", 0.5f);
    EXPECT_EQ(store.GetFloat("volume", 0.f), 0.5f);
    // Falling back to memory must not touch the file that was in the way.
    EXPECT_EQ(ReadText(root_ / "blocker"), "a file where the data directory should be");
}

}  // namespace
}  // namespace jb
