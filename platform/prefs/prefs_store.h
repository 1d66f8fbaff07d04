#pragma once
// The game's persistent preferences: string keys holding an int or a float,
// kept in <data dir>/prefs.sqlite.
//
// - Every Set is committed before it returns, so a crash loses nothing.
// - Reads come from a cache loaded at open; they never touch the disk.
// - A key keeps the type of its last write. Reading it as the other type
//   converts: GetFloat of an int key gives the int as a float, GetInt of a
//   float key truncates towards zero (saturating at the int limits).
// - Nothing throws. A file that is not a usable database (damaged, or with a
//   schema we did not make, such as a trigger) is renamed to
//   prefs.sqlite.corrupt-YYYYMMDD-HHMMSS (never deleted) and a fresh one is
//   started; a file merely locked by another copy is waited for, never moved.
//   On a read-only or full disk the stored values are read and used, and
//   nothing is stored. A failed write is logged and the value still holds for
//   this run. All of these go to jb::Log::Error.
// - NaN cannot be stored (SQLite has no NaN), so setting it is a failed write.
//
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jb {

enum class StoreOpen;

class PrefsStore {
public:
    enum class Type { Int, Float };

    struct Entry {
        std::string key;
        Type type;
        int intValue;      // what GetInt returns
        float floatValue;  // what GetFloat returns
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (creating the directory and the file when missing) dataDir/prefs.sqlite.
    explicit PrefsStore(const std::filesystem::path& dataDir);
    // A store that lives and dies with the object.
    static PrefsStore InMemory();

    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    ~PrefsStore();

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // Every key, sorted by key (byte order), for state dumps.
    std::vector<Entry> All() const;

    // False when the file could not be used and values last only for this run.
    bool persistent() const { return persistent_; }
    // The file the store was opened on; empty for InMemory().
    const std::filesystem::path& file() const { return file_; }

private:
    struct Value {
        Type type;
        int i;
        float f;
        bool stored;  // false after a failed write, so the next Set retries
    };
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };

    PrefsStore() = default;
    StoreOpen Open(const std::filesystem::path& file, std::string& reason);
    void OpenInMemory();
    void Set(std::string_view key, Value value);

    std::unique_ptr<sqlite3, DbClose> db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalize> upsert_;
    std::map<std::string, Value, std::less<>> cache_;
    std::filesystem::path file_;
    bool persistent_ = false;
};

}  // namespace jb
