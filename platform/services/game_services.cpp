/*
 * Runs sign-in, achievements and leaderboards for the game, with one shared layer over two kinds
 * of storage. The shared methods trace the call, drop writes while signed out, and pass the rest
 * to the virtual Store methods. A sign-in result travels through the completion queue, so nothing
 * can be stored until a pump has delivered a success. LocalGameServices keeps its rows in SQLite,
 * on disk when the file can be written and otherwise in memory, and its writes go through Run.
 * FakeGameServices keeps plain vectors indexed by id. The views are built from the stored data on
 * each request.
 */
#include "platform/services/game_services.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/safe_file.h"
#include "platform/services/sqlite_store.h"
#include "vocabulary/tags.h"

namespace jb {

namespace fs = std::filesystem;

// ------------------------------------------------------------------ shared

void GameServices::SignIn(SignInCallback done) {
    Trace::Service("gameservices.signin");
    // The outcome is settled now and carried in the closure, so going offline while the completion
    // waits does not change this attempt.
    bool ok = SignInSucceeds();
    queue_.Post(SignInFrames(), [this, ok, done = std::move(done)] { CompleteSignIn(ok, done); });
}

void GameServices::SignOut() {
    Trace::Service("gameservices.signout");
    signedIn_ = false;
}

// Runs from the queue during Pump. A failure only reports to `done`: it leaves the signed-in flag
// as it was and does not touch the data store.
void GameServices::CompleteSignIn(bool ok, const SignInCallback& done) {
    Trace::Service(ok ? "gameservices.signin.result success"
                      : "gameservices.signin.result failure");
    if (!ok) {
        if (done) done(false);
        return;
    }
    // Set before `done` runs, so the callback can already unlock achievements or submit scores
    // without having them dropped.
    signedIn_ = true;
    if (done) done(true);
    // Every sign-in makes the store re-read its file and reconcile with the cloud.
    if (GameObject* store = engine_.FindWithTag(tags::DataManager)) {
        // Only the first component offering the method is called, so the save is loaded once even
        // if several components have it.
        for (const auto& c : store->components())
            if (c->HasMethod(kLoadPlayerMethod)) {
                c->CallMethod(kLoadPlayerMethod);
                break;
            }
    }
}

void GameServices::UnlockAchievement(AchievementNames id) {
    Trace::Service(std::string("achievement.unlock ") + NameOf(id));
    if (signedIn_) StoreUnlock(id);
}

void GameServices::IncrementAchievement(AchievementNames id, int steps) {
    Trace::Service(std::string("achievement.increment ") + NameOf(id) + " " +
                   std::to_string(steps));
    // Returning here also skips the goal check below, which would otherwise read the store for
    // nothing.
    if (!signedIn_) return;
    StoreIncrement(id, steps);
    // The total is read back after the write because the goal applies to the sum of all
    // increments: with 3 steps stored and a goal of 5, adding 2 unlocks. LocalGameServices already
    // derives `unlocked` from the steps when it reads, so there the extra StoreUnlock is not
    // reached; FakeGameServices returns its raw flag and needs it.
    const std::vector<AchievementView> all = Achievements();
    const auto i = static_cast<size_t>(id);
    if (i < all.size() && !all[i].unlocked && StepsUnlock(id, all[i].steps)) StoreUnlock(id);
}

void GameServices::SubmitScore(LeaderboardNames board, long long value) {
    Trace::Service(std::string("leaderboard.submit ") + NameOf(board) + " " +
                   std::to_string(value));
    if (signedIn_) StoreScore(board, value);
}

// ------------------------------------------------------------------ local

namespace {
// The primary key on `name` is what the ON CONFLICT(name) clauses below depend on. The defaults
// let StoreUnlock insert a row without steps and StoreIncrement insert one without an unlocked
// flag.
constexpr const char* kAchievementTable =
    "CREATE TABLE IF NOT EXISTS achievements(name TEXT PRIMARY KEY, unlocked INTEGER NOT NULL "
    "DEFAULT 0, "
    "steps INTEGER NOT NULL DEFAULT 0)";
constexpr const char* kLeaderboardTable =
    "CREATE TABLE IF NOT EXISTS leaderboards(name TEXT PRIMARY KEY, best INTEGER NOT NULL)";
}  // namespace

// OpenFile also returns true for a read-only file, having already put a copy of it in memory, so
// the fallback below is for an empty dataDir or a file that could not be opened at all.
LocalGameServices::LocalGameServices(Engine& engine, const fs::path& dataDir, Options options)
    : GameServices(engine), options_(std::move(options)) {
    if (!dataDir.empty() && OpenFile(dataDir / kFileName)) return;
    // No usable file: achievements last for this run only.
    sqlite3_open(":memory:", &db_);
    Run(kAchievementTable, nullptr, 0);
    Run(kLeaderboardTable, nullptr, 0);
}

// SQLite refuses to close a connection that still has open statements, so each method here
// finalizes its own before returning.
LocalGameServices::~LocalGameServices() {
    if (db_) sqlite3_close(db_);
}

// Tries at most twice. An unusable file is moved aside after the first try so that the second can
// create a new one in its place; a second failure gives up. Read-only and unreachable files are
// never moved, since their contents may be good.
bool LocalGameServices::OpenFile(const fs::path& file) {
    std::error_code ec;
    // An error here is not checked, because a missing directory shows up as a failed open just
    // below.
    fs::create_directories(file.parent_path(), ec);
    const std::vector<std::string> schema = {kAchievementTable, kLeaderboardTable};
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        StoreOpen result = OpenSqliteStore(file, schema, nullptr, &db_, &why);
        if (result == StoreOpen::Ok) return true;
        if (result == StoreOpen::ReadOnly) {
            // Shown as they are; what this run earns is kept in memory beside them.
            Log::Error("Game services: cannot write " + file.string() + " (" + why +
                       "); showing what it holds, nothing new will be stored");
            CopyIntoMemory();
            return true;
        }
        if (result == StoreOpen::Unreachable) {
            Log::Error("Game services: cannot open " + file.string() + ": " + why +
                       "; it is left as it is and nothing will be stored this run");
            return false;
        }
        // With no file on disk there is nothing to move aside, so another try would fail in the
        // same way.
        if (attempt > 0 || !fs::exists(file, ec)) {
            Log::Error("Game services: cannot open " + file.string() + ": " + why);
            return false;
        }
        // Not a database we can use: keep it for the player and start a new one.
        std::string moveWhy;
        auto aside = MoveAside(file, &moveWhy);
        Log::Error("Game services: " + file.string() + " unusable (" + why + "), " +
                   (aside ? "moved to " + aside->string() : "could not move it: " + moveWhy));
        // The old file is still in place, so stop here rather than try to open it again.
        if (!aside) return false;
    }
    return false;
}

