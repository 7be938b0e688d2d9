/*
 * Keeps the claim marks of the month card's reward and tip in the player record, saving after each
 * change. OnInit first renews the day, which frees the reward, then subscribes to the daily
 * refresh, which frees only the tip. A claim sets its mark and saves; the reward's claim then
 * grants through ItemManager, shows the result and raises onGetReward. The static helpers turn
 * times into day boundaries and into the text the record stores.
 */
#include "player/MonthCardMgr.h"

#include <chrono>
#include <cstdio>

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/RefreshBoundary.h"

namespace {

// Dereferenced unchecked, so the player record has to exist before the marks are read or written.
PlayerSave_PlayerDataManager& Record() { return *PlayerSave_PlayerDataManager::Instance(); }

}  // namespace

void MonthCardMgr::OnInit() {
    RenewDay();
    eng::Handle<MonthCardMgr> self(this);
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailyToken_ = score->onRefresh_Daily.Subscribe([self] {
            if (!self) return;
            Record().monthCard_DailyTipReward(false);
            Record().Save();
        });
}

void MonthCardMgr::RenewDay() {
    PlayerSave_PlayerDataManager& record = Record();
    const eng::Clock::TimePoint now = eng::Clock::UtcNow();
    std::optional<eng::Clock::TimePoint> mark = ParseRoundTrip(record.monthCard_ActiveTime_Cal());
    if (!mark) {
        if (!record.monthCard_ActiveTime_Cal().empty())
            ZelmorDebug::LogWarning("月卡日期无法识别，改为当前时间: " + record.monthCard_ActiveTime_Cal());
        // An empty or unreadable mark becomes the current time. The day count below is then 0, so
        // the claimed flag stays as it was.
        mark = now;
        record.monthCard_ActiveTime_Cal(RoundTripText(now));
        record.Save();
    }
    // Both times are first moved back to their 15:00 UTC boundary, so this counts check-in days,
    // not spans of 24 hours. A clock set back gives 0 or less and changes nothing.
    const auto days = std::chrono::floor<std::chrono::days>(GetRefreshDate(now) - GetRefreshDate(*mark)).count();
    if (days <= 0) return;
    // However long the player was away, the reward is claimable once: it is not stacked.
    record.monthCard_ActiveTime_Cal(RoundTripText(*mark + std::chrono::days(days)));
    record.monthCard_DailyRewardClaimed(false);
    record.Save();
}

bool MonthCardMgr::IsRewardAvailable() { return !Record().monthCard_DailyRewardClaimed(); }

void MonthCardMgr::ClaimDailyReward() {
    if (!IsRewardAvailable()) return;
    const cfg::Reward_Fix* reward = Reward();
    if (!reward) {
        ZelmorDebug::LogError("MonthCardMgr: no month-card reward in the offer table");
        return;
    }
    // Marked and saved before the grant: a crash in between loses one day's reward instead of doubling it.
    Record().monthCard_DailyRewardClaimed(true);
    Record().Save();
    RewardsDataPtr granted = ItemManager::Instance()->AddReward(*reward, 1, AcquisitionMethod::Null);
    GetRewardsPanel_Helper::Show(granted, nullptr);
    onGetReward.Invoke();
}

bool MonthCardMgr::IsTipRewardAvailable() { return !Record().monthCard_DailyTipReward(); }

void MonthCardMgr::ClaimDailyTipReward() {
    Record().monthCard_DailyTipReward(true);
    Record().Save();
}

eng::Clock::TimePoint MonthCardMgr::GetRefreshDate(eng::Clock::TimePoint t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    // March 5 14:00 lies before that day's 15:00 boundary and gives March 4 15:00; exactly 15:00
    // already belongs to the new day.
    const eng::Clock::TimePoint boundary = day + RefreshBoundary::kDailyHourUtc;
    return t >= boundary ? boundary : boundary - std::chrono::days(1);
}

std::string MonthCardMgr::RoundTripText(eng::Clock::TimePoint t) {
    const eng::CivilTime c = eng::Clock::ToCivil(t);
    const auto sinceSecond = t - std::chrono::floor<std::chrono::seconds>(t);
    // The text has seven fraction digits, units of 100 ns, while the value is cut to microseconds:
    // 0.25 s is 250000 microseconds and prints as 2500000.
    const long long ticks = std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count() * 10;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second, ticks);
    return text;
}

std::optional<eng::Clock::TimePoint> MonthCardMgr::ParseRoundTrip(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    char fraction[16] = {};
    const std::string copy(text);
    // %n is not counted in the result, so seven fields are expected. used stays 0 when the closing
    // Z is missing and falls short when text follows it; both fail the length check.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%15[0-9]Z%n", &y, &mo, &d, &h, &mi, &s, fraction, &used) !=
            7 ||
        used != static_cast<int>(copy.size()))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    long long ticks = 0;
    // Short fractions are padded with zeros and digits after the seventh dropped: ".5" becomes
    // 5000000 ticks, which is 500000 microseconds.
    for (int i = 0; i < 7; ++i) ticks = ticks * 10 + (fraction[i] >= '0' && fraction[i] <= '9' ? fraction[i] - '0' : 0);
    const auto whole =
        std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s);
    return eng::Clock::TimePoint(std::chrono::duration_cast<eng::Clock::Duration>(whole.time_since_epoch())) +
           std::chrono::microseconds(ticks / 10);
}

const cfg::Reward_Fix* MonthCardMgr::Reward() {
    const cfg::LB_IAP_OtherConfig* offers = TabrelConfigController::Instance()->GetLB_IAP_OtherConfig();
    return offers ? &offers->MonthCardReward() : nullptr;
}
