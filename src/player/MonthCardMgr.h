#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/SceneSingleton.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace cfg {
class Reward_Fix;
}

// The month card's two daily benefits: the card's reward (the offer table's monthCard_reward), claimable once
// per check-in day and renewed at the first start-up after a 15:00 UTC boundary, and a 50-gold tip renewed at
// the daily reset itself. The marks live in the player record. Main thread only.
class MonthCardMgr : public SceneSingleton<MonthCardMgr> {
    ENG_COMPONENT(MonthCardMgr)
public:
    static constexpr int kTipGold = 50;

    MonthCardMgr() = default;
    MonthCardMgr(const MonthCardMgr& other) : SceneSingleton(other) {}

    // Run after each claim of the card's reward.
    eng::Event<> onGetReward;

    bool IsRewardAvailable();
    // Marks and saves the claim, then grants the reward and shows it. Nothing when not available.
    void ClaimDailyReward();
    bool IsTipRewardAvailable();
    // Marks and saves the tip; the window grants the gold.
    void ClaimDailyTipReward();

    // The daily boundary at or before t (15:00 UTC that day, else the day before).
    static eng::Clock::TimePoint GetRefreshDate(eng::Clock::TimePoint t);
    // The round-trip text of a UTC time ("2024-03-05T14:00:00.0000000Z") and back; none for other text.
    static std::string RoundTripText(eng::Clock::TimePoint t);
    static std::optional<eng::Clock::TimePoint> ParseRoundTrip(std::string_view text);
    // The card's reward; null without the offer table.
    static const cfg::Reward_Fix* Reward();

protected:
    void OnInit() override;

private:
    void RenewDay();
    eng::Subscription dailyToken_;
};
