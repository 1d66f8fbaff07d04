/*
 * Opens a SQLite file for use as a store, after comparing its schema with the expected one and
 * checking its integrity. It tries read-write first and falls back to read-only when the file
 * cannot be reached that way. Error codes are sorted into two kinds: the file is out of reach for
 * now, or its content cannot be used. Connection limits are set before the first read, and the
 * checks come before any statement that writes.
 */
#include "platform/services/sqlite_store.h"

#include <map>
#include <set>

namespace jb {

namespace {

// SQLite keeps only the latest error per connection, so call this before closing it or using it
// again. Line breaks become spaces to keep the reason on one line.
std::string Message(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

bool IsUnreachable(int rc) {
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10,
    // SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// Only for error codes: SQLITE_OK would come out as Unusable. Codes such as SQLITE_CORRUPT and
// SQLITE_NOTADB land there because they speak about the content.
StoreOpen Classify(int rc) {
    return IsUnreachable(rc) ? StoreOpen::Unreachable : StoreOpen::Unusable;
}

// What `schema` leaves in sqlite_master, as SQLite itself writes it: name -> sql.
std::map<std::string, std::string> ExpectedSchema(const std::vector<std::string>& schema) {
    // A scratch database in memory does the normalising: "CREATE TABLE IF NOT EXISTS t(a)" is
    // stored as "CREATE TABLE t(a)", so comparing with the source text would fail.
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        for (const std::string& s : schema) sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL", -1,
                               &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    // A failed open usually still leaves a handle to free, and closing null does nothing.
    sqlite3_close(db);
    return out;
}

// Nothing in the file may run code or differ from what we create. Reading the schema is the
// first read of the file, so damage and locks show up here too.
StoreOpen CheckSchema(sqlite3* db, const std::vector<std::string>& schema, std::string* why) {
    // Only unexpected or differing entries are refused. A new file has no rows and passes, and
    // missing tables pass as well, since OpenSqliteStore runs the schema afterwards.
    const auto expected = ExpectedSchema(schema);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st,
                                nullptr);
    if (rc != SQLITE_OK) {
        *why = Message(db, rc);
        return Classify(rc);
    }
    std::set<std::string> tables;
    for (const auto& [name, sql] : expected) tables.insert(name);
    StoreOpen result = StoreOpen::Ok;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // The sql column is NULL for automatic indexes, and a std::string cannot be built from
            // a null pointer.
            return std::string(t ? t : "");
        };
        std::string type = text(0), name = text(1), table = text(2), sql = text(3);
        // Only tables are accepted, so an explicit CREATE INDEX in the schema would make the file
        // fail this test at its next open.
        bool ours = type == "table" && expected.count(name) && expected.at(name) == sql;
        // SQLite's own indexes for PRIMARY KEY and UNIQUE carry no SQL.
        bool autoIndex = type == "index" && sql.empty() && tables.count(table) &&
                         name.rfind("sqlite_autoindex_", 0) == 0;
        if (!ours && !autoIndex) {
            *why = "unexpected schema: " + type + " '" + name + "'";
            result = StoreOpen::Unusable;
            break;
        }
    }
    // The loop ends normally with SQLITE_DONE; anything else here is a failed step. After the
    // break above rc is still SQLITE_ROW, which is why result is tested first.
    if (result == StoreOpen::Ok && rc != SQLITE_DONE) {
        *why = Message(db, rc);
        result = Classify(rc);
    }
    sqlite3_finalize(st);
    if (result != StoreOpen::Ok) return result;

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string problems;
    // quick_check returns a single "ok" row or one row per problem. rc is set back to SQLITE_OK
    // after each row so that the condition steps again; a failed prepare skips the loop and keeps
    // its code.
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string line = t ? t : "";
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        *why = Message(db, rc);
        return Classify(rc);
    }
    if (!problems.empty()) {
        *why = problems;
        return StoreOpen::Unusable;
    }
    return StoreOpen::Ok;
}

