#pragma once
#include <optional>
#include <string>

// What the ranking service answers to a score post: the score it took and the player's places on the day,
// month and all-time boards after it, each only when the service gave one.
struct RankPostReply {
    std::string Username;
    int Score = 0;
    std::optional<int> RankDay;
    std::optional<int> RankMonth;
    std::optional<int> RankHis;
};
