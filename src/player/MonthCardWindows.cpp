/*
 * Draws the month card as a popup, Panel_MonthCardUnlock, and as an embedded part, Part_MonthCard,
 * and sends their claim taps to MonthCardMgr, which holds the state. Both bind their nodes by
 * name, make reward cells from a hidden template, and let Refresh turn the manager's answers into
 * what is shown. The countdown is written apart from that, by their update methods. The popup also
 * redraws on the daily refresh and on the manager's reward event, and it grants the tip's gold
 * itself.
 */
#include <chrono>
#include <string>

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "player/GetRewardsLoader.h"
#include "player/GoldShower.h"
#include "player/ItemFlightAniManager.h"
#include "player/StaminaMgr.h"
#include "player/ItemManager.h"
#include "player/MonthCardMgr.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/Part_MonthCard.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/RefreshBoundary.h"
#include "player/VipUnlockItemLoader.h"
#include "ui/ERedPointItem.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"
#include "ui/RedPointNotify.h"
#include "ui/UIAnimationHelper.h"

namespace {

template <class T>
eng::Handle<T> FindPart(eng::Node* root, const char* name) {
    return Finder::Bind<T>(root, name);
}

eng::Handle<eng::Node> FindNode(eng::Node* root, const char* name) { return Finder::Bind<eng::Node>(root, name); }

// Null without the offer table; both callers then show no reward cells.
RewardsDataPtr CardRewards() {
    const cfg::Reward_Fix* reward = MonthCardMgr::Reward();
    return reward ? ItemManager::Instance()->GetRewardsData(*reward) : nullptr;
}

// The claim buttons' line: "Claim" while the reward waits, else the time to the next day's reward.
void WriteTimes(eng::Text* get, eng::Text* cannot) {
    if (get) get->SetText(LocalizationMgr::GetString("Claim"));
    if (!cannot) return;
    const auto now = eng::Clock::UtcNow();
    // Floored to whole seconds: with the boundary at 15:00 UTC, 14:58:30.4 leaves 89.6 seconds and
    // passes 89 to the formatter.
    const auto left = std::chrono::floor<std::chrono::seconds>(RefreshBoundary::NextDaily(now).AsUtc() - now).count();
    cannot->SetText(StaminaMgr::FormatHhMmSs(left));
}

// Exactly one of the two buttons is active at a time, so a tap either claims or gets the not-ready
// toast.
void ShowClaimButtons(eng::Button* canGet, eng::Button* canNotGet, bool available) {
    if (canGet) canGet->GetNode()->SetActive(available);
    if (canNotGet) canNotGet->GetNode()->SetActive(!available);
}

void ToastNotReady() { NoticeHelper::ShowNotcie(Panel_MonthCardUnlock::kNotReady, true, NoticeHelper::kDefaultTime); }

}  // namespace

void VipUnlockItemLoader::SetData(std::shared_ptr<eng::Sprite> sprite, int num, NumberUnit unit) {
    eng::Node* root = GetNode();
    // Handles are looked up on first use, so a cell needs no separate set-up call before its data;
    // later calls reuse them.
    if (!img_Show) img_Show = FindPart<GImage_SizeAdaptive>(root, "img_Show");
    if (!txt_Num) txt_Num = FindPart<eng::Text>(root, "txt_Num");
    if (GImage_SizeAdaptive* picture = img_Show.Get()) picture->SetSprite(std::move(sprite));
    if (eng::Text* text = txt_Num.Get()) text->SetText(GetRewardsLoader::CellText(true, num, unit));
}

void Panel_MonthCardUnlock::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

