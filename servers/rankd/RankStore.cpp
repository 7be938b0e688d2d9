#include "RankStore.h"

#include <sqlite3.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "LogFrameWrites.h"
#include "SeasonCalendar.h"

namespace {

// The day of the score lists starts at 15:00 UTC.
constexpr int64_t kDayStartSeconds = 15 * 3600;

// One use of a prepared statement: reset and unbound when done. A statement of the store's cache is
// borrowed; one made here (the cached one was busy) is finalized.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* cached, std::string_view sql) : db_(db), s_(cached) {
        if (!s_) {
            if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s_, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("rankd: bad query: ") + sqlite3_errmsg(db));
            owned_ = true;
        }
    }
    ~Statement() {
        if (owned_) {
            sqlite3_finalize(s_);
        } else {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // A named text outlives the statement's use (reset when this goes): SQLite reads it where it is. A
    // temporary one is copied.
    Statement& Bind(int i, const std::string& v) {
        sqlite3_bind_text(s_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& Bind(int i, std::string&& v) {
        sqlite3_bind_text(s_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement& BindReal(int i, double v) {
        sqlite3_bind_double(s_, i, v);
        return *this;
    }
    bool Step() {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("rankd: query failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    std::string Text(int i) {
        auto* t = sqlite3_column_text(s_, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int i) { return sqlite3_column_int64(s_, i); }
    double Real(int i) { return sqlite3_column_double(s_, i); }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    bool owned_ = false;
};

std::string CivilKey(int64_t shifted, bool day) {
    std::time_t t = static_cast<std::time_t>(shifted);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    if (day)
        std::snprintf(buffer, sizeof buffer, "d%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    else
        std::snprintf(buffer, sizeof buffer, "m%04d-%02d", tm.tm_year + 1900, tm.tm_mon + 1);
    return buffer;
}

bool LowerIsBetter(RankStore::Kind kind) { return kind == RankStore::Kind::Speed; }

std::string ValueText(RankStore::Kind kind, double v) {
    char buffer[64];
    if (kind == RankStore::Kind::Speed)
        std::snprintf(buffer, sizeof buffer, "%.3f", v);
    else
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(std::llround(v)));
    return buffer;
}

}  // namespace

std::unique_ptr<RankStore> RankStore::Open(const std::string& file, std::string* error, bool makeTables) {
    // No allocation statistics: they take a process-wide lock on every allocation of every connection. Only
    // possible before SQLite's first use; later it is refused and changes nothing.
    static const bool noMemoryStatus = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)noMemoryStatus;
    std::unique_ptr<RankStore> store(new RankStore());
    // A store is used by one thread at a time: SQLite's own locking of the connection is not needed.
    if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        LogFrameWritesVfs()) != SQLITE_OK) {
        if (error) *error = "cannot open " + file + ": " + sqlite3_errmsg(store->db_);
        return nullptr;
    }
    // The first read takes the file for this process alone (LogFrameWrites.h), without waiting: another rankd
    // on the same store is refused at once rather than writing beside this one.
    if (makeTables && sqlite3_exec(store->db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
                          SQLITE_BUSY) {
        if (error) *error = "the store " + file + " is in use by another process";
        return nullptr;
    }
    try {
        store->Exec("PRAGMA busy_timeout=5000");
        // Small pages for a new file: a post changes a few rows in several trees, and every changed page goes
        // to the log whole.
        if (makeTables) store->Exec("PRAGMA page_size=1024");
        store->Exec("PRAGMA journal_mode=WAL");
        // In WAL a commit is in the log file before it returns: a killed process loses nothing acknowledged.
        store->Exec("PRAGMA synchronous=NORMAL");
        store->Exec("PRAGMA wal_autocheckpoint=0");
        // Statement journals of the savepoints stay in memory: no temporary file made and removed a post.
        store->Exec("PRAGMA temp_store=MEMORY");
        if (!makeTables) return store;
        store->keepsSizes_ = true;
        // The writer keeps more of the boards in memory than SQLite's default 2 MB: every post seeks in four
        // boards' index, and a page read back from the file costs a system call.
        store->Exec("PRAGMA cache_size=-32768");
        store->Exec(
            "CREATE TABLE IF NOT EXISTS players(user TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '',"
            " country TEXT NOT NULL DEFAULT '', photo TEXT NOT NULL DEFAULT '{}');"
            "CREATE TABLE IF NOT EXISTS board(kind INTEGER, period TEXT, user TEXT, value REAL,"
            " PRIMARY KEY(kind, period, user));"
            // Places are counts over this index (value, then user on ties), never reads of the table.
            "DROP INDEX IF EXISTS board_order;"
            "CREATE INDEX IF NOT EXISTS board_rank ON board(kind, period, value, user);"
            "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"
            "CREATE TABLE IF NOT EXISTS past_seasons(score INTEGER, ord INTEGER, key TEXT);"
            "CREATE TABLE IF NOT EXISTS rooms(number TEXT PRIMARY KEY, guid TEXT UNIQUE, user TEXT);"
            "CREATE TABLE IF NOT EXISTS records(id INTEGER PRIMARY KEY, user TEXT, room TEXT, state INTEGER,"
            " match INTEGER);"
            // Used request keys by their token's time and a 64-bit hash of the key text: one small row a post, in
            // one tree (a replay is the same token, so the same time). Keys kept by the time they were taken
            // needed a second tree to find them by.
            "DROP TABLE IF EXISTS request_keys;"
            "DROP TABLE IF EXISTS used_keys;"
            "CREATE TABLE IF NOT EXISTS used_keys_by_time(time INTEGER NOT NULL, hash INTEGER NOT NULL,"
            " PRIMARY KEY(time, hash)) WITHOUT ROWID;");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return store;
}

RankStore::~RankStore() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* RankStore::Prepared(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("rankd: bad query: ") + sqlite3_errmsg(db_));
        it = statements_.emplace(std::string(sql), stmt).first;
    }
    return sqlite3_stmt_busy(it->second) ? nullptr : it->second;
}

RankStore::Transaction::Transaction(RankStore& store, bool savepoint) : store_(store), depth_(store.depth_) {
    if (depth_ > 0 && !savepoint) {
        joined_ = true;
        return;
    }
    store_.Command(depth_ == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT s" + std::to_string(depth_));
    ++store_.depth_;
}

RankStore::Transaction::~Transaction() {
    if (done_ || joined_) return;
    --store_.depth_;
    // Board sizes, players and season keys read inside what is taken back no longer hold.
    store_.sizes_.clear();
    store_.touched_.clear();
    store_.seasonsKnown_ = false;
    try {
        if (depth_ == 0) {
            store_.Command("ROLLBACK");
        } else {
            store_.Command("ROLLBACK TO s" + std::to_string(depth_));
            store_.Command("RELEASE s" + std::to_string(depth_));
        }
    } catch (const std::exception&) {
        // A failed rollback leaves SQLite's own: an open transaction is rolled back when the next one begins.
    }
}

void RankStore::Transaction::Commit() {
    if (done_ || joined_) {
        done_ = true;
        return;
    }
    store_.Command(depth_ == 0 ? std::string("COMMIT") : "RELEASE s" + std::to_string(depth_));
    done_ = true;
    --store_.depth_;
}

void RankStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error("rankd: " + text);
    }
}

void RankStore::Command(const std::string& sql) {
    Statement s(db_, Prepared(sql), sql);
    s.Step();
}

std::string RankStore::DayKey(int64_t unixSeconds) { return CivilKey(unixSeconds - kDayStartSeconds, true); }
std::string RankStore::MonthKey(int64_t unixSeconds) { return CivilKey(unixSeconds - kDayStartSeconds, false); }

#define RANK_SQL(name, sql) Statement name(db_, Prepared(sql), sql)

void RankStore::TouchPlayer(const std::string& user, const std::string& name, const std::string& country) {
    // Unchanged rows are not written again, nor looked at when this store wrote them: every score post touches
    // its player.
    if (auto it = touched_.find(user); it != touched_.end() && it->second.first == name && it->second.second == country)
        return;
    RANK_SQL(s,
             "INSERT INTO players(user, name, country) VALUES(?1, ?2, ?3)"
             " ON CONFLICT(user) DO UPDATE SET name = ?2, country = ?3 WHERE name IS NOT ?2 OR country IS NOT ?3");
    s.Bind(1, user).Bind(2, name).Bind(3, country).Step();
    if (!keepsSizes_) return;
    // Bounded: a long run forgets them all at once and looks again.
    if (touched_.size() >= 200000) touched_.clear();
    touched_[user] = {name, country};
}

void RankStore::SetPlayerInfo(const std::string& user, const std::string& name, const std::string& country,
                              const std::string& photo) {
    RANK_SQL(s,
             "INSERT INTO players(user, name, country, photo) VALUES(?1, ?2, ?3, ?4)"
             " ON CONFLICT(user) DO UPDATE SET name = ?2, country = ?3, photo = ?4");
    s.Bind(1, user).Bind(2, name).Bind(3, country).Bind(4, photo).Step();
    touched_.erase(user);
}

bool RankStore::Put(Kind kind, const std::string& period, const std::string& user, double value, Rule rule) {
    // One statement: a new row, or the one there changed by the rule (left as it is when the rule says so).
    const char* sql = nullptr;
    switch (rule) {
        case Rule::Higher:
            sql =
                "INSERT INTO board(kind, period, user, value) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(kind, period, user)"
                " DO UPDATE SET value = excluded.value WHERE excluded.value > value";
            break;
        case Rule::Lower:
            sql =
                "INSERT INTO board(kind, period, user, value) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(kind, period, user)"
                " DO UPDATE SET value = excluded.value WHERE excluded.value < value";
            break;
        case Rule::Add:
            // Nobody goes below 0, a newcomer neither.
            sql =
                "INSERT INTO board(kind, period, user, value) VALUES(?1, ?2, ?3, max(0, ?4))"
                " ON CONFLICT(kind, period, user) DO UPDATE SET value = max(0, value + ?4)";
            break;
        case Rule::Replace:
            sql =
                "INSERT INTO board(kind, period, user, value) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(kind, period, user)"
                " DO UPDATE SET value = excluded.value";
            break;
    }
    // Only a new row sets the last rowid: the board is then one longer.
    sqlite3_set_last_insert_rowid(db_, 0);
    RANK_SQL(put, sql);
    put.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, user).BindReal(4, value).Step();
    const bool wrote = sqlite3_changes(db_) > 0;
    if (sqlite3_last_insert_rowid(db_) == 0) return wrote;
    if (auto it = sizes_.find({static_cast<int>(kind), period}); it != sizes_.end()) ++it->second;
    return wrote;
}

int64_t RankStore::Size(Kind kind, const std::string& period) {
    auto key = std::make_pair(static_cast<int>(kind), period);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    RANK_SQL(count, "SELECT count(*) FROM board WHERE kind = ?1 AND period = ?2");
    count.Bind(1, static_cast<int64_t>(kind)).Bind(2, period);
    const int64_t n = count.Step() ? count.Int(0) : 0;
    // Only the store that writes can keep a count up; the others count every time.
    if (keepsSizes_) sizes_.emplace(std::move(key), n);
    return n;
}

RankStore::ScorePlaces RankStore::PostScore(const std::string& user, int64_t score, int64_t now) {
    Transaction tx(*this);
    const std::string season = CurrentSeason(true, now);
    const std::pair<Kind, std::string> periods[] = {
        {Kind::Score, DayKey(now)}, {Kind::Score, MonthKey(now)}, {Kind::Score, "all"}, {Kind::SeasonScore, season}};
    bool wrote[4] = {};
    for (int i = 0; i < 4; ++i)
        wrote[i] = Put(periods[i].first, periods[i].second, user, static_cast<double>(score), Rule::Higher);
    // Where the score went in, it is the player's value there: the places need no look-up of it.
    int64_t places[3] = {};
    for (int i = 0; i < 3; ++i)
        places[i] = wrote[i] ? PlaceWith(Kind::Score, periods[i].second, user, static_cast<double>(score))
                             : PlaceOf(Kind::Score, periods[i].second, user, false).first;
    ScorePlaces out{places[0], places[1], places[2], Size(Kind::Score, periods[0].second)};
    tx.Commit();
    return out;
}

void RankStore::PostSpeed(const std::string& user, double seconds, int64_t now) {
    Transaction tx(*this);
    for (const std::string& period : {DayKey(now), MonthKey(now), std::string("all")})
        Put(Kind::Speed, period, user, seconds, Rule::Lower);
    tx.Commit();
}

void RankStore::PostDuel(const std::string& user, bool won, int64_t now) {
    // A win earns 10 points, a loss costs 5.
    Transaction tx(*this);
    Put(Kind::Points, "all", user, won ? 10 : -5, Rule::Add);
    Put(Kind::SeasonPoints, CurrentSeason(false, now), user, won ? 10 : -5, Rule::Add);
    tx.Commit();
}

void RankStore::SetValue(Kind kind, const std::string& period, const std::string& user, double value) {
    Put(kind, period, user, value, Rule::Replace);
}

namespace {
// The rows ahead of a value (?4) on a board, ties broken by user (?3); made once per direction.
template <char Better>
const std::string& AheadSql() {
    static const std::string sql = std::string("SELECT (SELECT count(*) FROM board WHERE kind = ?1 AND period = ?2 AND value ") +
                                   Better +
                                   " ?4) + (SELECT count(*) FROM board WHERE kind = ?1 AND period = ?2 AND value = ?4"
                                   " AND user < ?3)";
    return sql;
}
const char* OrderBy(RankStore::Kind kind) {
    return LowerIsBetter(kind) ? " ORDER BY b.value ASC, b.user ASC" : " ORDER BY b.value DESC, b.user ASC";
}
const char* kBoardRowsSql =
    "SELECT b.user, ifnull(p.name, ''), ifnull(p.country, ''), ifnull(p.photo, '{}'), b.value FROM board b"
    " LEFT JOIN players p ON p.user = b.user WHERE b.kind = ?1 AND b.period = ?2";
}  // namespace

RankStore::Board RankStore::Top(Kind kind, const std::string& period, int limit) {
    Board board;
    const std::string sql = std::string(kBoardRowsSql) + OrderBy(kind) + " LIMIT ?3";
    RANK_SQL(s, sql);
    s.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, static_cast<int64_t>(limit));
    int64_t place = 0;
    while (s.Step())
        board.top.push_back(Row{s.Text(0), s.Text(1), s.Text(2), s.Text(3), ValueText(kind, s.Real(4)), ++place});
    board.players = Size(kind, period);
    return board;
}

