#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/cfg/Enums.h"
#include "ranking/RankType_Time.h"
#include "ranking/ServerRankData.h"

namespace cfg {
class AvatarsData;
}

namespace GameRank {

// One place of a neighbour board. Rank "0" marks an empty place.
class RankData_UserNeighbor_Single {
public:
    // Avatar parts as kind name (any case) -> avatar id text; none gives the default parts, and a kind or id
    // the tables do not know shows the default part of that kind (logged once per text).
    RankData_UserNeighbor_Single(std::string username, std::string country,
                                 const std::map<std::string, std::string>* avatarDic_Str, std::string score,
                                 std::string rank);

    std::string Username;
    std::string Country;
    std::map<cfg::AvatarType, const cfg::AvatarsData*> avatarDic;
    std::string Score;
    std::string Rank;
};

// The player's place on one board with the places just above and below, in reply order.
class RankData_UserNeighbor {
public:
    // A missing row list gives an empty board.
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_DayRankData>& rows, RankType_Time rankType_Time);
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_MonthRankData>& rows, RankType_Time rankType_Time);
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_HistoryRankData>& rows, RankType_Time rankType_Time);
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_DaySpeedRankData>& rows, RankType_Time rankType_Time);
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_MonthSpeedRankData>& rows, RankType_Time rankType_Time);
    RankData_UserNeighbor(const RankRows<ServerUserNeighbor_HistorySpeedRankData>& rows, RankType_Time rankType_Time);

    RankType_Time rankType_Time;
    std::vector<RankData_UserNeighbor_Single> datas;

private:
    template <class Row>
    void Fill(const RankRows<Row>& rows, const RankReplyText Row::*score, const RankReplyText Row::*rank);
};

}  // namespace GameRank