// Binds the nodes, subscribes and builds the reward cells once. Later refreshes touch only
// buttons, marks and the gold light, as the cells come from the offer table and not from the claim
// state.
void Panel_MonthCardUnlock::OnInit() {
    eng::Node* root = GetNode();
    safearea = FindNode(root, "safearea");
    group_Items = FindNode(root, "group_Items");
    img_DailGoldLight = FindNode(root, "img_DailGoldLight");
    trans_Gold = FindNode(root, "trans_Gold");
    vipUnlockItemLoader = FindPart<VipUnlockItemLoader>(root, "vipUnlockItemLoader");
    btn_CanGet = FindPart<eng::Button>(root, "btn_CanGet");
    btn_CanNotGet = FindPart<eng::Button>(root, "btn_CanNotGet");
    btn_DailyGold = FindPart<eng::Button>(root, "btn_DailyGold");
    txt_TimeRemaining_Get = FindPart<eng::Text>(root, "txt_TimeRemaining_Get");
    txt_TimeRemaining_CanNotGet = FindPart<eng::Text>(root, "txt_TimeRemaining_CanNotGet");

    // The callbacks hold a handle instead of this, so an event that arrives after the window is
    // gone does nothing.
    eng::Handle<Panel_MonthCardUnlock> self(this);
    auto refresh = [self] {
        if (Panel_MonthCardUnlock* w = self.Get()) w->Refresh();
    };
    // Refresh reads the tip mark that MonthCardMgr's own handler clears on this same event, so
    // that handler has to run first for the tip to show as renewed.
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailyToken_ = score->onRefresh_Daily.Subscribe(refresh);
    if (MonthCardMgr* card = MonthCardMgr::Instance()) rewardToken_ = card->onGetReward.Subscribe(refresh);

    if (group_Items && vipUnlockItemLoader) {
        // The cell placed in the layout is only the pool's template: it is hidden here and the
        // pool supplies the cells that are shown.
        vipUnlockItemLoader->GetNode()->SetActive(false);
        pool_ = std::make_shared<GObjPool<VipUnlockItemLoader>>(group_Items.Get(), vipUnlockItemLoader.Get(), 0);
        if (RewardsDataPtr rewards = CardRewards())
            for (const auto& [key, entry] : rewards->singleRewardsDatas()) {
                VipUnlockItemLoader* cell = entry ? pool_->GetObj() : nullptr;
                if (!cell) continue;
                cell->SetData(entry->cover, entry->num, entry->numberUnit);
                // Moving each cell to the end keeps the display in the order of the reward list.
                cell->GetNode()->SetAsLastSibling();
                cells_.push_back(cell);
            }
    }
    Refresh();
}

// Can be called at any time and any number of times: it derives everything from the manager's two
// marks. Without a manager both benefits show as taken.
void Panel_MonthCardUnlock::Refresh() {
    MonthCardMgr* card = MonthCardMgr::Instance();
    const bool available = card && card->IsRewardAvailable();
    // The mark is cleared before it is added back, so repeated refreshes do not pile up marks and
    // a claimed reward leaves none.
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::MonthCard_AlreadyBuy_WaitGet);
    ShowClaimButtons(btn_CanGet.Get(), btn_CanNotGet.Get(), available);
    if (available) Vorn::RedPointNotify::AddMark(Vorn::ERedPointItem::MonthCard_AlreadyBuy_WaitGet, 1);

    const bool tip = card && card->IsTipRewardAvailable();
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::MonthCard_DailyTipReward);
    if (tip) Vorn::RedPointNotify::AddMark(Vorn::ERedPointItem::MonthCard_DailyTipReward, 1);
    if (eng::Button* gold = btn_DailyGold.Get())
        if (auto* image = gold->GetNode()->GetComponent<eng::Image>())
            image->material = tip ? eng::DrawMaterial{} : eng::DrawMaterial{"grey", {}};
    if (eng::Node* light = img_DailGoldLight.Get()) light->SetActive(tip);
}