std::pair<int64_t, int64_t> RankStore::PlaceOf(Kind kind, const std::string& period, const std::string& user,
                                               bool withSize) {
    // One query: the rows ahead of the player's, and whether the player has a row.
    auto text = [](const char* better) {
        return std::string("SELECT (SELECT count(*) FROM board o WHERE o.kind = ?1 AND o.period = ?2 AND o.value ") +
               better +
               " m.value) + (SELECT count(*) FROM board o WHERE o.kind = ?1 AND o.period = ?2 AND o.value = m.value"
               " AND o.user < m.user), m.user IS NOT NULL"
               " FROM (SELECT 1) LEFT JOIN board m ON m.kind = ?1 AND m.period = ?2 AND m.user = ?3";
    };
    static const std::string higher = text(">"), lower = text("<");
    const std::string& sql = LowerIsBetter(kind) ? lower : higher;
    int64_t place = 0;
    {
        RANK_SQL(s, sql);
        s.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, user);
        if (s.Step() && s.Int(1)) place = s.Int(0) + 1;
    }
    return {place, withSize ? Size(kind, period) : 0};
}

int64_t RankStore::PlaceWith(Kind kind, const std::string& period, const std::string& user, double value) {
    const std::string& sql = LowerIsBetter(kind) ? AheadSql<'<'>() : AheadSql<'>'>();
    RANK_SQL(s, sql);
    s.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, user).BindReal(4, value);
    return s.Step() ? s.Int(0) + 1 : 0;
}

