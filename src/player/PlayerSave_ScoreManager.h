#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "player/PlayerSave_ScoreData.h"
#include "player/RefreshBoundary.h"
#include "player/SaveSlot.h"

// The player's own best classic scores of today, this month and all time, the best ranks the ranking
// service reported, and the game's running reset clock (checked every frame once armed). Its daily event is
// the whole game's daily reset.
class PlayerSave_ScoreManager : public SceneSingleton<PlayerSave_ScoreManager> {
    ENG_COMPONENT(PlayerSave_ScoreManager)
public:
    static constexpr const char* kKey = "playerData";
    static constexpr int maxPlayerScoreSave = 30;
    static constexpr std::chrono::hours refreshTime = RefreshBoundary::kDailyHourUtc;

    PlayerSave_ScoreManager() { WantUpdate(); }
    PlayerSave_ScoreManager(const PlayerSave_ScoreManager& other) : SceneSingleton(other) { WantUpdate(); }

    // The record; entries of the score lists that are not whole numbers are dropped when it is first read.
    PlayerSave_ScoreData& data();
    void Save() { slot_.Save(); }

    std::vector<std::string>& rankData_Daily_Personal() { return data().rankData_Daily_Personal; }
    std::vector<std::string>& rankData_Month_Personal() { return data().rankData_Month_Personal; }
    std::vector<std::string>& rankData_All_Personal() { return data().rankData_All_Personal; }

    // False until InitRefreshAndSendAction; not saved.
    bool isInitRefresh = false;

    // Arms the clock and runs the checks at once. Called once by the start-up sequence.
    void InitRefreshAndSendAction();
    // Daily, weekly and monthly checks, in that order; nothing while the clock is not armed.
    void RefreshAndSendAction();
    void Update() override;

    // Enters the score into the three lists (a full list takes it only above its lowest entry); saves.
    void AddScore(int score);

    // Stored next boundary minus the current UTC time (negative while the clock is not armed yet).
    eng::Clock::Duration GetRefeshRankRemainingTime_Daily();
    eng::Clock::Duration GetRefeshRankRemainingTime_Weekly();
    eng::Clock::Duration GetRefeshRankRemainingTime_Month();

    // Keeps the best (lowest) rank of each period; a negative rank means "not ranked" and changes nothing.
    void SetRankNum(int day, int mon, int his);
    std::tuple<int, int, int> GetRankNum();

    // A score list entry as a number; none for text that is not a whole number in int range.
    static std::optional<int> ParseScore(std::string_view text);

    eng::Event<> onRefresh_Daily;    // the daily reset
    eng::Event<> onRefreshTime;      // every frame
    eng::Event<> onSaveScoreChange;  // a personal list took a score

protected:
    void OnInit() override {}

private:
    SaveSlot<PlayerSave_ScoreData> slot_{kKey};
    bool checkedLists_ = false;
};
