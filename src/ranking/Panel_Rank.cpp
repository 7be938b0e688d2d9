/*
 * Drives the ranking window: three tabs, a weekly countdown, and the rewards for ended seasons.
 * Showing the window starts a reload if the cooldown allows, and RefreshRank then replays the
 * selected tab, whose handler takes the boards from RankManager, fills its page and makes it the
 * visible one. The same replay runs after each reload the manager announces. The season tab also
 * checks both boards for a due reward, using markers kept in the player's save, and queues a
 * reward box for each grant. Callbacks and delayed tasks hold a handle to the window and test it
 * before use.
 */
#include "ranking/Panel_Rank.h"

#include <chrono>

#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/AcquisitionMethod.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/StaminaMgr.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_OverRansk.h"
#include "ranking/Rank_Season.h"
#include "ranking/Rank_SeasonHis.h"
#include "ui/ERedPointItem.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/LocalizationMgr.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

void Panel_Rank::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Popup; }

void Panel_Rank::OnInit() {
    eng::Node* root = GetNode();
    safeArea = Finder::Bind<eng::RectTransform>(root, "safeArea");
    if (eng::RectTransform* area = safeArea.Get()) OpeniPhoneX(area, true);
    lb_SeasonRewardConfig = TabrelConfigController::Instance()->GetLB_SeasonRewardConfig();
    btn_Back = Finder::Bind<eng::Button>(root, "btn_Back");
    rank_Season = Finder::Bind<Rank_Season>(root, "Rank_Season");
    rank_SeasonHis = Finder::Bind<Rank_SeasonHis>(root, "Rank_SeasonHis");
    rank_OverRansk = Finder::Bind<Rank_OverRansk>(root, "Rank_OverRansk");
    gRadioButtonLoader = Finder::Bind<GRadioButtonLoader>(root, "gRadioButtonLoader");
    btn_GRadioButton_Rank_Season = Finder::Bind<GRadioButton>(root, "btn_GRadioButton_Rank_Season");
    btn_GRadioButton_Rank_SeasonHis = Finder::Bind<GRadioButton>(root, "btn_GRadioButton_Rank_SeasonHis");
    btn_GRadioButton_Rank_OverRansk = Finder::Bind<GRadioButton>(root, "btn_GRadioButton_Rank_OverRansk");
    txt_RemainingTime_Week_1 = Finder::Bind<eng::Text>(root, "txt_RemainingTime_Week_1");
    txt_RemainingTime_Week_2 = Finder::Bind<eng::Text>(root, "txt_RemainingTime_Week_2");
    txt_GoldGet = Finder::Bind<eng::Text>(root, "txt_GoldGet");
    GoldShowerBigTirggerArea = Finder::Bind<eng::CanvasGroup>(root, "GoldShowerBigTirggerArea");

    // The pages get Init before the tabs are wired, so a tab handler reaches a page that is
    // already set up.
    if (Rank_Season* page = rank_Season.Get()) page->Init();
    if (Rank_SeasonHis* page = rank_SeasonHis.Get()) page->Init();
    if (Rank_OverRansk* page = rank_OverRansk.Get()) page->Init();
    eng::Handle<Panel_Rank> self(this);
    // The handler is a member pointer called through the handle, so a selection arriving after the
    // window is gone does nothing. A button missing from the layout is skipped.
    auto wire = [&](GRadioButton* button, void (Panel_Rank::*handler)()) {
        if (!button) return;
        button->gRadioButtonLoader = gRadioButtonLoader;
        button->Init();
        button->AddListener_OnSelected(
            [self, handler] {
                if (self) (self.Get()->*handler)();
            },
            true);
    };
    wire(btn_GRadioButton_Rank_Season.Get(), &Panel_Rank::OnClickBtn_GRadioButton_Rank_Season);
    wire(btn_GRadioButton_Rank_SeasonHis.Get(), &Panel_Rank::OnClickBtn_GRadioButton_SeasonHis);
    wire(btn_GRadioButton_Rank_OverRansk.Get(), &Panel_Rank::OnClickBtn_GRadioButton_OverRansk);

    // Both run while the window is hidden too, so a due reward shows its badges before the first visit.
    if (PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::Instance())
        refreshTime_ = clock->onRefreshTime.Subscribe([self] {
            if (self) self->RefreshTime();
        });
    if (RankManager* ranks = RankManager::Instance())
        afterReload_ = ranks->afterReacquire_MainRank.Subscribe([self] {
            if (self) self->RefreshRank();
        });
}

