#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/task/Task.h"
#include "ranking/RankData.h"
#include "ranking/ServerRankData.h"

// The leaderboard cache: the last fetched state of every board of the ranking service, in memory only.
// One loading run fetches every board one request after the other (at start-up, after each duel result
// post and when the season window asks); a failed request leaves its board null and the run goes on, while
// the view models keep their last success. Overlapping runs never let an older reply overwrite a newer one.
// It also keeps the daily leaderboard badge. Main thread only.
class RankManager : public SceneSingleton<RankManager> {
    ENG_COMPONENT(RankManager)
public:
    // A period's cached board with its score and speed pages; any of them may be null.
    struct PeriodData {
        std::shared_ptr<const ServerRankData> board;
        std::shared_ptr<const GameRank::RankData> scoreView;
        std::shared_ptr<const GameRank::RankData> speedView;
    };
    struct IntegralData {
        std::shared_ptr<const ServerAllRankData_Integral> board;
        std::shared_ptr<const GameRank::RankData> view;
    };

    RankManager() = default;
    RankManager(const RankManager& other) : SceneSingleton(other) {}

    // Raised at the end of every completed loading run.
    eng::Event<> afterReacquire_MainRank;

    // Starts one loading run and returns at once; callBack (may be empty) runs when it completes, before
    // afterReacquire_MainRank.
    void Reacquire_MainRank(std::function<void()> callBack = {});
    void Reacquire_Neighbor(std::function<void()> callback = {});
    // The run itself, for callers that want to await it.
    eng::Task<void> LoadAll(std::function<void()> callBack);

    // The six pages of the game windows' paged leaderboard, in order: today's, this month's and all-time
    // global boards as cached now, then the player's own saved best scores of the same periods.
    std::vector<GameRank::RankData> GameWindowPages() const;

    PeriodData GetServerAllRankData_Daily() const { return daily_; }
    PeriodData GetServerAllRankData_Month() const { return month_; }
    PeriodData GetServerAllRankData_HistoryBest() const { return historyBest_; }
    IntegralData GetServerAllRankData_Integral() const { return integral_; }
    std::pair<std::shared_ptr<const ServerAllRankData_Integral>, std::shared_ptr<const ServerRankData>>
    GetAllHistoryRank() const {
        return {integral_.board, historyBest_.board};
    }

    std::shared_ptr<const ServerAllRankData_SeasonWeek_Integral> GetServerAllRankData_SeasonWeek_Integral() const {
        return seasonWeekIntegral_.value;
    }
    std::shared_ptr<const ServerAllRankData_SeasonWeek_Score> GetServerAllRankData_SeasonWeek_Score() const {
        return seasonWeekScore_.value;
    }
    std::shared_ptr<const ServerAllRankData_SeasonHistory_Score> GetServerAllRankData_SeasonHistory_Score() const {
        return seasonHistoryScore_.value;
    }
    std::shared_ptr<const ServerAllRankData_SeasonHistory_Integral> GetServerAllRankData_SeasonHistory_Integral()
        const {
        return seasonHistoryIntegral_.value;
    }
    std::shared_ptr<const ServerSeasonName> GetSeasonName() const { return seasonName_.value; }
    std::shared_ptr<const Server_SeasonNow_UserRank> GetServer_SeasonNow_UserRank() const {
        return seasonNowUserRank_.value;
    }
    std::shared_ptr<const PersonalNeighborRankData> GetPersonalNeighborRankData() const { return neighbor_.value; }

    // The player's place in the current points season; 0 without a reply or when the place is not a
    // whole number.
    int GetNowSeasonRankWeek_Integral() const;

    // The personal boards from the saved best-score lists.
    std::shared_ptr<const GameRank::RankData> GetRankData_Daily_Personal();
    std::shared_ptr<const GameRank::RankData> GetRankData_Month_Personal();
    std::shared_ptr<const GameRank::RankData> GetRankData_All_Personal();

    // True once the player has opened the boards since the last daily reset.
    bool dailyRankRedpoint() const;
    void dailyRankRedpoint(bool seen);

    // Tests and the classic pages may put a board in directly; it counts as the newest write.
    void SetServerAllRankData_Daily(PeriodData data);
    void SetServerAllRankData_Month(PeriodData data);
    void SetServerAllRankData_HistoryBest(PeriodData data);

    // Loading runs started so far in this run of the program.
    int RunsStarted() const { return runsStarted_; }
    int RunsFinished() const { return runsFinished_; }
    // A board loading run is under way: the boards may still be filled.
    bool Loading() const { return loadsInFlight_ > 0; }

    void OnDestroy() override;

protected:
    // Starts the first loading run, subscribes to the score clock's daily reset and shows the badge when due.
    void OnInit() override;

private:
    // A cached value with the id of the run whose reply it is, so a late older reply is dropped.
    template <class T>
    struct Stamped {
        std::shared_ptr<const T> value;
        int run = 0;
    };
    void OnRefreshDaily();

    PeriodData daily_, month_, historyBest_;
    int dailyRun_ = 0, monthRun_ = 0, historyBestRun_ = 0, integralRun_ = 0;
    IntegralData integral_;
    Stamped<ServerAllRankData_SeasonWeek_Integral> seasonWeekIntegral_;
    Stamped<ServerAllRankData_SeasonWeek_Score> seasonWeekScore_;
    Stamped<ServerAllRankData_SeasonHistory_Score> seasonHistoryScore_;
    Stamped<ServerAllRankData_SeasonHistory_Integral> seasonHistoryIntegral_;
    Stamped<ServerSeasonName> seasonName_;
    Stamped<Server_SeasonNow_UserRank> seasonNowUserRank_;
    Stamped<PersonalNeighborRankData> neighbor_;
    std::shared_ptr<const GameRank::RankData> personalDaily_, personalMonth_, personalAll_;
    int runsStarted_ = 0;
    int runsFinished_ = 0;
    int loadsInFlight_ = 0;
    eng::Subscription dailySubscription_;
};