void Panel_MonthCardUnlock::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (eng::Node* safe = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(safe, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // The marks may have changed since the window was last shown, so the state is read again. The
    // direct OnUpdate call fills the countdown before the first regular update, which would
    // otherwise show old text.
    Refresh();
    OnUpdate();
}

void Panel_MonthCardUnlock::OnUpdate() { WriteTimes(txt_TimeRemaining_Get.Get(), txt_TimeRemaining_CanNotGet.Get()); }

void Panel_MonthCardUnlock::OnClickCollider(eng::Node* clicked) {
    // Clicks are told apart by node name, and OnInit finds the claim and gold buttons by the same
    // names. Renaming a node in the layout means changing both places.
    const std::string& name = clicked->GetName();
    if (name == "btn_Mask" || name == "btn_Close") {
        Close();
    } else if (name == "btn_CanGet") {
        MonthCardMgr* card = MonthCardMgr::Instance();
        if (card && card->IsRewardAvailable()) card->ClaimDailyReward();
        // A successful claim has already refreshed through onGetReward; this call also covers a
        // tap on a reward that was no longer available.
        Refresh();
    } else if (name == "btn_CanNotGet") {
        ToastNotReady();
    } else if (name == "btn_DailyGold") {
        ClickDailyGold();
    }
}

// Takes the tip: mark, grant, then the coin flight. The flight is only for show, so the gold is
// credited even when no flight can be played.
void Panel_MonthCardUnlock::ClickDailyGold() {
    MonthCardMgr* card = MonthCardMgr::Instance();
    if (!card || !card->IsTipRewardAvailable()) return;
    // Marked first, so that a second tap before the flight lands finds the tip taken.
    card->ClaimDailyTipReward();
    ItemManager::Instance()->AddCurrency(cfg::CurrencyType::Gold, MonthCardMgr::kTipGold);
    GoldShower* counter = PlayerHomeHooks::HomeGoldShower();
    // The coins fly to the home gold counter. Without that counter, its target node, the button or
    // the flight manager, the animation is skipped.
    eng::Node* target = counter && counter->trans_Gold ? counter->trans_Gold.Get() : nullptr;
    eng::Button* from = btn_DailyGold.Get();
    ItemFlightAniManager* flights = ItemFlightAniManager::Instance();
    if (target && from && flights) {
        const auto* game = PlayerDataTables::GameConfiguration();
        const float time = game ? game->GoldAnimationTimeNor() : 1.0f;
        // The counter may be gone by the time the coins land, so the landing callback checks a
        // handle before it plays the scale effect.
        eng::Handle<GoldShower> shower(counter);
        flights->DdTokenFlightAni(
            MonthCardMgr::kTipGold, time, from->GetNode()->GetPosition(), target->GetPosition(), trans_Gold.Get(),
            nullptr,
            [shower] {
                if (GoldShower* g = shower.Get()) g->DoScaleAnime();
            },
            nullptr);
    }
    Refresh();
}

void Panel_MonthCardUnlock::Close() { HideAfterCloseScale(safearea.Get()); }

// Has to run before the part shows anything. The inited_ flag makes later calls do nothing, as a
// second pass would add the click listeners again and replace the pools while cells are in use.
void Part_MonthCard::Init() {
    if (inited_) return;
    inited_ = true;
    eng::Node* root = GetNode();
    // Only handles still unset are searched for, so references that are already bound are kept.
    if (!NorSpriteLoader) NorSpriteLoader = FindPart<GetRewardsLoader>(root, "NorSpriteLoader");
    if (!spriteShowGroup) spriteShowGroup = FindNode(root, "spriteShowGroup");
    if (!img_Add2) img_Add2 = FindNode(root, "img_Add2");
    if (!txt_Name) txt_Name = FindPart<eng::Text>(root, "txt_Name");
    if (!txt_Detial_S) txt_Detial_S = FindPart<eng::Text>(root, "txt_Detial_S");
    if (!txt_TimeRemaining_Get) txt_TimeRemaining_Get = FindPart<eng::Text>(root, "txt_TimeRemaining_Get");
    if (!txt_TimeRemaining_CanNotGet)
        txt_TimeRemaining_CanNotGet = FindPart<eng::Text>(root, "txt_TimeRemaining_CanNotGet");
    if (!btn_CanGet) btn_CanGet = FindPart<eng::Button>(root, "btn_CanGet");
    if (!btn_CanNotGet) btn_CanNotGet = FindPart<eng::Button>(root, "btn_CanNotGet");
    if (spriteShowGroup && NorSpriteLoader) {
        NorSpriteLoader->GetNode()->SetActive(false);
        cells_ = std::make_shared<GObjPool<GetRewardsLoader>>(spriteShowGroup.Get(), NorSpriteLoader.Get(), 0);
    }
    if (spriteShowGroup && img_Add2) {
        img_Add2->SetActive(false);
        // Cells and plus signs come from two pools but share one parent, so their order on screen
        // depends on the sibling order that Refresh sets.
        pluses_ = std::make_shared<GObjPool<eng::Node>>(spriteShowGroup.Get(), img_Add2.Get(), 0);
    }
    if (const auto* offers = TabrelConfigController::Instance()->GetLB_IAP_OtherConfig()) {
        if (eng::Text* t = txt_Name.Get()) t->SetText(LocalizationMgr::GetString(offers->MonthCardLanguage()));
        if (eng::Text* t = txt_Detial_S.Get())
            t->SetText(LocalizationMgr::GetString(offers->MonthCardDetialLanguage1()));
    }
    eng::Handle<Part_MonthCard> self(this);
    if (eng::Button* b = btn_CanGet.Get())
        b->onClick.AddListener([self] {
            MonthCardMgr* card = MonthCardMgr::Instance();
            if (card && card->IsRewardAvailable()) card->ClaimDailyReward();
            // The part is not subscribed to onGetReward here, so it redraws after its own claim.
            // The handle guards against the part having been destroyed while the claim ran.
            if (Part_MonthCard* part = self.Get()) part->Refresh();
        });
    if (eng::Button* b = btn_CanNotGet.Get()) b->onClick.AddListener([] { ToastNotReady(); });
    Refresh();
}

void Part_MonthCard::Refresh() {
    MonthCardMgr* card = MonthCardMgr::Instance();
    ShowClaimButtons(btn_CanGet.Get(), btn_CanNotGet.Get(), card && card->IsRewardAvailable());
    // What the last call showed goes back to the pools before the lists are cleared; otherwise
    // each refresh would add a second row and lose track of the first. This comes before the early
    // return, so a missing reward leaves an empty row.
    if (cells_)
        for (GetRewardsLoader* cell : shownCells_) cells_->RecycleObj(cell);
    if (pluses_)
        for (eng::Node* plus : shownPluses_) pluses_->RecycleObj(plus);
    shownCells_.clear();
    shownPluses_.clear();
    RewardsDataPtr rewards = CardRewards();
    if (!rewards || !cells_) return;
    const auto& entries = rewards->singleRewardsDatas();
    for (size_t i = 0; i < entries.size(); ++i) {
        const SingleRewardsDataPtr& entry = entries[i].second;
        GetRewardsLoader* cell = entry ? cells_->GetObj() : nullptr;
        if (!cell) continue;
        if (eng::RectTransform* rect = cell->rectTransform()) rect->SetSizeDelta({SPRITESIZE_S, SPRITESIZE_S});
        cell->Setting(true, SPRITESIZE_S_FontSize);
        cell->SetData(entry->cover, entry->num, entry->numberUnit);
        // A recycled object may sit anywhere among its siblings, so each one is moved to the end
        // as it is placed. Three valid entries thus read cell, plus, cell, plus, cell.
        cell->GetNode()->SetAsLastSibling();
        shownCells_.push_back(cell);
        // i + 1 is compared instead of size() - 1, so no plus follows the last entry.
        if (i + 1 < entries.size() && pluses_)
            if (eng::Node* plus = pluses_->GetObj()) {
                plus->SetAsLastSibling();
                shownPluses_.push_back(plus);
            }
    }
}

// Lists the visible row from left to right, as "cell" or "plus". Inactive children, such as the
// two templates, are skipped; an active child without a GetRewardsLoader counts as a plus.
std::vector<std::string> Part_MonthCard::Shown() const {
    std::vector<std::string> kinds;
    eng::Node* group = spriteShowGroup.Get();
    if (!group) return kinds;
    for (int i = 0; i < group->ChildCount(); ++i) {
        eng::Node* child = group->GetChild(i);
        if (!child->ActiveSelf()) continue;
        kinds.push_back(child->GetComponent<GetRewardsLoader>() ? "cell" : "plus");
    }
    return kinds;
}

void Part_MonthCard::Update() {
    // Before Init the texts may be unbound, so the countdown waits for it.
    if (inited_) WriteTimes(txt_TimeRemaining_Get.Get(), txt_TimeRemaining_CanNotGet.Get());
}