void Panel_Rank::OnAfterShow(const UIWindowContextDataPtr&) {
    if (eng::CanvasGroup* area = GoldShowerBigTirggerArea.Get()) area->alpha = 0;
    // Reopening the window during the cooldown starts no new reload and shows the boards already
    // held. The flag is set before the request, and CoolDown clears it after kReloadCoolDownMs
    // whether or not the reload has finished.
    if (!reacquireRankTimecd) {
        ZelmorDebug::LogWarning("注意，进行了一次进入排行榜刷新！");
        reacquireRankTimecd = true;
        if (RankManager* ranks = RankManager::Instance()) ranks->Reacquire_MainRank(nullptr);
        (void)CoolDown(eng::Handle<Panel_Rank>(this));
    }
    // After the reload has started, so an empty board says it is loading.
    RefreshRank();
    if (RankManager* ranks = RankManager::Instance()) ranks->dailyRankRedpoint(true);
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyRankRedpoint);
}

eng::Task<void> Panel_Rank::CoolDown(eng::Handle<Panel_Rank> self) {
    co_await eng::Delay(kReloadCoolDownMs);
    if (Panel_Rank* window = self.Get()) window->reacquireRankTimecd = false;
}

void Panel_Rank::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() != "btn_Back") return;
    // Hide runs before onBack, so listeners are called once hiding has been requested.
    Hide();
    onBack.Invoke();
}

// Replays the last selected tab, or picks the season tab when nothing has been selected yet. Going
// through the buttons keeps the highlighted tab and the visible page in step.
void Panel_Rank::RefreshRank() {
    GRadioButtonLoader* group = gRadioButtonLoader.Get();
    if (group && group->last)
        group->last->Click_Force();
    else if (GRadioButton* b = btn_GRadioButton_Rank_Season.Get())
        b->Click();
}

// Splits seconds into whole days and the rest: 90061 gives "1:" followed by the formatted 3661
// seconds. A deadline already passed counts as zero.
std::string Panel_Rank::CountdownText(long long total) {
    if (total < 0) total = 0;
    // Padded, so the text keeps its width while it counts down.
    return std::to_string(total / 86400) + ":" + StaminaMgr::FormatHhMmSs(total % 86400);
}

void Panel_Rank::RefreshTime() {
    PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::InstanceNotAutoCreate();
    if (!clock) return;
    // The cast drops fractions, so 59.9 seconds left counts as 59.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(clock->GetRefeshRankRemainingTime_Weekly()).count();
    // The labels are rewritten only when the whole second changes, however often the clock fires.
    if (left == shownSecondsLeft_) return;
    shownSecondsLeft_ = left;
    const std::string text = CountdownText(left);
    for (const auto& label : {txt_RemainingTime_Week_1, txt_RemainingTime_Week_2})
        if (eng::Text* t = label.Get()) t->SetText(text);
}

// Looks for the player in the newest ended season of one board and grants the reward for that
// place. True means a reward is due, even when nothing was granted because the window is inactive
// or no row was found; the caller then leaves the marker alone. False lets the caller move the
// marker to the current season.
template <class Record>
bool Panel_Rank::CheckSeasonReward(const Record* history, bool scoreBoard, const std::string& currentKey,
                                   const char* title, RewardStack& stack) {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // An empty key list has no ended season to look at.
    if (!history || !player || history->seasons.empty()) return false;
    const std::string& ended = history->seasons.front();
    const std::string marker = scoreBoard ? player->nowSeason_Score() : player->nowSeason_Integral();
    // The marker names the season the player was last seen in, so a match means that season has
    // since ended. With marker "S7", ended "S7" and current "S8" the check goes on; once the
    // marker is "S8" the same history no longer matches.
    if (ended != marker) return false;
    auto rows = history->ranks.find(ended);
    if (rows == history->ranks.end()) return false;
    const std::string me = GlobalDataManager::Instance()->UserID();
    int place = 0;
    for (std::size_t i = 0; i < rows->second.size(); ++i)
        if (rows->second[i].UserID.value_or("") == me) {
            // Places count from 1, so row 0 is place 1. Zero is left to mean that the player is
            // not on the board.
            place = static_cast<int>(i) + 1;
            break;
        }
    if (place == 0) return false;

    const cfg::SeasonRewardData* reward = lb_SeasonRewardConfig ? lb_SeasonRewardConfig->GetOrDefault(place) : nullptr;
    if (!reward) {
        ZelmorDebug::LogError("奖励表未包含此名次！");
        // A place without its own row falls back to the shared row for other places.
        reward = lb_SeasonRewardConfig ? lb_SeasonRewardConfig->GetOrDefault(cfg::kSeasonOtherPlaces) : nullptr;
    }
    // Without any row nothing is granted and the marker waits.
    if (!reward || !GetNode()->ActiveInHierarchy()) return true;
    // The marker moves before the grant, and the grant's save carries it: a crash cannot grant twice.
    if (scoreBoard)
        player->nowSeason_Score(currentKey);
    else
        player->nowSeason_Integral(currentKey);
    RewardsDataPtr bundle = ItemManager::Instance()->AddReward(reward->Reward, 1, AcquisitionMethod::Null);
    player->Save();
    // Only the announcement is queued here; the items were already added above, so losing the box
    // does not lose the reward.
    stack.emplace_back(LocalizationMgr::GetString(title), bundle);
    return true;
}

