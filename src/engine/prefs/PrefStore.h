#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The player's preferences: int, float and text values by key, kept in one SQLite file (WAL journal).
// - Every Set/Delete is committed before it returns: a crash or kill of the game never loses a write that
//   returned and never leaves half a value. Commits are not synced to the disk one by one (only a power
//   cut can take the last few back, never corrupting the file): a sync per commit stalled frames.
// - Reads come from an in-memory copy loaded at Open.
// - A key holds one kind at a time; getting it as another kind gives the default.
// - A damaged file (not a database, truncated, corrupt pages, a foreign table layout) is moved aside to
//   "<name>.corrupt-<UTC yyyyMMdd-HHmmss>" (with its journal), an error is logged and the store starts
//   empty. A file that merely cannot be opened (permissions, locked) is left alone and the store runs in
//   memory only, with an error logged.
// - Keys and values are outside input; they only ever reach SQLite as bound parameters.
// Threading: main thread only (no internal locking).
class PrefStore {
public:
    // Creates missing folders. Never null.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
    // Nothing reaches a disk; for tests and tools.
    static std::unique_ptr<PrefStore> OpenInMemory();

    // The process-wide store that game code reads and writes. Set at start-up before any game code runs.
    static PrefStore& Current();
    static bool HasCurrent();
    // Takes ownership; returns the previous store (null when there was none). Null clears it.
    static std::unique_ptr<PrefStore> SetCurrent(std::unique_ptr<PrefStore> store);

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Room for a text of `bytes` under a key that holds one, so rewriting it longer later allocates nothing.
    void ReserveString(std::string_view key, std::size_t bytes);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every change is already durable; this only retries changes whose write failed (a full disk, say).
    // True when the file holds exactly what the store holds.
    bool Save();

    // False when the store runs in memory only (OpenInMemory, or the file could not be opened).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };

    explicit PrefStore(std::filesystem::path file);

    OpenResult Connect(std::string& reason);
    void Disconnect();
    OpenResult LoadAll(std::string& reason);
    void Put(std::string_view key, Value value);
    void Commit(const std::string& key);
    bool Persist(const std::string& key);
    bool PersistEverything();
    bool Exec(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last change did not reach the file
    bool deleteAllUnsaved_ = false;
};

}  // namespace eng
