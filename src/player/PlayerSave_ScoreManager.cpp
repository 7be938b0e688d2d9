/*
 * Keeps the personal score lists and ranks and resets them when a period ends. Every access goes
 * through data(), which cleans the lists on first use; Enter cleans again before it compares,
 * because the comparisons dereference ParseScore's result unchecked. Update runs the boundary
 * checks, which do nothing until InitRefreshAndSendAction has armed them.
 */
#include "player/PlayerSave_ScoreManager.h"

#include <algorithm>
#include <charconv>

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"

namespace {

// Drops entries that are not numbers, so sorting and comparing never meet one.
int DropUnreadable(std::vector<std::string>& list) {
    auto before = list.size();
    std::erase_if(list, [](const std::string& s) { return !PlayerSave_ScoreManager::ParseScore(s); });
    return static_cast<int>(before - list.size());
}

bool Enter(std::vector<std::string>& list, int score) {
    // The lists are handed out by reference, so check again what is compared below.
    if (int dropped = DropUnreadable(list); dropped > 0)
        ZelmorDebug::LogWarning(eng::Format("score list: dropped {0} entries that are not numbers", dropped));
    bool took = false;
    // While there is room any score is taken. In a full list whose lowest entry is 40, a 40 is
    // refused and a 41 replaces it.
    if (static_cast<int>(list.size()) < PlayerSave_ScoreManager::maxPlayerScoreSave) {
        list.push_back(std::to_string(score));
        took = true;
    } else {
        auto lowest = std::min_element(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return *PlayerSave_ScoreManager::ParseScore(a) < *PlayerSave_ScoreManager::ParseScore(b);
        });
        if (lowest != list.end() && score > *PlayerSave_ScoreManager::ParseScore(*lowest)) {
            *lowest = std::to_string(score);
            took = true;
        }
    }
    // Compared as numbers, since as texts "9" would rank above "10".
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return *PlayerSave_ScoreManager::ParseScore(a) > *PlayerSave_ScoreManager::ParseScore(b);
    });
    return took;
}

}  // namespace

std::optional<int> PlayerSave_ScoreManager::ParseScore(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    // Blank or empty text must leave here, as substr would throw on a start of npos.
    if (first == text.npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    // from_chars reads a minus sign but not a plus, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches overflow and text without digits; the end check catches leftovers, so
    // "12a" and "12.5" give none.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

PlayerSave_ScoreData& PlayerSave_ScoreManager::data() {
    PlayerSave_ScoreData& d = slot_.Data();
    if (!checkedLists_) {
        // One check per manager object. Dropped entries leave memory at once but stay in the
        // stored record until the next Save.
        checkedLists_ = true;
        int dropped = DropUnreadable(d.rankData_Daily_Personal) + DropUnreadable(d.rankData_Month_Personal) +
                      DropUnreadable(d.rankData_All_Personal);
        if (dropped > 0)
            ZelmorDebug::LogWarning(
                eng::Format("\"{0}\": dropped {1} score list entries that are not numbers", kKey, dropped));
    }
    return d;
}

void PlayerSave_ScoreManager::InitRefreshAndSendAction() {
    isInitRefresh = true;
    RefreshAndSendAction();
}

void PlayerSave_ScoreManager::RefreshAndSendAction() {
    if (!isInitRefresh) return;
    auto now = eng::Clock::UtcNow();
    PlayerSave_ScoreData& d = data();
    // The next boundary is worked out from now, not from the old boundary, so several missed days
    // cause one reset. It is set before the event, so handlers already see the new day's boundary,
    // empty list and cleared rank.
    if (RefreshBoundary::IsDue(now, d.nextRefeshRankTime_Daily_Personal_UTC)) {
        d.rankData_Daily_Personal = {};
        d.nextRefeshRankTime_Daily_Personal_UTC = RefreshBoundary::NextDaily(now);
        d.rankNum_Daily = -1;
        onRefresh_Daily.Invoke();
        Save();
    }
    if (RefreshBoundary::IsDue(now, d.nextRefeshRankTime_Weekly_Personal_UTC_Fix)) {
        d.nextRefeshRankTime_Weekly_Personal_UTC_Fix = RefreshBoundary::NextWeekly(now);
        Save();
    }
    if (RefreshBoundary::IsDue(now, d.nextRefeshRankTime_Month_Personal_UTC_Fix)) {
        d.rankData_Month_Personal = {};
        d.nextRefeshRankTime_Month_Personal_UTC_Fix = RefreshBoundary::NextMonthly(now);
        d.rankNum_Month = -1;
        Save();
    }
}

void PlayerSave_ScoreManager::Update() {
    RefreshAndSendAction();
    onRefreshTime.Invoke();
}

void PlayerSave_ScoreManager::AddScore(int score) {
    PlayerSave_ScoreData& d = data();
    // Three separate calls, because joining them with || would skip the remaining lists once one
    // took the score.
    bool daily = Enter(d.rankData_Daily_Personal, score);
    bool month = Enter(d.rankData_Month_Personal, score);
    bool all = Enter(d.rankData_All_Personal, score);
    // Listeners run before the write. The save follows even when no list took the score, which
    // also stores any cleaning done by Enter.
    if (daily || month || all) onSaveScoreChange.Invoke();
    Save();
}

eng::Clock::Duration PlayerSave_ScoreManager::GetRefeshRankRemainingTime_Daily() {
    return data().nextRefeshRankTime_Daily_Personal_UTC.AsUtc() - eng::Clock::UtcNow();
}

eng::Clock::Duration PlayerSave_ScoreManager::GetRefeshRankRemainingTime_Weekly() {
    return data().nextRefeshRankTime_Weekly_Personal_UTC_Fix.AsUtc() - eng::Clock::UtcNow();
}

eng::Clock::Duration PlayerSave_ScoreManager::GetRefeshRankRemainingTime_Month() {
    return data().nextRefeshRankTime_Month_Personal_UTC_Fix.AsUtc() - eng::Clock::UtcNow();
}

void PlayerSave_ScoreManager::SetRankNum(int day, int mon, int his) {
    PlayerSave_ScoreData& d = data();
    // -1 marks an empty rank, so it needs its own test: from -1, a given 120 is stored, then 80
    // replaces it, and a later 95 changes nothing.
    auto keepBest = [](int given, int& stored) {
        if (given < 0) return;
        if (given < stored || stored == -1) stored = given;
    };
    keepBest(day, d.rankNum_Daily);
    keepBest(mon, d.rankNum_Month);
    keepBest(his, d.rankNum_History);
    Save();
}

std::tuple<int, int, int> PlayerSave_ScoreManager::GetRankNum() {
    const PlayerSave_ScoreData& d = data();
    return {d.rankNum_Daily, d.rankNum_Month, d.rankNum_History};
}
