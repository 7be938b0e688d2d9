#pragma once
#include <string>
#include <vector>

// One row of a leaderboard as the ranking service sends it (all texts).
struct ServerRankRow {
    std::string UserID;
    std::string Username;
    std::string Country;
    std::string Score;
};

// A leaderboard of one period from the ranking service: its rows, best first, in the service's order.
struct ServerRankData {
    std::vector<ServerRankRow> Rank;
};
