/*
 * Shows the ranks around the player on a chosen board, together with a player count. SetData binds
 * the lines on its first run, takes the cached neighbour data from RankManager, picks the board
 * and the count label for the kind, then fills the lines by index. Values of the speed boards pass
 * through SpeedText on the way; score values are shown as they came.
 */
#include "ranking/Rank_ThreeRank.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/ZelmorDebug.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ranking/RankData_UserNeighbor.h"
#include "ranking/RankManager.h"
#include "ranking/RankText.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"

void Rank_ThreeRank::Bind() {
    // A second pass would append the same lines to rankTexts again.
    if (bound_) return;
    bound_ = true;
    for (RankText* line : GetNode()->GetComponentsInChildren<RankText>(true)) rankTexts.emplace_back(line);
    txt_TodayPlayerCount = Finder::Bind<eng::Text>(GetNode(), "txt_TodayPlayerCount");
}

std::string Rank_ThreeRank::SpeedText(const std::string& seconds) {
    double value = 0;
    // from_chars ignores the locale, so the decimal mark is a point everywhere. The number must
    // span the whole text and not be negative: "12s" and "-5" both come back unchanged.
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    if (seconds.empty() || ec != std::errc() || end != seconds.data() + seconds.size() || value < 0) return seconds;
    // Rounding to whole milliseconds before the split lets a carry reach the seconds and minutes:
    // 59.9996 becomes 60000 ms and reads 01'00''000.
    const long long ms = std::llround(value * 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld'%02lld''%03lld", ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return text;
}

void Rank_ThreeRank::SetData(RankType_Time rankType) {
    Bind();
    // Stored before the data check, so Regain can ask for this kind again once data has arrived.
    nowType_ = rankType;
    RankManager* ranks = RankManager::InstanceNotAutoCreate();
    std::shared_ptr<const PersonalNeighborRankData> data = ranks ? ranks->GetPersonalNeighborRankData() : nullptr;
    if (!data) {
        ZelmorDebug::LogWarning("mPersonalNeighborData中无数据");
        return;
    }
    // The Integral_ kinds take the speed boards. With no default case, a value outside the
    // enumerators ends in nullopt and the error below.
    auto board = [&]() -> std::optional<GameRank::RankData_UserNeighbor> {
        switch (rankType) {
            case RankType_Time::Day:
                return GameRank::RankData_UserNeighbor(data->RankDay, rankType);
            case RankType_Time::Mon:
                return GameRank::RankData_UserNeighbor(data->RankMonth, rankType);
            case RankType_Time::His:
                return GameRank::RankData_UserNeighbor(data->RankHis, rankType);
            case RankType_Time::Integral_Day:
                return GameRank::RankData_UserNeighbor(data->RankSpeedDay, rankType);
            case RankType_Time::Integral_Mon:
                return GameRank::RankData_UserNeighbor(data->RankSpeedMonth, rankType);
            case RankType_Time::Integral_His:
                return GameRank::RankData_UserNeighbor(data->RankSpeedHis, rankType);
        }
        return std::nullopt;
    }();
    if (!board) {
        ZelmorDebug::LogError("意外错误！");
        return;
    }
    const char* label = "Number of players Total:";
    // Score and speed kinds of one period share a count. The pointer aims into data, which is held
    // until the function ends.
    const RankReplyText* count = &data->RankHisNumber;
    if (rankType == RankType_Time::Day || rankType == RankType_Time::Integral_Day) {
        label = "Number of players Today:";
        count = &data->RankDayNumber;
    } else if (rankType == RankType_Time::Mon || rankType == RankType_Time::Integral_Mon) {
        label = "Number of players this month:";
        count = &data->RankMonthNumber;
    }
    if (eng::Text* t = txt_TodayPlayerCount.Get()) t->SetText(LocalizationMgr::GetString(label) + count->value_or(""));
    const bool speed = rankType == RankType_Time::Integral_Day || rankType == RankType_Time::Integral_Mon ||
                       rankType == RankType_Time::Integral_His;
    for (std::size_t i = 0; i < rankTexts.size(); ++i) {
        if (i >= board->datas.size()) return;
        GameRank::RankData_UserNeighbor_Single& place = board->datas[i];
        RankText* line = rankTexts[i].Get();
        if (!line) continue;
        // A place ranked "0" gets the line's default look in place of a name and value.
        if (place.Rank == "0")
            line->SetDefault();
        else
            line->SetData(place.Rank, place.Username, speed ? SpeedText(place.Score) : place.Score, place.avatarDic);
    }
    ZelmorDebug::Log("设置玩家附近排行成功");
}