RankStore::Place RankStore::Around(Kind kind, const std::string& period, const std::string& user) {
    Place out;
    out.players = Size(kind, period);
    RANK_SQL(mine, "SELECT value FROM board WHERE kind = ?1 AND period = ?2 AND user = ?3");
    mine.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, user);
    if (!mine.Step()) return out;
    const double v = mine.Real(0);
    RANK_SQL(ahead, LowerIsBetter(kind) ? AheadSql<'<'>() : AheadSql<'>'>());
    ahead.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, user).BindReal(4, v);
    ahead.Step();
    const int64_t place = ahead.Int(0) + 1;
    const std::string sql = std::string(kBoardRowsSql) + OrderBy(kind) + " LIMIT 3 OFFSET ?3";
    RANK_SQL(s, sql);
    const int64_t first = place >= 2 ? place - 2 : 0;
    s.Bind(1, static_cast<int64_t>(kind)).Bind(2, period).Bind(3, first);
    int64_t p = first;
    while (s.Step()) {
        ++p;
        Row row{s.Text(0), s.Text(1), s.Text(2), s.Text(3), ValueText(kind, s.Real(4)), p};
        if (p == place - 1)
            out.above = row;
        else if (p == place)
            out.self = row;
        else if (p == place + 1)
            out.below = row;
    }
    return out;
}

