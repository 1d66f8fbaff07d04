/*
 * Keeps typed preferences in an SQLite table, with a map in front that answers the reads. The
 * constructor tries the file first, and depending on how that fails it keeps the loaded values,
 * turns to an in-memory database, or moves the file aside and tries once more. Open replaces the
 * connection, the prepared upsert and the map together, so they describe the same database. Set
 * updates the map before the table, which is why a failed write still reads back. A null upsert_
 * is the sign that writes stop at the map.
 */
#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/sqlite_store.h"

namespace jb {
namespace {

namespace fs = std::filesystem;

// The range checks must come before the cast, because converting an out-of-range double to int is
// undefined. The lower bound sits one below the int minimum since truncation still brings
// -2147483648.9 back into range.
int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int>::max();
    if (v <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // truncates towards zero
}

// SQLite messages can span lines; this keeps a log entry on one.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// number when that name is taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames file (and any journal left beside it, which SQLite would otherwise
// replay into the fresh file) to file.corrupt-<time>; returns the new name.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    // A taken name gets -2, then -3 and so on. An error from exists ends the loop too and is
    // reported through ec with an empty path.
    for (int n = 2; fs::exists(aside, ec) && !ec; ++n) aside = base + "-" + std::to_string(n);
    if (ec) return {};
    fs::rename(file, aside, ec);
    if (ec) return {};
    // The side files take the same new base name, so SQLite can still pair them with the moved
    // database. A failure here is only a warning and leaves ec clear: the main file has already
    // moved.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file.string() + suffix;
        std::error_code sideEc;
        if (fs::exists(side, sideEc)) {
            fs::rename(side, aside.string() + suffix, sideEc);
            if (sideEc)
                Log::Warning("prefs: could not move " + side.string() +
                             " aside: " + sideEc.message());
        }
    }
    return aside;
}

// These must match the names in the table's CHECK, or writes of that type fail.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";

}  // namespace

// close_v2 accepts a connection that still has statements and finishes closing when the last one
// is finalized. Two paths rely on this: move assignment replaces db_ before upsert_, and a failed
// load in Open drops db_ while its select is still alive.
void PrefsStore::DbClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

namespace {
// SQLite binds NaN as NULL, so the NOT NULL on value is what turns setting NaN into a failed
// write.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    "  value NOT NULL"  // no declared type: stored as written, INTEGER or REAL
    ") WITHOUT ROWID";
// WAL with synchronous=FULL: each Set is its own transaction and is on disk when it returns
// (one fsync of the log), surviving a power cut as well as a crash; NORMAL would survive only
// the crash. Sets come from menus and level ends, not every frame, so the fsync is affordable.
// Where WAL is unavailable SQLite keeps its rollback journal, which FULL makes durable too.
constexpr const char* kSetup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
}  // namespace

PrefsStore::PrefsStore(const fs::path& dataDir) : file_(dataDir / kFileName) {
    const std::string name = file_.string();
    std::error_code ec;
    // An empty dataDir means the working directory, which needs no creating. An error from
    // creating the directory counts only when the file is missing as well.
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    if (ec && !fs::exists(file_)) {
        Log::Error("prefs: cannot create " + dataDir.string() + ": " + ec.message() +
                   "; preferences last only for this run");
        OpenInMemory();
        return;
    }

    std::string reason;
    StoreOpen result = Open(file_, reason);
    if (result == StoreOpen::Ok) {
        persistent_ = true;
        return;
    }
    // The map stays loaded and persistent_ stays false. Open prepared no upsert, so later Sets
    // change the map alone.
    if (result == StoreOpen::ReadOnly) {
        Log::Error("prefs: cannot write " + name + " (" + reason + "); using the " +
                   std::to_string(cache_.size()) +
                   " preferences it holds, nothing will be stored this run");
        return;
    }
    // The file may be intact but locked or failing to read, so it stays where it is.
    if (result == StoreOpen::Unreachable) {
        Log::Error("prefs: cannot open " + name + ": " + reason +
                   "; preferences last only for this run");
        OpenInMemory();
        return;
    }

    fs::path aside = MoveAside(file_, ec);
    if (ec) {
        Log::Error("prefs: " + name + " is unreadable (" + reason +
                   ") and could not be moved aside (" + ec.message() +
                   "); preferences last only for this run");
        OpenInMemory();
        return;
    }
    Log::Error("prefs: " + name + " is unreadable (" + reason + "); moved it to " +
               aside.filename().string() + " and started with empty preferences");
    // The path is free now, so this creates a new file. Anything but Ok, ReadOnly included, ends
    // in memory.
    if (Open(file_, reason) == StoreOpen::Ok) {
        persistent_ = true;
        return;
    }
    Log::Error("prefs: cannot create " + name + ": " + reason +
               "; preferences last only for this run");
    OpenInMemory();
}

PrefsStore PrefsStore::InMemory() {
    PrefsStore store;
    store.OpenInMemory();
    return store;
}

