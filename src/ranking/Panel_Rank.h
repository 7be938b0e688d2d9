#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "player/RewardsData.h"
#include "ui/BaseWindow.h"

namespace cfg {
class LB_SeasonRewardConfig;
}
namespace eng {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng
class GRadioButton;
class GRadioButtonLoader;
class Rank_OverRansk;
class Rank_Season;
class Rank_SeasonHis;

// The leaderboard window of the home screen: the current season, past seasons and all-time pages, the
// countdown to the weekly season boundary, a reload of every board when opened (at most once per 10 s of
// game time) and the season rewards. A season's reward is due when the player was last seen in the season
// that has just ended and stands on its final board; it is granted once, while the window is shown, and the
// season marker moves on and is saved together with the grant. Pre-loaded at start-up and kept; its
// subscriptions live as long as it does. Main thread only.
class Panel_Rank : public BaseWindow {
    UI_WINDOW(Panel_Rank)
    UI_RES_PATH("UITemplates/Panel_Rank/Panel_Rank")
public:
    static constexpr int kReloadCoolDownMs = 10000;  // game time
    static constexpr int kRewardBoxDelayMs = 100;    // game time
    using RewardStack = std::vector<std::pair<std::string, RewardsDataPtr>>;

    Panel_Rank() = default;
    Panel_Rank(const Panel_Rank& other) : BaseWindow(other) {}

    // "btn_Back" was pressed and the window hid: the home screen comes back (wired at start-up).
    static inline eng::Event<> onBack;

    eng::Handle<eng::RectTransform> safeArea;
    eng::Handle<eng::Button> btn_Back;
    eng::Handle<Rank_Season> rank_Season;
    eng::Handle<Rank_SeasonHis> rank_SeasonHis;
    eng::Handle<Rank_OverRansk> rank_OverRansk;
    eng::Handle<GRadioButtonLoader> gRadioButtonLoader;
    eng::Handle<GRadioButton> btn_GRadioButton_Rank_Season, btn_GRadioButton_Rank_SeasonHis,
        btn_GRadioButton_Rank_OverRansk;
    eng::Handle<eng::Text> txt_RemainingTime_Week_1, txt_RemainingTime_Week_2;
    eng::Handle<eng::Text> txt_GoldGet;
    eng::Handle<eng::CanvasGroup> GoldShowerBigTirggerArea;
    bool reacquireRankTimecd = false;
    const cfg::LB_SeasonRewardConfig* lb_SeasonRewardConfig = nullptr;

    // Runs the selected tab's handler again (the season tab when none was selected yet).
    void RefreshRank();
    // days:hours:minutes:seconds to the weekly boundary, without leading zeros.
    void RefreshTime();
    static std::string CountdownText(long long totalSeconds);
    void OnClickBtn_GRadioButton_Rank_Season();
    void OnClickBtn_GRadioButton_SeasonHis();
    void OnClickBtn_GRadioButton_OverRansk();
    void ShowSingRank(eng::Node* rank);
    // The bundles one after another, last pushed first.
    void Show_Box(std::shared_ptr<RewardStack> rewardsDataShowStack);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    // One board's reward check; a grant goes onto the stack.
    template <class Record>
    bool CheckSeasonReward(const Record* history, bool scoreBoard, const std::string& currentKey, const char* title,
                           RewardStack& stack);
    static eng::Task<void> CoolDown(eng::Handle<Panel_Rank> self);
    static eng::Task<void> ShowBoxLater(eng::Handle<Panel_Rank> self, std::shared_ptr<RewardStack> stack);

    eng::Subscription refreshTime_;
    std::optional<long long> shownSecondsLeft_;  // the countdown the labels show; the clock ticks every frame
    eng::Subscription afterReload_;
};
