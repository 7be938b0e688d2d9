// rankd's log file layer: what a commit wrote through it is whole in the log when the process dies right after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LogFrameWrites.h"
#include "support/TempDir.h"

namespace {

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows and the sum of their values, read after the log has been recovered by a fresh connection.
std::pair<int64_t, int64_t> CountAndSum(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    std::pair<int64_t, int64_t> out{-1, -1};
    if (sqlite3_prepare_v2(db, "SELECT count(*), total(v) FROM t", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        out = {sqlite3_column_int64(s, 0), static_cast<int64_t>(sqlite3_column_double(s, 1))};
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Each case commits in a child that dies at once (no close, no checkpoint: the log is all there is), then a
// connection on SQLite's own layer recovers the log, which takes only frames whose checksums chain; the log
// has grown in whole steps, so its recovery also meets the zeros past the last frame.
// A transaction larger than its cache spills pages into the log before the commit and writes them again in
// place, and the commit then rewrites the frames' headers alone: none of those may be left unwritten.
TEST(LogFrameWritesTest, CommittedFramesAreWholeInTheLogWhenTheProcessDiesRightAfter) {
    struct Case {
        const char* name;
        int cachePages, rows, commits;
        bool rewrite;  // every row changed again before the commit
    };
    const Case cases[] = {
        {"many small commits", 2000, 300, 300, false},
        {"one commit within the cache", 2000, 3000, 1, true},
        {"one commit spilling its cache", 8, 3000, 1, true},
        {"commits spilling their cache", 8, 3000, 3, true},
        {"commits past the log's first steps of growth", 2000, 9000, 9000, false},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string file = (dir / "log.db").string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* db = nullptr;
            bool ok =
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, LogFrameWritesVfs()) ==
                    SQLITE_OK &&
                Exec(db,
                     "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     " PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=" +
                         std::to_string(c.cachePages) + "; CREATE TABLE t(k INTEGER PRIMARY KEY, v INTEGER, pad TEXT)");
            const int perCommit = c.rows / c.commits;
            for (int n = 0; ok && n < c.commits; ++n) {
                ok = Exec(db, "BEGIN");
                for (int i = n * perCommit; ok && i < (n + 1) * perCommit; ++i)
                    ok = Exec(db, "INSERT INTO t VALUES(" + std::to_string(i) + ", 1, printf('%.200c', 'x'))");
                if (ok && c.rewrite)
                    ok = Exec(db, "UPDATE t SET v = v + 1, pad = printf('%.150c', 'y') WHERE k >= " +
                                      std::to_string(n * perCommit));
                ok = ok && Exec(db, "COMMIT");
            }
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": the writes failed";
        std::error_code error;
        EXPECT_EQ(std::filesystem::file_size(file + "-wal", error) % (1 << 20), 0u) << c.name;
        const auto [rows, sum] = CountAndSum(file);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(sum, c.rows * (c.rewrite ? 2 : 1)) << c.name;
    }
}

// The log meets a size limit part-way through a run of commits: the commit whose frames do not fit reports
// its failure, and exactly the commits that reported success come back.
TEST(LogFrameWritesTest, ACommitWhoseFramesCannotBeWrittenFailsAndTheOthersAreKept) {
    testsupport::TempDir dir;
    const std::string file = (dir / "full.db").string();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  LogFrameWritesVfs()) == SQLITE_OK &&
                  Exec(db,
                       "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       " PRAGMA wal_autocheckpoint=0; CREATE TABLE t(k INTEGER PRIMARY KEY, v INTEGER, pad TEXT)");
        // A write past the limit fails with EFBIG instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{96 * 1024, 96 * 1024};
        ok = ok && setrlimit(RLIMIT_FSIZE, &limit) == 0;
        int committed = 0;
        bool refused = false;
        for (int i = 0; ok && i < 1000 && !refused; ++i) {
            ok = Exec(db, "BEGIN");
            for (int r = 0; ok && r < 3; ++r)
                ok = Exec(db, "INSERT INTO t VALUES(" + std::to_string(i * 3 + r) + ", 1, printf('%.300c', 'x'))");
            if (!ok) break;
            if (Exec(db, "COMMIT"))
                committed += 3;
            else
                refused = true;
        }
        const int report[2] = {committed, refused ? 1 : 0};
        ok = write(fds[1], report, sizeof report) == static_cast<ssize_t>(sizeof report);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    int report[2] = {-1, 0};
    const ssize_t got = read(fds[0], report, sizeof report);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == static_cast<ssize_t>(sizeof report));
    ASSERT_EQ(report[1], 1) << "no commit met the limit";
    ASSERT_GT(report[0], 0);
    const auto [rows, sum] = CountAndSum(file);
    EXPECT_EQ(rows, report[0]);
    EXPECT_EQ(sum, report[0]);
}

// A transaction spills frames into the log and is rolled back; another connection then commits a larger
// transaction over where those frames lay. The first connection's next reads must see that commit whole, as must a fresh connection.
TEST(LogFrameWritesTest, FramesOfARolledBackTransactionNeverLandOnAnotherConnectionsCommit) {
    testsupport::TempDir dir;
    const std::string file = (dir / "two.db").string();
    sqlite3* spiller = nullptr;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &spiller, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, LogFrameWritesVfs()),
              SQLITE_OK);
    ASSERT_TRUE(Exec(spiller,
                     "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     " PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=8;"
                     " CREATE TABLE t(k INTEGER PRIMARY KEY, v INTEGER, pad TEXT);"
                     " CREATE TABLE u(k INTEGER PRIMARY KEY, v INTEGER, pad TEXT);"
                     // An empty log: the rollback then reads nothing back from it, which would let frames out.
                     " PRAGMA wal_checkpoint(TRUNCATE)"));
    // SQLite's own layer, of the kind under rankd's: in one process, connections of the other kind would undo its
    // hold on the file.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, "unix-excl"), SQLITE_OK);
    ASSERT_TRUE(Exec(other, "PRAGMA wal_autocheckpoint=0"));

    ASSERT_TRUE(Exec(spiller, "BEGIN"));
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(Exec(spiller, "INSERT INTO t VALUES(" + std::to_string(i) + ", 1, printf('%.200c', 'x'))"));
    ASSERT_TRUE(Exec(spiller, "ROLLBACK"));
    ASSERT_TRUE(Exec(other, "BEGIN"));
    for (int i = 0; i < 4000; ++i)
        ASSERT_TRUE(Exec(other, "INSERT INTO u VALUES(" + std::to_string(i) + ", 1, printf('%.200c', 'y'))"));
    ASSERT_TRUE(Exec(other, "COMMIT"));

    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(spiller, "SELECT count(*), total(v) FROM u", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(s, 0), 4000);
    EXPECT_EQ(sqlite3_column_double(s, 1), 4000.0);
    sqlite3_finalize(s);
    sqlite3_close(spiller);
    sqlite3_close(other);

    sqlite3* fresh = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &fresh, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(fresh, "SELECT (SELECT count(*) FROM u), (SELECT count(*) FROM t)", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(s, 0), 4000);
    EXPECT_EQ(sqlite3_column_int64(s, 1), 0);
    sqlite3_finalize(s);
    sqlite3_close(fresh);
}

}  // namespace
