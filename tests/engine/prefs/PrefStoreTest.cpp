/*
 * Checks that a key-value store keeps typed values in an SQLite file across closing, process death
 * and file damage. Most tests write through one store, let it go out of scope, then open a second
 * one on the same path, so that the values read back come from disk and not from memory. Some look
 * past the store's own interface: one reads the table over a separate SQLite connection, one kills
 * a forked writer, and the parameterised suite spoils the file between two opens. Log output and
 * the names left in the folder then show whether a file was kept, replaced or moved aside.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The string constructor takes a count and a character, so Key(12) is "k12". Writer and checker
// both build their keys here and need no shared list.
std::string Key(int i) {
    std::string key(1, 'k');
    key += std::to_string(i);
    return key;
}

using testsupport::LogCapture;

// Looks at the names directly inside dir, not in subfolders, and returns them in no particular
// order. The folder must exist, since the iterator throws otherwise.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(entry.path());
    return out;
}

// Each test gets a new fixture, hence its own folder. The order of the members matters: file is
// built from dir, so dir must be declared first. Nothing here creates the "data" subfolder; tests
// that put a file there by other means than the store make it themselves.
class PrefStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    fs::path file = dir / "data" / "prefs.db";
};

TEST_F(PrefStoreTest, ValuesOfEveryKindSurviveReopen) {
    // The explicit length keeps the zero byte and the b after it; built from the bare literal, the
    // string would end after "a".
    const std::string bytes("a\0b", 3);
    {
        // This block ends the first store's life before the reopen below, so nothing can be
        // answered from its memory.
        auto store = eng::PrefStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("PassCP", 7);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetFloat("TaichiTroasCache", 0.0073f);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        store->SetString("UserName", "Ana");
        store->SetString("empty", "");
        store->SetString("bytes", bytes);
        store->SetString("changes", "first");
        store->SetInt("changes", 3);  // a key holds its last kind
        store->SetInt("becomesText", 4);
        store->SetString("becomesText", "four");
        // A record rewritten in place, growing and shrinking: the file gets the last text each time.
        for (const std::string& text : {std::string(300, 'x'), std::string("short"), std::string(500, 'y')})
            store->SetString("record", text);
        // The lengths run 300, 5, 500 and then 4, so a rewrite that left the tail of a longer text
        // behind would show up in the final comparison.
        store->SetString("record", "last");
    }
    EXPECT_TRUE(fs::exists(file));
    auto store = eng::PrefStore::Open(file);
    EXPECT_EQ(store->GetInt("PassCP", 1), 7);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    // Exact equality is right here: a float widens to a double without loss and narrows back to
    // the same bits, so no tolerance is needed.
    EXPECT_EQ(store->GetFloat("TaichiTroasCache"), 0.0073f);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("UserName"), "Ana");
    // HasKey and the non-empty default together tell a stored empty text from a missing key, which
    // would have returned "default".
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("bytes"), bytes);
    EXPECT_EQ(store->GetInt("changes"), 3);
    // The int written last replaced the text instead of standing beside it, so asking for text
    // falls back to the default.
    EXPECT_EQ(store->GetString("changes", "none"), "none");
    EXPECT_EQ(store->GetString("becomesText"), "four");
    EXPECT_EQ(store->GetInt("becomesText", -1), -1);
    EXPECT_EQ(store->GetString("record"), "last");
}

// Room asked for a text changes no value and makes no key, in memory or in the file.
TEST_F(PrefStoreTest, RoomForATextChangesNoValueAndMakesNoKey) {
    {
        auto store = eng::PrefStore::Open(file);
        store->SetString("record", "short");
        store->SetInt("count", 4);
        // The three keys cover a text, a number and a key that does not exist; the last must stay
        // absent even though room was asked for it.
        for (const char* key : {"record", "count", "absent"}) store->ReserveString(key, 4096);
        EXPECT_EQ(store->GetString("record"), "short");
        EXPECT_EQ(store->GetInt("count"), 4);
        EXPECT_FALSE(store->HasKey("absent"));
        // At 3000 characters this stays below the 4096 asked for, yet is far longer than the
        // "short" it replaces, so the reopen proves that the grown text arrived whole.
        store->SetString("record", std::string(3000, 'z'));
    }
    auto store = eng::PrefStore::Open(file);
    EXPECT_EQ(store->GetString("record"), std::string(3000, 'z'));
    EXPECT_EQ(store->GetInt("count"), 4);
    EXPECT_FALSE(store->HasKey("absent"));
}

// Reads never convert between kinds. The text "12" read as an int gives -1, not 12, and the int 5
// read as a float gives the default, not 5.0.
TEST_F(PrefStoreTest, WrongKindAndMissingKeysGiveTheDefault) {
    auto store = eng::PrefStore::Open(file);
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("absent", 9), 9);
    EXPECT_EQ(store->GetString("playerSave_PlayerData", "none"), "none");
    EXPECT_FALSE(store->HasKey("absent"));
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        auto store = eng::PrefStore::Open(file);
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->DeleteKey("b");
        // Deleting a key that was never stored must do nothing, and the reopen below confirms that
        // "a" and "c" are still there.
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("a"));
    }
    {
        // The second session first proves that the single delete reached the file, then clears the
        // store, so the third open can judge the clear on its own.
        auto store = eng::PrefStore::Open(file);
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        store->SetString("after", "x");  // written after the clear, so it must stay
        EXPECT_TRUE(store->Save());
    }
    auto store = eng::PrefStore::Open(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetString("after"), "x");
}

// The rows as an older build reads them: key, kind number (1 int, 2 float, 3 text) and value, one row per key.
std::vector<std::string> StoredRows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Read-only mode keeps this check from creating the file it is meant to inspect. A failed open
    // can still hand back a handle, hence the close, and the marker row makes the caller's
    // comparison fail with a readable reason.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"<cannot open>"};
    }
    sqlite3_stmt* stmt = nullptr;
    // quote() renders a value as an SQL literal, which exposes how it is stored: text comes out in
    // quotes and a number bare. The row for gold reads "gold 1 6" as an int and "gold 3 'six'" as
    // text. ORDER BY makes the result comparable with a fixed list.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " " +
                           std::to_string(sqlite3_column_int(stmt, 1)) + " " +
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    } else {
        // A failed query becomes a row holding SQLite's message, so it appears in the test output
        // instead of looking like an empty table.
        rows.push_back(std::string("<") + sqlite3_errmsg(db) + ">");
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close while
    // one is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A file an older build wrote takes this build's rewrites, and another connection (an older build, a second
// game on the same folder) reads each one as soon as it returned: the same rows, kinds and values.
TEST_F(PrefStoreTest, RewritesKeepTheRowsOtherConnectionsRead) {
    // SQLite creates a missing database file but not a missing folder.
    fs::create_directories(file.parent_path());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // WAL mode is recorded in the database file and outlives this connection. It lets a reader
        // see committed rows while another connection stays open for writing, which the loop below
        // relies on.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                               "INSERT OR REPLACE INTO prefs VALUES ('gold', 1, 5), ('name', 3, 'Ana'),"
                               " ('volume', 2, 0.5), ('record', 3, '{}'), ('old', 1, 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto store = eng::PrefStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("gold"), 5);
    EXPECT_EQ(store->GetString("name"), "Ana");

    // One change, and the whole table expected after it. Rows build up from step to step, so
    // inserting or reordering a step means updating the lists that follow.
    struct Step {
        std::function<void(eng::PrefStore&)> write;
        std::vector<std::string> rows;
    };
    // The steps turn an int into text and a text into a float, grow a record to 5000 characters
    // and shrink it to 7, then delete a key and add one. Comparing the full table also catches
    // damage to rows that a step did not touch.
    const std::vector<Step> steps = {
        {[](eng::PrefStore& s) { s.SetInt("gold", 6); },
         {"gold 1 6", "name 3 'Ana'", "old 1 1", "record 3 '{}'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.SetString("gold", "six"); },
         {"gold 3 'six'", "name 3 'Ana'", "old 1 1", "record 3 '{}'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.SetFloat("name", 1.25f); },
         {"gold 3 'six'", "name 2 1.25", "old 1 1", "record 3 '{}'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.SetString("record", std::string(5000, 'r')); },
         {"gold 3 'six'", "name 2 1.25", "old 1 1", "record 3 '" + std::string(5000, 'r') + "'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.SetString("record", "{\"a\":1}"); },
         {"gold 3 'six'", "name 2 1.25", "old 1 1", "record 3 '{\"a\":1}'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.DeleteKey("old"); },
         {"gold 3 'six'", "name 2 1.25", "record 3 '{\"a\":1}'", "volume 2 0.5"}},
        {[](eng::PrefStore& s) { s.SetInt("new", -3); },
         {"gold 3 'six'", "name 2 1.25", "new 1 -3", "record 3 '{\"a\":1}'", "volume 2 0.5"}},
    };
    // The store stays open during each check, so a write it merely buffered would be missed by the
    // second connection.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].write(*store);
        EXPECT_EQ(StoredRows(file), steps[i].rows) << "after step " << i;
    }
    // Closing must leave the table as the last step had it, neither losing nor repeating a write.
    store.reset();
    EXPECT_EQ(StoredRows(file), steps.back().rows);
}

TEST_F(PrefStoreTest, KeysAndValuesAreDataNotSql) {
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "a'); DROP TABLE prefs; --", "名字", "ключ", "emoji 🍒", "", "%_*", "line\nbreak",
    };
    {
        auto store = eng::PrefStore::Open(file);
        // The value repeats its key and adds the index, such as "it's|0", so two keys that got
        // mixed up would be noticed.
        for (size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[i] + "|" + std::to_string(i));
    }
    auto store = eng::PrefStore::Open(file);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetString(keys[i]), keys[i] + "|" + std::to_string(i));
    // "it" is the start of "it's", and the next key is the first character of a longer stored one;
    // neither may match by prefix.
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey("名"));
}

TEST_F(PrefStoreTest, CurrentStoreIsProcessWide) {
    // SetCurrent hands back the store it replaces. Holding on to that one lets the test restore it
    // afterwards, since the current store is shared by the whole process.
    auto previous = eng::PrefStore::SetCurrent(eng::PrefStore::Open(file));
    eng::PrefStore::Current().SetInt("BgMusic", 0);
    EXPECT_TRUE(eng::PrefStore::HasCurrent());
    // The swap restores the earlier store and returns ours, which must hold the value written
    // through Current().
    auto mine = eng::PrefStore::SetCurrent(std::move(previous));
    EXPECT_EQ(mine->GetInt("BgMusic", 1), 0);

    auto memory = eng::PrefStore::OpenInMemory();
    EXPECT_FALSE(memory->IsPersistent());
    memory->SetInt("x", 1);
    EXPECT_EQ(memory->GetInt("x"), 1);
}

// The child writes as fast as it can and reports each write after it returned; the parent kills it at a
// random moment. Every reported write must be in the file, and the one in flight may be there whole or not
// at all.
TEST_F(PrefStoreTest, KillDuringWritesLosesNothingThatReturned) {
    // Depends on i alone, so the parent can recompute what the child wrote. For i = 30 the length
    // is 300 + 1110 % 900 = 510, the letter is 'a' + 4 = 'e', and "30" follows. The changing
    // lengths make records differ in size.
    auto valueFor = [](int i) {
        return std::string(300 + (i * 37) % 900, static_cast<char>('a' + i % 26)) + std::to_string(i);
    };
    fs::create_directories(file.parent_path());
    int fds[2];
    // The pipe has to exist before the fork so that both processes inherit its ends.
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the destructors and exit handlers copied from
    // the test process. Codes 2 and 3 tell a store that did not open from a failed report.
    if (child == 0) {
        close(fds[0]);
        eng::Log::SetEnabled(false);
        auto store = eng::PrefStore::Open(file);
        if (!store->IsPersistent()) _exit(2);
        for (int32_t i = 0; i < 1000000; ++i) {
            store->SetString(Key(i), valueFor(i));
            // The report follows the return of SetString, so a number in the pipe means a finished
            // write. Four bytes are far below the size up to which pipe writes are atomic, so a
            // number arrives whole.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    // The parent must drop its own copy of the write end; otherwise the pipe never reports its end
    // and the draining loop after the kill would block forever.
    close(fds[1]);
    int32_t confirmed = -1, received = 0;
    // Between 150 and 249 reports, varied by process id: a pid ending in 45 gives 195.
    const int32_t killAt = 150 + static_cast<int32_t>(getpid() % 100);
    while (received < killAt) {
        int32_t i;
        ssize_t n = read(fds[0], &i, sizeof i);
        if (n != sizeof i) break;
        confirmed = i;
        ++received;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped no further reports can appear, so the loop below drains what is
    // left in the pipe and then meets its end.
    waitpid(child, &status, 0);
    for (int32_t i; read(fds[0], &i, sizeof i) == sizeof i;) confirmed = i;  // reported just before the kill
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
    // Numbers start at 0, so 195 reports end at 194. This also fails when the child stopped early
    // and the loop broke off.
    ASSERT_GE(confirmed, killAt - 1);

    LogCapture log;
    auto store = eng::PrefStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // Opening after a kill is ordinary recovery and must not be logged as an error.
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
    for (int32_t i = 0; i <= confirmed; ++i) ASSERT_EQ(store->GetString(Key(i), "<lost>"), valueFor(i)) << i;
    // This write may have been cut off, or may have finished before it could be reported. Both
    // outcomes are fine, but a key that is present must have its full value.
    std::string inFlight = Key(confirmed + 1);
    if (store->HasKey(inFlight)) {
        EXPECT_EQ(store->GetString(inFlight), valueFor(confirmed + 1));
    }
    // The child starts a write only after reporting the one before, so nothing beyond the first
    // unreported key can exist.
    EXPECT_FALSE(store->HasKey(Key(confirmed + 2)));
}

// A store is made quickly in a missing or empty file (nothing there to lose); it must still come out whole and
// keep what is written afterwards.
TEST_F(PrefStoreTest, AMissingOrEmptyFileBecomesAStoreThatKeepsItsValues) {
    for (bool empty : {false, true}) {
        // Removes what the previous round stored, so the second round really begins with an empty
        // file.
        fs::remove_all(file.parent_path());
        if (empty) {
            fs::create_directories(file.parent_path());
            // The unnamed stream is closed at once and leaves a file of zero bytes.
            std::ofstream{file};
            ASSERT_EQ(fs::file_size(file), 0u);
        }
        LogCapture log;
        {
            auto store = eng::PrefStore::Open(file);
            ASSERT_TRUE(store->IsPersistent()) << empty;
            store->SetInt("PassCP", 7);
            store->SetString("Name", "Tester");
        }
        auto again = eng::PrefStore::Open(file);
        EXPECT_EQ(again->GetInt("PassCP"), 7) << empty;
        EXPECT_EQ(again->GetString("Name"), "Tester") << empty;
        EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << empty;
        // Not even a warning is allowed: a missing or empty file is a normal first start, not
        // damage.
        EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty()) << empty;
        EXPECT_TRUE(MovedAside(file.parent_path()).empty()) << empty;
    }
}

TEST_F(PrefStoreTest, AFileThatCannotBeOpenedIsLeftAlone) {
    fs::create_directories(file);  // a folder where the file should be
    LogCapture log;
    auto store = eng::PrefStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("x", 4);  // still usable for this run
    EXPECT_EQ(store->GetInt("x"), 4);
    // Save reports false because this store has no file behind it, although its values can be read
    // for the rest of the run.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(MovedAside(file.parent_path()).empty());
    auto errors = log.Texts(eng::LogLevel::Error);
    // One error for the failed open and no more; the later SetInt and Save must not add their own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot open"), std::string::npos) << errors[0];
}

// One way to spoil a closed store file. The name becomes the suffix of the test's name, so it must
// be unique and made of characters valid in an identifier.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};
// GoogleTest finds this overload by argument type and prints the name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void Resize(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

// Opening for both reading and writing keeps the existing contents; output mode alone would
// truncate the file. A write that stays inside the file leaves its size unchanged.
void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DamagedFile : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

// Runs once per Damage value: fill and close a store, spoil its file, then open it again. The
// spoiled file must survive under a new name while a fresh store takes its place.
TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    {
        auto store = eng::PrefStore::Open(file);
        // 300 values of 500 characters make at least 150,000 bytes, enough pages for halving the
        // file or hitting one page in the middle to destroy real content.
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
        store->SetInt("PassCP", 12);
    }
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // the last close folds the journal into the file
    GetParam().apply(file);
    // Taken after the damage, so that the comparison below shows the file was moved as it was
    // found, not repaired or cut.
    const auto damagedSize = fs::file_size(file);

    LogCapture log;
    auto store = eng::PrefStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("PassCP"));
    EXPECT_EQ(store->GetInt("PassCP", 1), 1);

    auto moved = MovedAside(file.parent_path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), damagedSize);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(moved[0].filename().string().rfind("prefs.db.corrupt-", 0), 0u) << moved[0];
    auto errors = log.Texts(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    // The message has to name the new path, so that the log tells where the old data went.
    EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];

    // The fresh file works and keeps what is written to it.
    store->SetInt("PassCP", 2);
    store.reset();
    EXPECT_EQ(eng::PrefStore::Open(file)->GetInt("PassCP"), 2);
    // Still one: the reopen accepted the fresh file and did not move it aside as well.
    EXPECT_EQ(MovedAside(file.parent_path()).size(), 1u);
}

// The cases range from files that are no database at all to a sound database with the wrong
// columns. The overwrite starts at 4096 * 3 + 8 = 12296, well inside the file. The closing lambda
// turns each name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, DamagedFile,
    ::testing::Values(
        Damage{"TruncatedToHalf", [](const fs::path& f) { Resize(f, fs::file_size(f) / 2); }},
        Damage{"TruncatedInsideTheHeader", [](const fs::path& f) { Resize(f, 60); }},
        Damage{"Garbage",
               [](const fs::path& f) {
                   std::ofstream out(f, std::ios::binary | std::ios::trunc);
                   // The formula gives the same bytes on each run, starting 7, 138, 18, so the
                   // file lacks SQLite's opening signature and a failure can be repeated.
                   for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 131 + 7) % 251));
               }},
        Damage{"TextFile", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "{\"PassCP\": 12}\n"; }},
        Damage{"CorruptPage", [](const fs::path& f) { Overwrite(f, 4096 * 3 + 8, std::string(64, '\xEE')); }},
        Damage{"ForeignTableLayout",
               [](const fs::path& f) {
                   // The old file already has a prefs table, so CREATE TABLE would fail without
                   // this removal.
                   fs::remove(f);
                   sqlite3* db = nullptr;
                   ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
                   // SQLite itself finds nothing wrong with this file. The columns k and v in
                   // place of key, kind and value are what make it unusable, so an integrity check
                   // alone would not reject it.
                   ASSERT_EQ(
                       sqlite3_exec(db, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('a', 'b')",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
                   sqlite3_close(db);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