// Sets still run through SQL here and mark values as stored, though persistent_ is false. If even
// this open fails, the map alone carries the values.
void PrefsStore::OpenInMemory() {
    std::string reason;
    if (Open(":memory:", reason) != StoreOpen::Ok)
        Log::Error("prefs: cannot open an in-memory store: " + reason);
    persistent_ = false;
}

StoreOpen PrefsStore::Open(const fs::path& file, std::string& reason) {
    // The statement goes before the connection it belongs to. Clearing the map as well means a
    // failed open leaves no values from an earlier one.
    upsert_.reset();
    db_.reset();
    cache_.clear();

    sqlite3* raw = nullptr;
    StoreOpen result = OpenSqliteStore(file, {kCreateTable}, kSetup, &raw, &reason);
    // Owned before the result is looked at, so the early return below cannot leak the handle.
    db_.reset(raw);
    if (result != StoreOpen::Ok && result != StoreOpen::ReadOnly) return result;
    reason = OneLine(reason);

    // Reads the message before closing the connection that holds it. The mask strips extended
    // codes: 266, a read error, & 0xff gives 10, SQLITE_IOERR. Busy and I/O errors say nothing
    // about the contents and become Unreachable, which leaves the file in place; other codes make
    // the constructor move it aside.
    auto fail = [&](int rc) {
        reason = OneLine(sqlite3_errmsg(db_.get()));
        StoreOpen r = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_IOERR
                          ? StoreOpen::Unreachable
                          : StoreOpen::Unusable;
        upsert_.reset();
        db_.reset();
        cache_.clear();
        return r;
    };
    int rc = SQLITE_OK;
    if (result == StoreOpen::Ok) {
        sqlite3_stmt* upsert = nullptr;
        rc = sqlite3_prepare_v3(
            db_.get(), "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
            SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        upsert_.reset(upsert);
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::unique_ptr<sqlite3_stmt, StmtFinalize> selectOwner(select);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // The key is built from pointer and length, so zero bytes inside it survive; a null
        // pointer becomes an empty key.
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string_view type = typeText ? typeText : "";
        Value v{};
        v.stored = true;
        if (type == kTypeInt) {
            v.type = Type::Int;
            // The column may hold more than an int can: 5000000000 loads as 2147483647.
            v.i = SaturatingInt(static_cast<double>(sqlite3_column_int64(select, 2)));
            v.f = static_cast<float>(v.i);
        } else {
            v.type = Type::Float;
            v.f = static_cast<float>(sqlite3_column_double(select, 2));
            v.i = SaturatingInt(v.f);
        }
        cache_.insert_or_assign(std::move(key), v);
    }
    // The loop ends on errors too. Only SQLITE_DONE means the whole table was read, so a partly
    // filled map is dropped.
    if (rc != SQLITE_DONE) return fail(rc);
    return result;
}

// Both forms of a value are worked out when it is set or loaded, so the getters need no conversion
// and no look at the type.
int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = cache_.find(key);
    return it != cache_.end() ? it->second.i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = cache_.find(key);
    return it != cache_.end() ? it->second.f : defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// The float form can be rounded: 16777217 reads back through GetFloat as 16777216.
void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, {Type::Int, value, static_cast<float>(value), false});
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, {Type::Float, SaturatingInt(value), value, false});
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // The type is compared too, so going from int 1 to float 1.0 is written. Comparing bits
        // tells 0.0 from -0.0, which == would treat as unchanged.
        const Value& old = it->second;
        // Games re-set the same value often; skip the fsync when it is on disk already.
        if (old.stored && old.type == value.type && old.i == value.i &&
            std::bit_cast<std::uint32_t>(old.f) == std::bit_cast<std::uint32_t>(value.f))
            return;
        // The new value arrives with stored false and gets true only after the step below
        // succeeds, so setting it again after a failure retries the write.
        it->second = value;
    } else {
        it = cache_.emplace(std::string(key), value).first;
    }
    if (!upsert_) return;  // read-only or no database at all; the open already said so

    sqlite3_stmt* s = upsert_.get();
    sqlite3_reset(s);
    // A default string_view has a null data(), which SQLite would bind as NULL.
    sqlite3_bind_text(s, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    if (value.type == Type::Int) {
        sqlite3_bind_text(s, 2, kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, value.i);
    } else {
        sqlite3_bind_text(s, 2, kTypeFloat, -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, value.f);
    }
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        it->second.stored = true;
    } else {
        Log::Error("prefs: could not save '" + std::string(key) + "' to " +
                   (persistent_ ? file_.string() : std::string("memory")) + ": " +
                   OneLine(sqlite3_errmsg(db_.get())) + "; keeping the value for this run");
    }
    // Reset ends the statement's run, so the next Set can bind again; clearing the bindings frees
    // SQLite's copy of the key.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

std::vector<PrefsStore::Entry> PrefsStore::All() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    // The map is already in key order, so no sort is needed.
    for (const auto& [key, v] : cache_) out.push_back({key, v.type, v.i, v.f});
    return out;
}

}  // namespace jb
