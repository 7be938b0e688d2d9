#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// rankd's data in one SQLite file (WAL): best scores per day, month and all time (the day turns at
// 15:00 UTC, as the player's own score lists do), best top-piece times, victory points, seasons, player
// info, readable room numbers and the duel record log. Every call is one transaction, or part of the
// Transaction around it; thread-safe.
class RankStore {
public:
    // Holds the store for one thread and makes the calls inside one commit (a request's key, player and
    // board writes and place reads). Rolled back unless committed; nested ones join the outer one.
    class Transaction {
    public:
        explicit Transaction(RankStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        RankStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool outer_ = false, done_ = false;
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

    // None (with the reason) when the file cannot be opened or set up.
    static std::unique_ptr<RankStore> Open(const std::string& file, std::string* error);
    ~RankStore();

    // Period keys of a moment (Unix seconds): "d2024-05-01", "m2024-05", "all".
    static std::string DayKey(int64_t unixSeconds);
    static std::string MonthKey(int64_t unixSeconds);

    void TouchPlayer(const std::string& user, const std::string& name, const std::string& country);
    void SetPlayerInfo(const std::string& user, const std::string& name, const std::string& country,
                       const std::string& photo);
    void PostScore(const std::string& user, int64_t score, int64_t now);
    void PostSpeed(const std::string& user, double seconds, int64_t now);
    void PostDuel(const std::string& user, bool won);
    // Puts a value on a board as it stands (seeding other players and past seasons).
    void SetValue(Kind kind, const std::string& period, const std::string& user, double value);

    Board Top(Kind kind, const std::string& period, int limit);
    Place Around(Kind kind, const std::string& period, const std::string& user);
    // The player's place (0: not on the board) and the board's size, without the neighbours' rows.
    std::pair<int64_t, int64_t> PlaceOf(Kind kind, const std::string& period, const std::string& user);
    std::optional<Row> PlayerRow(const std::string& user);

    // Current season keys and the past ones, newest first.
    std::string CurrentSeason(bool score);
    std::vector<std::string> PastSeasons(bool score);
    void SetSeasons(const std::string& scoreKey, const std::string& integralKey,
                    const std::vector<std::string>& pastScore, const std::vector<std::string>& pastIntegral);

    // A readable number for a room name (the same one while it is held), the room name of a number.
    std::string RoomNumberFor(const std::string& guid, const std::string& user);
    std::optional<std::string> RoomGuidOf(const std::string& number);
    void ReleaseRoom(const std::string& number);
    void AddRecord(const std::string& user, const std::string& room, int state, std::optional<int> match);

    // False when the key was seen before; keys older than `keepSeconds` are forgotten.
    bool TakeRequestKey(const std::string& key, int64_t now, int64_t keepSeconds);

    void Reset();

private:
    RankStore() = default;
    void Exec(const char* sql);
    // A statement prepared once and kept for the store's life; null while that one is in use.
    sqlite3_stmt* Prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    int depth_ = 0;
    bool failed_ = false;  // an inner part threw: the outer transaction rolls back
    int64_t lastPrune_ = 0;
};