// Reward checks come before the page is filled, because their results are passed to SetData. This
// also runs after a reload while the window is hidden, when a due reward is reported to the page
// but not granted.
void Panel_Rank::OnClickBtn_GRadioButton_Rank_Season() {
    RankManager* ranks = RankManager::Instance();
    if (!ranks) return;
    auto stack = std::make_shared<RewardStack>();
    std::shared_ptr<const ServerSeasonName> seasonName = ranks->GetSeasonName();
    const std::string scoreKey = seasonName ? seasonName->season_score : std::string();
    const std::string integralKey = seasonName ? seasonName->season_integral : std::string();
    auto weekIntegral = ranks->GetServerAllRankData_SeasonWeek_Integral();
    auto weekScore = ranks->GetServerAllRankData_SeasonWeek_Score();

    bool rewardScore = false, rewardIntegral = false;
    // Without season names there is no current key to move a marker to, so no reward is checked.
    if (seasonName) {
        rewardScore = CheckSeasonReward(ranks->GetServerAllRankData_SeasonHistory_Score().get(), true, scoreKey,
                                        "Normal Reward", *stack);
        rewardIntegral = CheckSeasonReward(ranks->GetServerAllRankData_SeasonHistory_Integral().get(), false,
                                           integralKey, "Victory Point Reward", *stack);
    }
    Show_Box(stack);

    if (Rank_Season* page = rank_Season.Get()) {
        // Mind the argument order: this call takes score first, while SetData takes victory points
        // first, for both the boards and the reward flags.
        page->SetSeasonString(scoreKey, integralKey);
        // A board that is absent, or that carries no Rank, is passed as null.
        page->SetData(weekIntegral && weekIntegral->Rank ? &*weekIntegral->Rank : nullptr,
                      weekScore && weekScore->Rank ? &*weekScore->Rank : nullptr, ranks->GetServer_SeasonNow_UserRank(),
                      rewardIntegral, rewardScore);
        ShowSingRank(page->GetNode());
    }
    // Leaving here keeps both markers, so an ended season can still match on a later visit.
    if (!seasonName) return;
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player) return;
    // With no reward due the marker simply follows the current season. When one is due,
    // CheckSeasonReward has either moved the marker itself or kept it for a later try.
    if (!rewardScore) player->nowSeason_Score(scoreKey);
    if (!rewardIntegral) player->nowSeason_Integral(integralKey);
    player->Save();
}

void Panel_Rank::OnClickBtn_GRadioButton_SeasonHis() {
    RankManager* ranks = RankManager::Instance();
    Rank_SeasonHis* page = rank_SeasonHis.Get();
    if (!ranks || !page) return;
    page->SetData(ranks->GetServerAllRankData_SeasonHistory_Score(),
                  ranks->GetServerAllRankData_SeasonHistory_Integral());
    ShowSingRank(page->GetNode());
}

void Panel_Rank::OnClickBtn_GRadioButton_OverRansk() {
    RankManager* ranks = RankManager::Instance();
    Rank_OverRansk* page = rank_OverRansk.Get();
    if (!ranks || !page) return;
    auto [integral, best] = ranks->GetAllHistoryRank();
    page->SetData(integral, best);
    ShowSingRank(page->GetNode());
}

// Switches every page off before turning one on, so at most one is visible. Handlers call it after
// SetData, so a page appears with its new content.
void Panel_Rank::ShowSingRank(eng::Node* rank) {
    for (eng::Node* page :
         {rank_Season ? rank_Season->GetNode() : nullptr, rank_SeasonHis ? rank_SeasonHis->GetNode() : nullptr,
          rank_OverRansk ? rank_OverRansk->GetNode() : nullptr})
        if (page) page->SetActive(false);
    if (rank) rank->SetActive(true);
}

void Panel_Rank::Show_Box(std::shared_ptr<RewardStack> stack) {
    (void)ShowBoxLater(eng::Handle<Panel_Rank>(this), std::move(stack));
}

// Shows one box per run, and closing it calls Show_Box again with the same stack until that is
// empty. An empty stack from the start ends here without a box.
eng::Task<void> Panel_Rank::ShowBoxLater(eng::Handle<Panel_Rank> self, std::shared_ptr<RewardStack> stack) {
    co_await eng::Delay(kRewardBoxDelayMs);
    if (!self || !stack || stack->empty()) co_return;
    // Taken from the back, so with two rewards the victory point box comes first and the score box
    // second. The entry is moved out before pop_back destroys it.
    auto [title, bundle] = std::move(stack->back());
    stack->pop_back();
    GetRewardsPanel_Helper::Show_Box(bundle, title, [self, stack] {
        if (Panel_Rank* window = self.Get()) window->Show_Box(stack);
    });
}
