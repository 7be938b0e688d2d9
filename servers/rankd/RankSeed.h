#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class RankStore;

// Other players for a fresh service, from a JSON object (a seed file or the control path):
//
//   {"players": [{"UserID": "p-ann", "Username": "Ann", "Country": "English", "PhotoID": {"Avatar": "2"},
//                 "score": 9000, "speed": 61.5, "points": 120,
//                 "season_score": {"season_12_score": 8000, "season_11_score": 7000},
//                 "season_integral": {"season_12_integral": 50}}]}
//
// "score" and "speed" go on today's, this month's and the all-time boards, "points" on the all-time
// victory-point board, the season maps on the named seasons (current or past). False with the reason for a
// body that does not fit; nothing is written then.
bool SeedRankStore(RankStore& store, const nlohmann::json& seed, int64_t unixNow, std::string* error);
