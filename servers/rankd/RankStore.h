#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// rankd's data in one SQLite file (WAL): best scores per day, month and all time (the day turns at
// 15:00 UTC, as the player's own score lists do), best top-piece times, victory points, seasons, player
// info, readable room numbers and the duel record log.
// One RankStore is one connection to the file, used by one thread at a time: the service writes through one
// and reads through others, which WAL lets run beside the writer. Checkpoints are left to Checkpoint (the
// file's automatic one is off), so no write waits for one.
class RankStore {
public:
    // Makes the calls inside it one commit; rolled back unless committed. A nested one joins the outer
    // (a failure inside it reaches the outer as the exception that left it), unless it is a savepoint: then
    // rolling it back undoes only its own part.
    class Transaction {
    public:
        explicit Transaction(RankStore& store, bool savepoint = false);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        RankStore& store_;
        int depth_ = 0;
        bool joined_ = false, done_ = false;
    };

    struct Row {
        std::string user, name, country, photo;  // photo: the PhotoID object as JSON text
        std::string value;                       // score, seconds or points as text
        int64_t place = 0;
    };
    struct Board {
        std::vector<Row> top;
        int64_t players = 0;
    };
    struct Place {
        std::optional<Row> above, self, below;  // self none: the player has no value on the board
        int64_t players = 0;
    };
    enum class Kind { Score, Speed, Points, SeasonScore, SeasonPoints };

    // None (with the reason) when the file cannot be opened or set up. The first connection of a process
    // makes the tables; the others (`makeTables` false) only join the file, so that opening one never waits
    // for the writer.
    static std::unique_ptr<RankStore> Open(const std::string& file, std::string* error, bool makeTables = true);
    ~RankStore();

    // Period keys of a moment (Unix seconds): "d2024-05-01", "m2024-05", "all".
    static std::string DayKey(int64_t unixSeconds);
    static std::string MonthKey(int64_t unixSeconds);

    void TouchPlayer(const std::string& user, const std::string& name, const std::string& country);
    void SetPlayerInfo(const std::string& user, const std::string& name, const std::string& country,
                       const std::string& photo);
    // The player's places on the day, month and all-time score boards after a post, and the day board's size.
    struct ScorePlaces {
        int64_t day = 0, month = 0, all = 0, dayPlayers = 0;
    };
    // `now`: the calendar's Unix seconds, which pick the day, month and season.
    ScorePlaces PostScore(const std::string& user, int64_t score, int64_t now);
    void PostSpeed(const std::string& user, double seconds, int64_t now);
    void PostDuel(const std::string& user, bool won, int64_t now);
    // Puts a value on a board as it stands (seeding other players and past seasons).
    void SetValue(Kind kind, const std::string& period, const std::string& user, double value);

    Board Top(Kind kind, const std::string& period, int limit);
    Place Around(Kind kind, const std::string& period, const std::string& user);
    // The player's place (0: not on the board) and, when asked, the board's size (else 0), without the
    // neighbours' rows.
    std::pair<int64_t, int64_t> PlaceOf(Kind kind, const std::string& period, const std::string& user,
                                        bool withSize = true);
    // The same when the player's value on the board is known (saves looking it up).
    int64_t PlaceWith(Kind kind, const std::string& period, const std::string& user, double value);
    std::optional<Row> PlayerRow(const std::string& user);

    // Current season keys and the past ones, newest first: by the calendar (SeasonCalendar; past seasons
    // are the ones that have rows), unless SetSeasons fixed them.
    std::string CurrentSeason(bool score, int64_t now);
    std::vector<std::string> PastSeasons(bool score, int64_t now);
    void SetSeasons(const std::string& scoreKey, const std::string& integralKey,
                    const std::vector<std::string>& pastScore, const std::vector<std::string>& pastIntegral);
    // Back to the calendar.
    void ClearSeasons();

    // A readable number for a room name (the same one while it is held), the room name of a number.
    std::string RoomNumberFor(const std::string& guid, const std::string& user);
    std::optional<std::string> RoomGuidOf(const std::string& number);
    void ReleaseRoom(const std::string& number);
    void AddRecord(const std::string& user, const std::string& room, int state, std::optional<int> match);

    // False when the key was seen before with a token of the same time; keys whose token is older than
    // `keepSeconds` are forgotten (their tokens are refused by then).
    bool TakeRequestKey(const std::string& key, int64_t tokenTime, int64_t now, int64_t keepSeconds);

    void Reset();

    // Copies what the log holds into the file without waiting for readers (a passive checkpoint); the
    // pages left in the log (-1 on failure), and in `logFrames` the frames it held.
    int Checkpoint(int* logFrames = nullptr);

private:
    RankStore() = default;
    void Exec(const char* sql);
    void Exec(const std::string& sql) { Exec(sql.c_str()); }
    // One statement without results, prepared once (the transaction commands of every request).
    void Command(const std::string& sql);
    bool HasRows(int kind, const std::string& period);
    // How a value already on the board changes: the better one stays, points add up, or it is replaced.
    enum class Rule { Higher, Lower, Add, Replace };
    // True when it wrote the row (new, or changed by the rule).
    bool Put(Kind kind, const std::string& period, const std::string& user, double value, Rule rule);
    // Rows of a board; counted once, then kept up by this store's own writes.
    int64_t Size(Kind kind, const std::string& period);
    // A statement prepared once and kept for the store's life; null while that one is in use.
    sqlite3_stmt* Prepared(std::string_view sql);

    sqlite3* db_ = nullptr;
    // Found by the text it is given, without making a string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
    int depth_ = 0;
    int64_t lastPrune_ = 0;
    std::map<std::pair<int, std::string>, int64_t> sizes_;
    // Name and country as this store last wrote them per player, so that an unchanged one costs no statement.
    std::unordered_map<std::string, std::pair<std::string, std::string>> touched_;
    bool keepsSizes_ = false;  // the writing store
    bool seasonsKnown_ = false;
    std::optional<std::string> fixedScoreSeason_, fixedIntegralSeason_;
};
