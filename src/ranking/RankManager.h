#pragma once
#include <memory>
#include <utility>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "ranking/RankData.h"
#include "ranking/ServerRankData.h"

// The leaderboard cache. Until boards are loaded from the ranking service it holds none, and every period
// answers "nothing cached". It keeps the daily leaderboard badge: each daily reset of the score clock
// marks today's boards as not seen yet.
class RankManager : public SceneSingleton<RankManager> {
    ENG_COMPONENT(RankManager)
public:
    // A period's cached board with its score and speed pages; any of them may be null.
    struct PeriodData {
        std::shared_ptr<const ServerRankData> board;
        std::shared_ptr<const GameRank::RankData> scoreView;
        std::shared_ptr<const GameRank::RankData> speedView;
    };

    RankManager() = default;
    RankManager(const RankManager& other) : SceneSingleton(other) {}

    PeriodData GetServerAllRankData_Daily() const { return daily_; }
    PeriodData GetServerAllRankData_Month() const { return month_; }
    PeriodData GetServerAllRankData_HistoryBest() const { return historyBest_; }

    // Filled by the cache's fetch from the ranking service (a board of ServerAllRankData_Daily, _Month or
    // _HistoryBest, or none to forget it); readers see it from their next refresh.
    void SetServerAllRankData_Daily(PeriodData data) { daily_ = std::move(data); }
    void SetServerAllRankData_Month(PeriodData data) { month_ = std::move(data); }
    void SetServerAllRankData_HistoryBest(PeriodData data) { historyBest_ = std::move(data); }

    void OnDestroy() override;

protected:
    // Subscribes to the score clock's daily reset (creating the score manager on this first access).
    void OnInit() override;

private:
    void OnRefreshDaily();

    PeriodData daily_;
    PeriodData month_;
    PeriodData historyBest_;
    eng::Subscription dailySubscription_;
};
