/*
 * Keeps preferences in memory and writes changes through to a SQLite table at once. Open connects,
 * checks and loads the table; after that the getters read memory alone, while a set or delete
 * changes memory first and then goes to the file through Persist or PersistEverything. A write
 * that fails leaves its key in unsaved_, a failed clear leaves deleteAllUnsaved_ set, and Save or
 * the destructor tries these again. Without a connection (db_ null) the same calls work in memory
 * only and Save answers false.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The kind column; the numbers are stored in players' files, so they never change.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kSchema = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::unique_ptr<PrefStore> gCurrent;

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT. Other failures, such as a locked file, do not count as damage, so
// Open leaves that file where it is.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const std::filesystem::path& p) {
    std::string out(1, '"');
    out += p.string();
    out.push_back('"');
    return out;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

// Renames the file and its journals out of the way; a stale journal left behind would be replayed into
// the fresh file. Returns the new name of the main file, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    CivilTime t = Clock::UtcNowCivil();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::filesystem::path target = WithSuffix(file, std::string(".corrupt-") + stamp);
    std::error_code ec;
    // Two moves in the same second must not overwrite each other: a taken name gets "-2", then
    // "-3" and so on.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = WithSuffix(file, std::string(".corrupt-") + stamp + "-" + std::to_string(n));
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("PrefStore: could not move the damaged file " + Quoted(file) + " aside: " + ec.message());
        return {};
    }
    for (const char* journal : {"-wal", "-journal"}) {
        // The journal takes the new main name plus its suffix, because SQLite looks for it under
        // that name.
        auto from = WithSuffix(file, journal);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(target, journal), ec);
    }
    // Only an index into the WAL, which SQLite rebuilds, so it is dropped rather than kept.
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    return target;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {}

PrefStore::~PrefStore() {
    if (db_ && (deleteAllUnsaved_ || !unsaved_.empty())) Save();
    Disconnect();
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() { return std::unique_ptr<PrefStore>(new PrefStore({})); }

// Hands back a store in every case. When the folder or the file cannot be used, db_ ends up null
// and the store works in memory only, so callers need no error path; the log tells the reason.
std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PrefStore> store(new PrefStore(file));
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("PrefStore: cannot create the folder of " + Quoted(file) + ": " + ec.message() +
                   "; preferences will not be kept");
        return store;
    }
    std::string reason;
    OpenResult result = store->Connect(reason);
    if (result == OpenResult::Damaged) {
        // The file is closed before it is renamed, and values that LoadAll read before it met the
        // damage are dropped.
        store->Disconnect();
        store->values_.clear();
        std::filesystem::path moved = MoveAside(file);
        if (moved.empty()) {
            Log::Error("PrefStore: " + Quoted(file) + " is damaged (" + reason +
                       "); it is left in place and preferences will not be kept");
            return store;
        }
        Log::Error("PrefStore: " + Quoted(file) + " is damaged (" + reason + "); moved aside to " + Quoted(moved) +
                   ", starting with default preferences");
        // The name is free now, so this starts an empty file. A second Damaged brings no further
        // move and ends below like any other failure.
        result = store->Connect(reason);
    }
    if (result != OpenResult::Ok) {
        store->Disconnect();
        store->values_.clear();
        Log::Error("PrefStore: cannot open " + Quoted(file) + " (" + reason + "); preferences will not be kept");
    }
    return store;
}

PrefStore& PrefStore::Current() {
    ENG_ASSERT(gCurrent && "PrefStore::SetCurrent must run at start-up before preferences are used");
    return *gCurrent;
}

bool PrefStore::HasCurrent() { return gCurrent != nullptr; }

// The caller gets the previous store (null when there was none) and can put it back later; if it
// drops it, the destructor tries to save what is still unsaved.
std::unique_ptr<PrefStore> PrefStore::SetCurrent(std::unique_ptr<PrefStore> store) {
    std::swap(gCurrent, store);
    return store;
}

// Opens the file, switches the journal, checks integrity and layout, prepares the two write
// statements and loads the rows. It stops at the first failure with the text in `reason` and
// leaves the connection as it is, so the caller must Disconnect unless the answer is Ok.
PrefStore::OpenResult PrefStore::Connect(std::string& reason) {
    std::error_code sizeError;
    const bool fresh = !std::filesystem::exists(file_, sizeError) || std::filesystem::file_size(file_, sizeError) == 0;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Takes its text from the connection, so it must run before another SQLite call overwrites the
    // error.
    auto fail = [&](int code) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // A new file holds nothing to lose: switching it to WAL and making its table need no syncs to the disk
    // (a crash meanwhile leaves a file that is moved aside as damaged, and the same defaults).
    if (fresh && !Exec("PRAGMA synchronous=OFF")) return fail(sqlite3_errcode(db_));
    // The first read of the file happens here, so this is where a foreign or garbage file shows.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (mode != "wal") Log::Warning("PrefStore: WAL journal unavailable for " + Quoted(file_) + ", using " + mode);
    // With WAL, NORMAL keeps every commit through a kill of the game; FULL's sync per commit cost a frame or two
    // on a busy disk each time something was saved.
    if (!fresh && !Exec("PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(db_));

    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        return OpenResult::Damaged;
    }

    rc = sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Column names in order, with "*" after a key column. The table of kSchema gives
    // "key*,kind,value,", no table gives an empty text, and anything else, even one extra column,
    // counts as damage.
    std::string layout;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        layout += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        layout += sqlite3_column_int(stmt, 1) ? "*," : ",";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (layout.empty()) {
        if (!Exec(kSchema)) return fail(sqlite3_errcode(db_));
    } else if (layout != "key*,kind,value,") {
        reason = "unexpected layout of table prefs: " + layout;
        return OpenResult::Damaged;
    }
    if (fresh && !Exec("PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(db_));

    // Updated in place: a replaced row would move to a new rowid and rewrite the key's index page too, a second
    // page in the journal for every save.
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return LoadAll(reason);
}

// Fills values_ from the table. In the switch, `continue` goes on to the next row after a good
// value, while `break` or an unknown kind reaches the skipped count. A skipped row is only logged:
// it stays in the file until its key is set again or DeleteAll succeeds.
PrefStore::OpenResult PrefStore::LoadAll(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        int type = sqlite3_column_type(stmt, 2);
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::Int: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                // A number outside int, such as 3000000000, is skipped, as a cast would turn it
                // into a different value.
                if (type == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                    v <= std::numeric_limits<int>::max()) {
                    values_.insert_or_assign(std::move(key), static_cast<int>(v));
                    continue;
                }
                break;
            }
            case Kind::Float:
                // SQLite keeps NaN as NULL.
                if (type == SQLITE_NULL) {
                    values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                    continue;
                }
                if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                    values_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
                    continue;
                }
                break;
            case Kind::String:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    // SQLite gives a null pointer for an empty blob; the length is 0 then, so the
                    // result is an empty text.
                    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                    values_.insert_or_assign(std::move(key),
                                             std::string(text ? text : "", sqlite3_column_bytes(stmt, 2)));
                    continue;
                }
                break;
        }
        ++skipped;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (skipped > 0)
        Log::Warning("PrefStore: skipped " + std::to_string(skipped) + " unreadable value(s) in " + Quoted(file_));
    return OpenResult::Ok;
}

// May run after a Connect that stopped halfway, and more than once: finalizing null does nothing,
// and the cleared pointers leave a second call nothing to do. Statements go before the connection
// they belong to.
void PrefStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStore::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between kinds: a key holding the float 2.0 gives the default here, the same as
    // a missing key.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    std::string* held = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    if (!held) return Put(key, std::string(value));
    if (*held == value && !deleteAllUnsaved_ && !unsaved_.contains(key)) return;  // already on disk
    held->assign(value);  // in place: a record rewritten in play reuses its text's storage
    Commit(it->first);
}

// Later assignments up to this size then need no new allocation; a key that is missing or holds no
// text is left alone.
void PrefStore::ReserveString(std::string_view key, std::size_t bytes) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    if (auto* held = std::get_if<std::string>(&it->second)) held->reserve(bytes);
}

void PrefStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    // A different kind counts as different, so int 1 over float 1.0 is written. NaN equals
    // nothing, itself included, so setting it writes each time. An equal value whose last write
    // failed is not skipped either.
    if (it != values_.end() && it->second == value && !deleteAllUnsaved_ && !unsaved_.contains(key))
        return;  // already on disk
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    Commit(it->first);
}

// While a clear is pending the file may still have the old rows, so one row is not enough: the
// whole table is written again, which retries the clear.
void PrefStore::Commit(const std::string& key) {
    if (!db_) return;
    if (deleteAllUnsaved_)
        PersistEverything();
    else
        Persist(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A key gone from memory may still have its row in the file when an earlier delete failed;
    // unsaved_ knows it, and the delete is tried again.
    if (it == values_.end() && unsaved_.find(key) == unsaved_.end()) return;
    // Copied before the erase, since `key` may view the very text the map entry owns.
    std::string name(key);
    if (it != values_.end()) values_.erase(it);
    if (!db_) return;
    if (deleteAllUnsaved_)
        PersistEverything();
    else
        Persist(name);
}

void PrefStore::DeleteAll() {
    values_.clear();
    unsaved_.clear();
    if (!db_) return;
    deleteAllUnsaved_ = true;
    PersistEverything();
}

bool PrefStore::Save() {
    if (!db_) return false;
    if (deleteAllUnsaved_) return PersistEverything();
    bool ok = true;
    // Walks a copy because Persist adds to and removes from unsaved_. Persist stands first in the
    // &&, so one failure does not keep the other keys from being tried.
    for (auto pending = unsaved_; const std::string& key : pending) ok = Persist(key) && ok;
    return ok;
}

// Writes the key's current state (its value, or its absence) in one committed statement.
bool PrefStore::Persist(const std::string& key) {
    auto it = values_.find(key);
    sqlite3_stmt* stmt = it != values_.end() ? upsert_ : remove_;
    // SQLITE_STATIC makes SQLite use these bytes without a copy, so key and value must stay
    // unchanged until the bindings are cleared below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
        const Value& v = it->second;
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_double(stmt, 3, *f);
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        Log::Error("PrefStore: writing \"" + key + "\" to " + Quoted(file_) + " failed: " + sqlite3_errstr(rc) +
                   " (kept in memory, retried on Save)");
        unsaved_.insert(key);
        return false;
    }
    unsaved_.erase(key);
    return true;
}

// Replaces the whole table with the memory copy in one transaction (after DeleteAll, or to retry it).
bool PrefStore::PersistEverything() {
    // Takes the write lock at once, so waiting for another writer happens before anything is
    // deleted.
    bool ok = Exec("BEGIN IMMEDIATE");
    ok = ok && Exec("DELETE FROM prefs");
    if (ok) {
        for (const auto& [key, value] : values_) {
            // Inside the transaction, Persist's statement is not committed by itself but with the
            // COMMIT below.
            if (!Persist(key)) {
                ok = false;
                break;
            }
        }
    }
    ok = ok && Exec("COMMIT");
    if (!ok) {
        // Read before ROLLBACK, which would replace the message.
        std::string message = sqlite3_errmsg(db_);
        Exec("ROLLBACK");
        Log::Error("PrefStore: clearing " + Quoted(file_) + " failed: " + message + " (retried on Save)");
        // Rows that Persist wrote above were taken out of unsaved_ and then rolled back, so only
        // this flag still marks them for a retry.
        deleteAllUnsaved_ = true;
        return false;
    }
    deleteAllUnsaved_ = false;
    unsaved_.clear();
    return true;
}

}  // namespace eng
