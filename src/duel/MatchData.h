#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/SaveGroups.h"

// The opponent's profile, as read from its room-service player (or made up for the computer opponent).
struct MatchData {
    std::string nickName;
    int matchCount = 0;
    float matchRate = 0;  // 0 to 1
    std::optional<std::map<cfg::SkinType, PlumoraSkinSave>> skinData;
    std::string zelmorUserID;
    std::string country;
    std::optional<std::vector<int>> gadgetEquiped;
    int integralRank = -1;
};