// The read-only file's rows into a fresh in-memory store, which this run then updates.
void LocalGameServices::CopyIntoMemory() {
    // Run works on `db_`, so the file's handle is set aside and `db_` pointed at the new memory
    // store. From here reads use `file` and writes go to memory.
    sqlite3* file = db_;
    db_ = nullptr;
    sqlite3_open(":memory:", &db_);
    Run(kAchievementTable, nullptr, 0);
    Run(kLeaderboardTable, nullptr, 0);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(file, "SELECT name, unlocked, steps FROM achievements", -1, &st,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!name) continue;
            // Run binds only one number, so both columns are packed into it: the lowest bit is the
            // unlocked flag and the rest is the steps. An unlocked row with 7 steps is sent as 15,
            // and the SQL takes back 15 & 1 = 1 and 15 >> 1 = 7.
            Run("INSERT OR REPLACE INTO achievements(name, unlocked, steps) VALUES(?1, ?2 & 1, "
                "?2 >> 1)",
                name, (sqlite3_column_int64(st, 2) << 1) | (sqlite3_column_int(st, 1) != 0));
        }
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(file, "SELECT name, best FROM leaderboards", -1, &st, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (name)
                Run("INSERT OR REPLACE INTO leaderboards(name, best) VALUES(?1, ?2)", name,
                    sqlite3_column_int64(st, 1));
        }
    // Finalizing must come before the close, which fails while a statement is open. If the prepare
    // failed, `st` is null and finalizing it does nothing.
    sqlite3_finalize(st);
    sqlite3_close(file);
}

