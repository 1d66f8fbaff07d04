#pragma once
// Opening the game's SQLite files so that a file from outside cannot hurt:
// a schema that runs no code (triggers, views and anything we did not create
// mark the file as unusable), a busy timeout so a second copy's commit is
// waited for instead of being taken for damage, and a read-only fallback for
// a full or read-only disk.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace jb {

enum class StoreOpen {
    Ok,           // read-write, schema in place
    ReadOnly,     // its contents can be read, nothing can be stored
    Unreachable,  // locked, no permission, I/O: leave the file alone
    Unusable,     // not a database of ours: move it aside
};

// Opens `file` and makes sure it holds exactly the tables `schema` creates (CREATE TABLE IF
// NOT EXISTS statements, run when missing) and nothing else. `setup` pragmas run first on a
// writable file. *db is set for Ok and ReadOnly; the caller closes it.
StoreOpen OpenSqliteStore(const std::filesystem::path& file, const std::vector<std::string>& schema,
                          const char* setup, sqlite3** db, std::string* why);

inline constexpr int kStoreBusyTimeoutMs = 3000;

}  // namespace jb
