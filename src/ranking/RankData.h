#pragma once
#include <string>
#include <utility>
#include <vector>

// One row of a leaderboard page (all texts).
struct ServerRankRow {
    std::string UserID;
    std::string Username;
    std::string Country;
    std::string Score;
};

struct ServerRankData;

namespace GameRank {

// The score rows (the board's `Rank` list) of a day, month or all-time board; none for any other record
// or no board. Texts the service left out read as empty.
std::vector<ServerRankRow> ScoreRowsOf(const ServerRankData* board);

// What one page of a leaderboard widget shows: a title, one score text per row and the rows, in the
// same order.
class RankData {
public:
    RankData() = default;
    // A server board; none gives an empty page.
    RankData(std::string title, const std::vector<ServerRankRow>* rows);
    // One of the player's own lists: every row is the player.
    RankData(std::string title, const std::vector<std::string>& scores, const std::string& userName,
             const std::string& userId);

    // Puts the player's personal best (the personal page's first score and row) into a server page at the
    // first place whose score is not above it, unless the player is already on it. A score text that is not
    // a whole number leaves the page unchanged; false then or when nothing was put in.
    static bool RankTemporaryReplacementPatch(RankData* rankDatas_Server, const RankData* rankDatas_Personal);

    std::string title;
    std::vector<std::string> scoreTexts;
    std::vector<ServerRankRow> rows;
};

}  // namespace GameRank