// Steps the statement once, so it suits writes and table creation but cannot return rows. Failures
// are logged, and the Store methods ignore the result.
bool LocalGameServices::Run(const char* sql, const char* text, long long number) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Game services: ") + sqlite3_errmsg(db_));
        return false;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    if (text) sqlite3_bind_text(st, 1, text, -1, SQLITE_TRANSIENT);
    // Binding a second parameter to a statement without one is an error, so `number` is ignored
    // for those, as in StoreUnlock.
    if (sqlite3_bind_parameter_count(st) >= 2) sqlite3_bind_int64(st, 2, number);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Log::Error(std::string("Game services: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// An existing row keeps its steps, and unlocking twice changes nothing.
void LocalGameServices::StoreUnlock(AchievementNames id) {
    Run("INSERT INTO achievements(name, unlocked) VALUES(?1, 1) ON CONFLICT(name) DO UPDATE SET "
        "unlocked = 1",
        NameOf(id), 0);
}

// The first increment inserts the steps as they are; later ones add to the row, so stored 4 plus 3
// gives 7.
void LocalGameServices::StoreIncrement(AchievementNames id, int steps) {
    Run("INSERT INTO achievements(name, steps) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET "
        "steps = steps + "
        "excluded.steps",
        NameOf(id), steps);
}

// A first score is stored as it is. After that the row keeps the better value: on a board where
// lower wins, 75 replaces 90 but 120 does not.
void LocalGameServices::StoreScore(LeaderboardNames board, long long value) {
    Run(LowerIsBetter(board) ? "INSERT INTO leaderboards(name, best) VALUES(?1, ?2) ON "
                               "CONFLICT(name) DO UPDATE SET best = "
                               "MIN(best, excluded.best)"
                             : "INSERT INTO leaderboards(name, best) VALUES(?1, ?2) ON "
                               "CONFLICT(name) DO UPDATE SET best = "
                               "MAX(best, excluded.best)",
        NameOf(board), value);
}

// Starts from a full list in id order, then fills in the stored rows by name. An achievement
// without a row stays locked at 0 steps, and a row whose name matches no id is skipped. If the
// query fails the untouched list is returned.
std::vector<AchievementView> LocalGameServices::Achievements() const {
    std::vector<AchievementView> out;
    for (int i = 0; i < kAchievementCount; ++i)
        out.push_back({NameOf(static_cast<AchievementNames>(i)), false, 0});
    sqlite3_stmt* st = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT name, unlocked, steps FROM achievements", -1, &st,
                                  nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The list is in id order, so an element's offset in it is its id. A Spiderhunter row
            // with 12 steps and the flag at 0 reads as unlocked, since its goal is 10.
            for (AchievementView& a : out)
                if (a.name == name) {
                    a.steps = sqlite3_column_int(st, 2);
                    // A store written before the goals existed may hold enough steps.
                    a.unlocked =
                        sqlite3_column_int(st, 1) != 0 ||
                        StepsUnlock(static_cast<AchievementNames>(&a - out.data()), a.steps);
                }
        }
    }
    sqlite3_finalize(st);
    return out;
}

std::vector<LeaderboardView> LocalGameServices::Leaderboards() const {
    std::vector<LeaderboardView> out;
    for (int i = 0; i < kLeaderboardCount; ++i)
        out.push_back({NameOf(static_cast<LeaderboardNames>(i)), false, 0});
    sqlite3_stmt* st = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT name, best FROM leaderboards", -1, &st, nullptr) ==
                   SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            for (LeaderboardView& b : out)
                if (b.name == name) {
                    // Having a row is what counts as having a score, so a stored best of 0 differs
                    // from a board never played.
                    b.hasScore = true;
                    b.best = sqlite3_column_int64(st, 1);
                }
        }
    }
    sqlite3_finalize(st);
    return out;
}

// ------------------------------------------------------------------ test double

void FakeGameServices::Fill() const {
    if (!achievements.empty()) return;
    for (int i = 0; i < kAchievementCount; ++i)
        achievements.push_back({NameOf(static_cast<AchievementNames>(i)), false, 0});
    for (int i = 0; i < kLeaderboardCount; ++i)
        boards.push_back({NameOf(static_cast<LeaderboardNames>(i)), false, 0});
}

std::vector<AchievementView> FakeGameServices::Achievements() const {
    Fill();
    return achievements;
}

std::vector<LeaderboardView> FakeGameServices::Leaderboards() const {
    Fill();
    return boards;
}

void FakeGameServices::StoreUnlock(AchievementNames id) {
    Fill();
    achievements[static_cast<size_t>(id)].unlocked = true;
}

void FakeGameServices::StoreIncrement(AchievementNames id, int steps) {
    Fill();
    achievements[static_cast<size_t>(id)].steps += steps;
}

void FakeGameServices::StoreScore(LeaderboardNames board, long long value) {
    Fill();
    LeaderboardView& b = boards[static_cast<size_t>(board)];
    // The same keep-the-best rule as the SQL above. The first score is taken whatever its value,
    // so the initial 0 never competes with it.
    bool better = !b.hasScore || (LowerIsBetter(board) ? value < b.best : value > b.best);
    if (better) b.best = value;
    b.hasScore = true;
}

}  // namespace jb