// These settings belong to the connection, not the file, so each newly opened one needs them
// before its schema is read. They make it wait for locks, restrict what functions a schema may
// call, block SQL that can corrupt the file, and turn off triggers and views.
void Harden(sqlite3* db) {
    sqlite3_busy_timeout(db, kStoreBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

// Works on the text because the code is already folded into StoreOpen. SQLite's messages for BUSY
// and LOCKED, "database is locked" and "database table is locked", both match.
bool IsBusy(const std::string& why) {
    return why.find("locked") != std::string::npos;
}

// On ReadOnly the connection in *db belongs to the caller; otherwise *db is left as it was.
StoreOpen OpenReadOnly(const std::filesystem::path& file, const std::vector<std::string>& schema,
                       sqlite3** db, std::string* why) {
    // A WAL file needs its -shm beside it; where none can be made, immutable still reads it.
    // Never immutable while another copy holds a lock: it would read a half-made commit.
    for (const std::string& uri :
         {"file:" + file.string() + "?mode=ro", "file:" + file.string() + "?immutable=1"}) {
        sqlite3* raw = nullptr;
        int rc =
            sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            Harden(raw);
            std::string reason;
            StoreOpen ok = CheckSchema(raw, schema, &reason);
            if (ok == StoreOpen::Ok) {
                *db = raw;
                return StoreOpen::ReadOnly;
            }
            sqlite3_close(raw);
            // Bad content will not improve with the other URI, and a lock rules out immutable.
            // Other failures go on to the next attempt.
            if (ok == StoreOpen::Unusable || IsBusy(reason)) {
                *why = reason;
                return ok;
            }
        } else {
            sqlite3_close(raw);
        }
    }
    return StoreOpen::Unreachable;
}

}  // namespace

// *db is set only for Ok and ReadOnly, and the caller then closes it. why must not be null.
StoreOpen OpenSqliteStore(const std::filesystem::path& file, const std::vector<std::string>& schema,
                          const char* setup, sqlite3** db, std::string* why) {
    *db = nullptr;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *why = Message(raw, rc);
        sqlite3_close(raw);
        if (!IsUnreachable(rc)) return StoreOpen::Unusable;
        std::string readWhy;
        StoreOpen ro = OpenReadOnly(file, schema, db, &readWhy);
        // The read-only reason replaces the first one only when it says something about the
        // content; otherwise the original error stays.
        if (ro == StoreOpen::Unusable) *why = readWhy;
        return ro;
    }
    Harden(raw);
    // Comes before setup and schema run, so a file with a foreign schema is refused without being
    // changed by them.
    StoreOpen checked = CheckSchema(raw, schema, why);
    if (checked == StoreOpen::Ok) {
        // One exec runs setup first, then the schema, and stops at the first error. Schema
        // statements get a ';' each but setup must bring its own. The schema runs at every open,
        // so it has to tolerate tables that already exist.
        std::string all = setup ? setup : "";
        for (const std::string& s : schema) all += s + ";";
        rc = sqlite3_exec(raw, all.c_str(), nullptr, nullptr, nullptr);
        // A file we may not write opens read-only without a word; say so.
        if (rc == SQLITE_OK && sqlite3_db_readonly(raw, "main") == 1) {
            *why = "the file is read-only";
            *db = raw;
            return StoreOpen::ReadOnly;
        }
        if (rc == SQLITE_OK) {
            *db = raw;
            return StoreOpen::Ok;
        }
        *why = Message(raw, rc);
        checked = Classify(rc);
    }
    sqlite3_close(raw);
    // Unusable content, or a reason that mentions a lock, returns here without a read-only
    // attempt.
    if (checked != StoreOpen::Unreachable || IsBusy(*why)) return checked;
    // Locked for longer than the timeout, or a disk we cannot write: read what is there.
    std::string readWhy;
    StoreOpen ro = OpenReadOnly(file, schema, db, &readWhy);
    if (ro == StoreOpen::Unusable) *why = readWhy;
    return ro;
}

}  // namespace jb
