/*
 * Exercises the local game services, which keep achievements and leaderboards in an SQLite file
 * and trace each call. Several tests write through one instance, let it go out of scope and open a
 * second one on the same folder, so that what is read back comes from the file. Others prepare the
 * file by hand as garbage, locked, altered or unwritable, and check whether the store moves it
 * aside, leaves it alone or only reads it. Changes are stored after a successful sign-in, while
 * reading needs none.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/prefs/prefs_store.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("gs");
        Log::Clear();
        Trace::Clear();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void SignIn(Engine& e, GameServices& g, bool* result = nullptr) {
        // The pointer is captured by value and used some frames later, so the bool behind it has
        // to outlive the five frames below. Null means the caller does not want the answer.
        g.SignIn([result](bool ok) {
            if (result) *result = ok;
        });
        // Five frames cover the default sign-in delay. The services are pumped by hand after each
        // step, as there is no fixture here to do it.
        for (int i = 0; i < 5; ++i) {
            e.Step(1.0 / 60);
            PumpServices(e);
        }
    }
    fs::path dir_;
};

TEST_F(GameServicesTest, AchievementsAndBoardsSurviveARestart) {
    {
        Engine e;
        auto& g = e.setService<GameServices>(std::make_unique<LocalGameServices>(e, dir_));
        SignIn(e, g);
        ASSERT_TRUE(g.IsSignedIn());
        g.UnlockAchievement(AchievementNames::Firstkill);
        g.IncrementAchievement(AchievementNames::Bomberhunter, 1);
        g.IncrementAchievement(AchievementNames::Bomberhunter, 2);
        // Each board gets a better and a worse value after its first. Time1 keeps the lowest, so
        // 500, 700, 450 ends at 450; Score1 keeps the highest, so 100, 300, 200 ends at 300.
        struct Submit {
            LeaderboardNames board;
            long long value;
        };
        for (Submit s : {Submit{LeaderboardNames::Time1, 500},
                         {LeaderboardNames::Time1, 700},
                         {LeaderboardNames::Time1, 450},
                         {LeaderboardNames::Score1, 100},
                         {LeaderboardNames::Score1, 300},
                         {LeaderboardNames::Score1, 200}})
            g.SubmitScore(s.board, s.value);
    }
    EXPECT_TRUE(fs::exists(dir_ / LocalGameServices::kFileName));
    const auto& calls = Trace::Services();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "achievement.increment Bomberhunter 1"),
              calls.end());
    // The trace holds each submitted value, also the 700 that did not become the best time.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "leaderboard.submit Time1 700"), calls.end());

    Engine e;
    // Opened on the same folder and never signed in: what was stored can be read without it.
    LocalGameServices g(e, dir_);
    auto a = g.Achievements();
    ASSERT_EQ(a.size(), static_cast<size_t>(kAchievementCount));
    EXPECT_EQ(a[static_cast<int>(AchievementNames::Firstkill)],
              (AchievementView{"Firstkill", true, 0}));
    // The steps add up over calls, 1 + 2 = 3, and stay below the goal, so it is still locked.
    EXPECT_EQ(a[static_cast<int>(AchievementNames::Bomberhunter)],
              (AchievementView{"Bomberhunter", false, 3}));
    EXPECT_FALSE(a[0].unlocked);
    auto b = g.Leaderboards();
    ASSERT_EQ(b.size(), static_cast<size_t>(kLeaderboardCount));
    EXPECT_EQ(b[static_cast<int>(LeaderboardNames::Time1)], (LeaderboardView{"Time1", true, 450}));
    EXPECT_EQ(b[static_cast<int>(LeaderboardNames::Score1)],
              (LeaderboardView{"Score1", true, 300}));
    EXPECT_FALSE(b[static_cast<int>(LeaderboardNames::Time2)].hasScore);
}

// An achievement raised by steps unlocks on the step that reaches its goal, as the hunters
// do after enough kills; a store from before the goals with enough steps reads unlocked.
TEST_F(GameServicesTest, StepsThatReachTheGoalUnlock) {
    const AchievementNames stepped[] = {
        AchievementNames::Spiderhunter, AchievementNames::Bomberhunter,
        AchievementNames::Cannondestroyer, AchievementNames::Masterofthescrews,
        AchievementNames::Babasnightmare};
    {
        Engine e;
        auto& g = e.setService<GameServices>(std::make_unique<LocalGameServices>(e, dir_));
        SignIn(e, g);
        for (AchievementNames id : stepped) {
            const int goal = GameServices::StepsToUnlock(id);
            // With a goal of 1, the goal - 1 below would be zero steps and would prove nothing
            // about stopping just short.
            ASSERT_GT(goal, 1) << NameOf(id);
            g.IncrementAchievement(id, goal - 1);
            EXPECT_FALSE(g.Achievements()[static_cast<int>(id)].unlocked) << NameOf(id);
            g.IncrementAchievement(id, 1);
            EXPECT_TRUE(g.Achievements()[static_cast<int>(id)].unlocked) << NameOf(id);
            // A step past the goal is still counted, so the total becomes goal + 1, and the
            // achievement stays unlocked.
            g.IncrementAchievement(id, 1);
            EXPECT_EQ(g.Achievements()[static_cast<int>(id)],
                      (AchievementView{NameOf(id), true, goal + 1}));
        }
        // Zero marks an achievement that is not raised by steps.
        EXPECT_EQ(GameServices::StepsToUnlock(AchievementNames::Firstkill), 0);
    }
    Engine e;
    LocalGameServices kept(e, dir_);
    for (AchievementNames id : stepped)
        EXPECT_TRUE(kept.Achievements()[static_cast<int>(id)].unlocked) << NameOf(id);

    const fs::path old = dir_ / "old";
    fs::create_directories(old);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((old / LocalGameServices::kFileName).c_str(), &db), SQLITE_OK);
    // Both rows say unlocked = 0, so the answer has to come from the steps: 12 reach the goal of
    // the first, 9 fall short of the second's.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE achievements(name TEXT PRIMARY KEY, unlocked INTEGER NOT "
                           "NULL DEFAULT 0, steps INTEGER NOT NULL DEFAULT 0);"
                           "INSERT INTO achievements VALUES('Spiderhunter', 0, 12);"
                           "INSERT INTO achievements VALUES('Bomberhunter', 0, 9);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the store opens the file, so no other connection is in its way.
    sqlite3_close(db);
    LocalGameServices before(e, old);
    EXPECT_TRUE(before.Achievements()[static_cast<int>(AchievementNames::Spiderhunter)].unlocked);
    EXPECT_FALSE(before.Achievements()[static_cast<int>(AchievementNames::Bomberhunter)].unlocked);
}

TEST_F(GameServicesTest, OfflineSignInFailsAndNothingIsStored) {
    Engine e;
    LocalGameServices::Options o;
    o.offline = true;
    auto& g = e.setService<GameServices>(std::make_unique<LocalGameServices>(e, dir_, o));
    // Starts as true, so a callback that never came would fail the check as well.
    bool result = true;
    SignIn(e, g, &result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(g.IsSignedIn());
    EXPECT_EQ(g.PlayerName(), "");
    g.UnlockAchievement(AchievementNames::Firstkill);
    g.SubmitScore(LeaderboardNames::Score1, 5);
    EXPECT_FALSE(g.Achievements()[1].unlocked);
    EXPECT_FALSE(g.Leaderboards()[6].hasScore);
    EXPECT_EQ(Trace::Services().back(), "leaderboard.submit Score1 5") << "still traced";
}

TEST_F(GameServicesTest, SignInAnswersOnTheConfiguredFrame) {
    Engine e;
    LocalGameServices::Options o;
    o.signInFrames = 4;
    // Built without a folder and pumped directly, so that one Pump is one frame of the delay:
    // three must bring nothing and the fourth the answer.
    LocalGameServices g(e, {}, o);
    int answers = 0;
    g.SignIn([&](bool ok) { answers += ok; });
    for (int i = 0; i < 3; ++i) g.Pump();
    EXPECT_EQ(answers, 0);
    g.Pump();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(g.PlayerName(), "Player");
}

TEST_F(GameServicesTest, UnusableDatabaseIsMovedAside) {
    {
        std::ofstream(dir_ / LocalGameServices::kFileName)
            << "this is not a database, just words words words";
    }
    Engine e;
    LocalGameServices g(e, dir_);
    // The message and the renamed file are both expected once: the bad file is kept under a new
    // name and not deleted.
    EXPECT_EQ(ErrorLinesContaining("moved to"), 1);
    int aside = 0;
    for (const auto& f : fs::directory_iterator(dir_))
        aside += f.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
    g.SignIn(nullptr);
    for (int i = 0; i < 5; ++i) g.Pump();
    // A fresh store has taken the place of the old file and works at once. Index 5 is the
    // achievement unlocked here.
    g.UnlockAchievement(AchievementNames::Thefirstofmany);
    EXPECT_TRUE(g.Achievements()[5].unlocked);
}

// Stores earned achievements in a file-backed store and closes it.
void EarnSome(Engine& e, const fs::path& dir) {
    // The store is local to this function, so its connection is closed on return and the callers
    // can open, lock or alter the file themselves.
    LocalGameServices g(e, dir);
    g.SignIn(nullptr);
    for (int i = 0; i < 5; ++i) g.Pump();
    g.UnlockAchievement(AchievementNames::Firstkill);
    g.SubmitScore(LeaderboardNames::Score1, 420);
}

TEST_F(GameServicesTest, ALockedStoreIsLeftAloneAndACodeCarryingOneMovedAside) {
    Engine e;
    EarnSome(e, dir_);
    const fs::path file = dir_ / LocalGameServices::kFileName;
    auto movedAside = [&] {
        int n = 0;
        for (const auto& f : fs::directory_iterator(dir_))
            n += f.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    };
    {
        // Another copy in the middle of a long commit: waited for, then left as it is.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // The update changes no value, but it leaves a write transaction open that holds the lock
        // until the COMMIT below. A lock says nothing about the state of the file, so moving it
        // aside would lose good data.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE leaderboards SET best = best;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        LocalGameServices g(e, dir_);
        EXPECT_EQ(ErrorLinesContaining("it is left as it is"), 1);
        EXPECT_EQ(movedAside(), 0);
        // Ends the lock and closes the connection, so that the next block can open the store
        // normally.
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    {
        LocalGameServices g(e, dir_);
        // Index 1 is the achievement EarnSome unlocked, read here after the failed opening.
        EXPECT_TRUE(g.Achievements()[1].unlocked) << "nothing was lost";
    }
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // A trigger is kept in the database file and runs inside the updates of whoever opens it.
        // This one would raise every best score by one after each update, so the store checks the
        // schema on opening and does not use such a file.
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER spin AFTER UPDATE ON leaderboards BEGIN UPDATE "
                               "leaderboards SET best = best + 1; END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
        Log::Clear();
        LocalGameServices g(e, dir_);
        EXPECT_EQ(ErrorLinesContaining("unexpected schema: trigger 'spin'"), 1);
        EXPECT_EQ(movedAside(), 1);
    }
}

TEST_F(GameServicesTest, OnAReadOnlyDiskTheStoresShowWhatTheyHold) {
    Engine e;
    EarnSome(e, dir_);
    { PrefsStore(dir_).SetInt("Joystick", 1); }
    // Root writes anywhere, so the check runs as an unprivileged child on a folder it cannot
    // write to (the WAL's -shm cannot be created there either).
    ::chmod(dir_.c_str(), 0755);
    // Only the owner may write, but everyone may read, so the child can open the files after it
    // has changed its user.
    for (const auto& f : fs::directory_iterator(dir_)) ::chmod(f.path().c_str(), 0644);
    // Giving up root cannot be undone, so it happens in a child process and the rest of the run
    // keeps its rights. The child reports through its exit code, a different number for each step,
    // and leaves by _exit so that it runs neither the test framework's cleanup nor the parent's
    // exit handlers.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        // access() goes by the real user id, which setuid has changed too when called as root. A
        // run by the ordinary owner of the folder ends here, since the owner can still write.
        if (::access(dir_.c_str(), W_OK) == 0) ::_exit(11);  // cannot make it read-only here
        Log::Clear();
        PrefsStore prefs(dir_);
        if (prefs.GetInt("Joystick", 2) != 1 || prefs.persistent()) ::_exit(1);
        if (ErrorLinesContaining("nothing will be stored") != 1) ::_exit(2);
        // The new value lives in memory only: it must read back as 2 here, while the file keeps
        // its 1.
        prefs.SetInt("Joystick", 2);
        if (prefs.GetInt("Joystick", 0) != 2) ::_exit(3);
        LocalGameServices g(e, dir_);
        if (!g.Achievements()[1].unlocked) ::_exit(4);
        if (ErrorLinesContaining("nothing new will be stored") != 1) ::_exit(5);
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().filename().string().find(".corrupt-") != std::string::npos) ::_exit(6);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 11 means the setup was not possible, which is a skip and not a failure.
    if (WEXITSTATUS(status) == 11) GTEST_SKIP() << "no way to make a read-only folder here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed in the child";
    // Read by the parent from disk, after the child has set 2 in its own memory.
    EXPECT_EQ(PrefsStore(dir_).GetInt("Joystick", 0), 1) << "the file was not changed";
}

}  // namespace
}  // namespace jb::testing