std::optional<RankStore::Row> RankStore::PlayerRow(const std::string& user) {
    RANK_SQL(s, "SELECT user, name, country, photo FROM players WHERE user = ?1");
    s.Bind(1, user);
    if (!s.Step()) return std::nullopt;
    return Row{s.Text(0), s.Text(1), s.Text(2), s.Text(3), "", 0};
}

std::string RankStore::CurrentSeason(bool score, int64_t now) {
    std::optional<std::string>& fixed = score ? fixedScoreSeason_ : fixedIntegralSeason_;
    // The writing store knows what it fixed; the others read it every time.
    if (!keepsSizes_ || !seasonsKnown_) {
        for (bool s : {true, false}) {
            RANK_SQL(q, "SELECT value FROM meta WHERE key = ?1");
            q.Bind(1, std::string(s ? "season_score" : "season_integral"));
            (s ? fixedScoreSeason_ : fixedIntegralSeason_) = q.Step() ? std::optional(q.Text(0)) : std::nullopt;
        }
        seasonsKnown_ = keepsSizes_;
    }
    return fixed ? *fixed : SeasonCalendar::Key(SeasonCalendar::Number(now), score);
}

bool RankStore::HasRows(int kind, const std::string& period) {
    RANK_SQL(s, "SELECT 1 FROM board WHERE kind = ?1 AND period = ?2 LIMIT 1");
    s.Bind(1, static_cast<int64_t>(kind)).Bind(2, period);
    return s.Step();
}

std::vector<std::string> RankStore::PastSeasons(bool score, int64_t now) {
    std::vector<std::string> out;
    {
        RANK_SQL(fixed, "SELECT 1 FROM meta WHERE key = 'season_score'");
        if (fixed.Step()) {
            RANK_SQL(s, "SELECT key FROM past_seasons WHERE score = ?1 ORDER BY ord");
            s.Bind(1, static_cast<int64_t>(score ? 1 : 0));
            while (s.Step()) out.push_back(s.Text(0));
            return out;
        }
    }
    // The weeks before the current one that someone played in, newest first.
    const int kind = static_cast<int>(score ? Kind::SeasonScore : Kind::SeasonPoints);
    for (int64_t n = SeasonCalendar::Number(now) - 1;
         n >= 1 && static_cast<int>(out.size()) < SeasonCalendar::kPastSeasonsListed &&
         n > SeasonCalendar::Number(now) - 1 - 4 * SeasonCalendar::kPastSeasonsListed;
         --n) {
        const std::string key = SeasonCalendar::Key(n, score);
        if (HasRows(kind, key)) out.push_back(key);
    }
    return out;
}

void RankStore::SetSeasons(const std::string& scoreKey, const std::string& integralKey,
                           const std::vector<std::string>& pastScore, const std::vector<std::string>& pastIntegral) {
    Transaction tx(*this);
    seasonsKnown_ = false;
    for (const auto& [k, v] :
         {std::pair{std::string("season_score"), scoreKey}, std::pair{std::string("season_integral"), integralKey}}) {
        RANK_SQL(s, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
        s.Bind(1, k).Bind(2, v).Step();
    }
    Exec("DELETE FROM past_seasons");
    int64_t ord = 0;
    for (const auto* list : {&pastScore, &pastIntegral})
        for (const auto& key : *list) {
            RANK_SQL(s, "INSERT INTO past_seasons(score, ord, key) VALUES(?1, ?2, ?3)");
            s.Bind(1, static_cast<int64_t>(list == &pastScore ? 1 : 0)).Bind(2, ord++).Bind(3, key).Step();
        }
    tx.Commit();
}

void RankStore::ClearSeasons() {
    Transaction tx(*this);
    seasonsKnown_ = false;
    Exec("DELETE FROM meta WHERE key IN ('season_score', 'season_integral'); DELETE FROM past_seasons");
    tx.Commit();
}

std::string RankStore::RoomNumberFor(const std::string& guid, const std::string& user) {
    Transaction tx(*this);
    {
        RANK_SQL(held, "SELECT number FROM rooms WHERE guid = ?1");
        held.Bind(1, guid);
        if (held.Step()) return held.Text(0);
    }
    // Six digits, counted up from the lowest free number.
    for (int64_t n = 100000; n <= 999999; ++n) {
        std::string number = std::to_string(n);
        {
            RANK_SQL(taken, "SELECT 1 FROM rooms WHERE number = ?1");
            taken.Bind(1, number);
            if (taken.Step()) continue;
        }
        RANK_SQL(add, "INSERT INTO rooms(number, guid, user) VALUES(?1, ?2, ?3)");
        add.Bind(1, number).Bind(2, guid).Bind(3, user).Step();
        tx.Commit();
        return number;
    }
    throw std::runtime_error("rankd: no free room number");
}

std::optional<std::string> RankStore::RoomGuidOf(const std::string& number) {
    RANK_SQL(s, "SELECT guid FROM rooms WHERE number = ?1");
    s.Bind(1, number);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

void RankStore::ReleaseRoom(const std::string& number) {
    RANK_SQL(s, "DELETE FROM rooms WHERE number = ?1");
    s.Bind(1, number).Step();
}

void RankStore::AddRecord(const std::string& user, const std::string& room, int state, std::optional<int> match) {
    RANK_SQL(s, "INSERT INTO records(user, room, state, match) VALUES(?1, ?2, ?3, ?4)");
    s.Bind(1, user).Bind(2, room).Bind(3, static_cast<int64_t>(state));
    if (match) s.Bind(4, static_cast<int64_t>(*match));
    s.Step();
}

bool RankStore::TakeRequestKey(const std::string& key, int64_t tokenTime, int64_t now, int64_t keepSeconds) {
    // Old keys go every second, the oldest two seconds at most, so that no request waits for a long delete; a
    // key inside the window is never forgotten. They lie in time order: the ones that go are side by side.
    if (now != lastPrune_) {
        RANK_SQL(prune,
                 "DELETE FROM used_keys_by_time WHERE time < min(?1, (SELECT min(time) FROM used_keys_by_time) + 2)");
        prune.Bind(1, now - keepSeconds).Step();
        lastPrune_ = now;
    }
    // FNV-1a: stable across runs; two keys of one second sharing a hash are as likely as a lottery win.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char ch : key) hash = (hash ^ ch) * 1099511628211ull;
    RANK_SQL(s, "INSERT OR IGNORE INTO used_keys_by_time(time, hash) VALUES(?1, ?2)");
    s.Bind(1, tokenTime).Bind(2, static_cast<int64_t>(hash)).Step();
    return sqlite3_changes(db_) == 1;
}

void RankStore::Reset() {
    Transaction tx(*this);
    Exec(
        "DELETE FROM players; DELETE FROM board; DELETE FROM meta; DELETE FROM past_seasons; DELETE FROM rooms;"
        " DELETE FROM records; DELETE FROM used_keys_by_time;");
    sizes_.clear();
    touched_.clear();
    seasonsKnown_ = false;
    tx.Commit();
}

int RankStore::Checkpoint(int* logFrames) {
    int log = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK) return -1;
    if (logFrames) *logFrames = log;
    return log - copied;
}

#undef RANK_SQL
