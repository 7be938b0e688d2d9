/*
 * Fills a shop page with gold and stamina offers from the config tables and pays out what the
 * player takes. OnInit binds nodes, tables and cell pools; OnRefresh recycles the cells and fills
 * them again, giving each a callback that leads to one of the OnClick methods. Those check the
 * limit or the price, grant through ItemManager, book a used gift or video in the player record,
 * and start a flight toward the counters handed over by SetData. Callbacks and the scroll task
 * hold handles to the page, because it may be gone by the time they run.
 */
#include "home/ChildPanel_Shop_Normal.h"

#include "home/RewardVideo.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/ShopTables.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "home/GadgetShopLoader.h"
#include "home/GoldShopLoader_AD.h"
#include "home/HomeEntries.h"
#include "home/StaminaShopLoader_AD.h"
#include "home/StaminaShopLoader_Gold.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/GoldShower.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/Part_MonthCard.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/StaminaMgr.h"
#include "player/StaminaShower.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/ButtonSoundHook.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"
#include "ui/RedPointNotify.h"

namespace {

PlayerSave_PlayerDataManager* Record() { return PlayerSave_PlayerDataManager::Instance(); }

// Ids are kept as decimal text, so row 3 counts as taken when the list holds "3". OnClickGold
// writes the same form; change both together.
bool TakenToday(const cfg::IAP_Gold& row) {
    const std::string id = std::to_string(row.Id);
    for (const std::string& taken : Record()->dailyFree_Gold())
        if (taken == id) return true;
    return false;
}

// A free row that was already taken today is not free any more and is then shown and handled as a
// video offer.
bool IsFreeNow(const cfg::IAP_Gold& row) { return row.IsDailyFree && !TakenToday(row); }

// Without the configuration table a flight still gets a duration, 1.0.
float FlightTime(const cfg::LB_GameConfigurationConfig* config) {
    return config ? config->GoldAnimationTimeNor() : 1.0f;
}

// Finds the cell template below the group and builds a pool around it. A missing group or template
// is logged and gives a null pool, so users of a pool test it first and the rest of the page keeps
// working.
template <class T>
std::unique_ptr<GObjPool_WithPopList<T>> PoolUnder(eng::Node* group, const char* templateName) {
    T* cell = group ? Finder::Bind<T>(group, templateName).Get() : nullptr;
    if (!cell) {
        ZelmorDebug::LogWarning(std::string("shop page: no cell template ") + templateName);
        return nullptr;
    }
    // The cells live in the group's grid, where the template sits.
    return std::make_unique<GObjPool_WithPopList<T>>(cell->GetNode()->GetParent(), cell, true, 0);
}

// Stamina and unlimited stamina have separate remaining counts. With 0 stamina videos and 2
// unlimited ones left, only the unlimited offer is open. A reward in another currency is never
// open, so OnClickStaminaAD reports it as sold out.
bool RewardOpen(const cfg::IAP_Stamina& row) {
    PlayerSave_PlayerDataManager* record = Record();
    switch (row.Reward.CurrencyType) {
        case cfg::CurrencyType::Stamina:
            return record->staminaAdRemainCount() > 0;
        case cfg::CurrencyType::InfiniteStamina:
            return record->infiniteStaminaAdRemainCount() > 0;
        default:
            return false;
    }
}

}  // namespace

std::string ChildPanel_Shop_Normal::Localized(const char* key) { return LocalizationMgr::GetString(key); }

// The cast drops fractions of a second: 25509.8 seconds left are formatted as 25509, which is 7
// hours, 5 minutes and 9 seconds.
std::string ChildPanel_Shop_Normal::RefreshTimeText(eng::Clock::Duration left) {
    using namespace std::chrono;
    return StaminaMgr::FormatHhMmSs(duration_cast<seconds>(left).count());
}

// Falls back to a zero duration while there is no score manager to ask.
std::string ChildPanel_Shop_Normal::RefreshTimeText() {
    PlayerSave_ScoreManager* scores = PlayerSave_ScoreManager::Instance();
    return RefreshTimeText(scores ? scores->GetRefeshRankRemainingTime_Daily() : eng::Clock::Duration{});
}

// The counters belong to others and are held as handles. Without the gold counter FlyGold shows
// nothing; without the stamina counter the video and gold purchases of stamina still grant but
// skip their flight.
void ChildPanel_Shop_Normal::SetData(GoldShower* gold, StaminaShower* stamina) {
    goldShower = eng::Handle<GoldShower>(gold);
    staminaShower = eng::Handle<StaminaShower>(stamina);
}

// The groups must be bound before the pools are made, because each pool looks for its template
// inside its group.
void ChildPanel_Shop_Normal::OnInit() {
    eng::Node* root = GetNode();
    scrollRect = Finder::Bind<eng::ScrollRect>(root, "scrollRect");
    Content = Finder::Bind<eng::RectTransform>(root, "Content");
    auto node = [root](const char* name) { return Finder::Bind<eng::Node>(root, name); };
    trans_Btm = node("trans_Btm");
    part_MonthCard = node("part_MonthCard");
    group_Gold = node("group_Gold");
    group_Stamina = node("group_Stamina");
    group_Gadget = node("group_Gadget");
    trans_GoldFly = node("trans_GoldFly");
    if (eng::Node* card = part_MonthCard.Get()) {
        if (Part_MonthCard* part = card->GetComponent<Part_MonthCard>()) part->Init();
        if (eng::Button* open = Finder::Bind<eng::Button>(card, "btn_MonthCard").Get())
            open->onClick.AddListener([] { HomeEntries::Open(HomeEntry::MonthCard); });
    }
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    lb_IAP_GoldConfig = tables.GetLB_IAP_GoldConfig();
    lb_IAP_StaminaConfig = tables.GetLB_IAP_StaminaConfig();
    lb_GameConfigurationConfig = tables.GetLB_GameConfigurationConfig();
    pool_Gold = PoolUnder<GoldShopLoader_AD>(group_Gold.Get(), "template_GoldAD");
    pool_StaminaAD = PoolUnder<StaminaShopLoader_AD>(group_Stamina.Get(), "template_StaminaAD");
    pool_StaminaGold = PoolUnder<StaminaShopLoader_Gold>(group_Stamina.Get(), "template_StaminaGold");
    pool_Gadget = PoolUnder<GadgetShopLoader>(group_Gadget.Get(), "template_Gadget");
    // The listener reaches the page through a handle, so a scroll event after the page's end does
    // nothing.
    eng::Handle<ChildPanel_Shop_Normal> self(this);
    if (eng::ScrollRect* scroll = scrollRect.Get())
        scroll->onValueChanged.AddListener([self](eng::Vec2) {
            if (ChildPanel_Shop_Normal* page = self.Get()) page->OnScroll();
        });
}

// The vertical position is 1 at the top of the list and 0 at the bottom, so the hint shows only
// while the list is within the top tenth of its travel: visible at 0.95, hidden at 0.85.
void ChildPanel_Shop_Normal::OnScroll() {
    eng::ScrollRect* scroll = scrollRect.Get();
    if (eng::Node* hint = trans_Btm.Get(); hint && scroll)
        hint->SetActive(scroll->GetVerticalNormalizedPosition() >= kBottomHintFrom);
}

// Starts again at the top of the list and recycles cells before taking new ones, so repeated
// refreshes reuse them instead of piling up. Moving the month card, the gold group and the stamina
// group to the end one after another fixes their order on the page.
void ChildPanel_Shop_Normal::OnRefresh() {
    eng::RectTransform* content = Content.Get();
    if (content) content->GetNode()->SetLocalPosition({0, 0, 0});
    auto toEnd = [](const eng::Handle<eng::Node>& node) {
        if (eng::Node* n = node.Get()) n->SetAsLastSibling();
    };
    if (eng::Node* card = part_MonthCard.Get())
        if (Part_MonthCard* part = card->GetComponent<Part_MonthCard>()) part->Refresh();
    toEnd(part_MonthCard);
    if (pool_Gold) pool_Gold->RecycleOutlist();
    toEnd(group_Gold);
    if (lb_IAP_GoldConfig && pool_Gold) {
        eng::Handle<ChildPanel_Shop_Normal> self(this);
        for (const cfg::IAP_Gold* pRow : cfg::GoldShelf(*lb_IAP_GoldConfig)) {
            const cfg::IAP_Gold& row = *pRow;
            const bool free = IsFreeNow(row);
            // Raised by a single open gift; the mark is lowered in OnClickGold when a gift is
            // claimed.
            if (free) Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::DailyFreeGold, 1);
            GoldShopLoader_AD* cell = pool_Gold->GetObj();
            if (!cell) continue;
            // Makes the grid follow the shelf order, whatever order the pool hands its cells out
            // in.
            cell->GetNode()->SetAsLastSibling();
            eng::Handle<GoldShopLoader_AD> hCell(cell);
            // The callback keeps a pointer to the table row, so the table must outlive the cells.
            // The amount shown for a free row is the same DailyFreeClaimAmount that the claim
            // grants.
            cell->SetData(SpTools::GetItemSprite(row.SpriteName),
                          free ? cfg::DailyFreeClaimAmount(row) : row.Reward.Need, free, [self, pRow, hCell] {
                              if (ChildPanel_Shop_Normal* page = self.Get()) page->OnClickGold(*pRow, hCell);
                          });
        }
    }
    // Both stamina pools are emptied before the loop, since their cells share one group and are
    // filled in one pass.
    if (pool_StaminaAD) pool_StaminaAD->RecycleOutlist();
    if (pool_StaminaGold) pool_StaminaGold->RecycleOutlist();
    toEnd(group_Stamina);
    if (lb_IAP_StaminaConfig) {
        eng::Handle<ChildPanel_Shop_Normal> self(this);
        // Row pointers from the shelf point into this contiguous list, so their distance from its
        // start is the table position. The third table row gets number 3 even when the shelf skips
        // the second.
        const cfg::IAP_Stamina* first = lb_IAP_StaminaConfig->DataList().data();
        for (const cfg::IAP_Stamina* pRow : cfg::StaminaShelf(*lb_IAP_StaminaConfig)) {
            const cfg::IAP_Stamina& row = *pRow;
            // Every row of the table counts in the offer's number, also those the shelf leaves out.
            const int index = static_cast<int>(pRow - first) + 1;
            // The buy type picks the pool. A row with another type, or one whose pool is null,
            // gets no cell.
            if (row.InAppPurchase.BuyType == cfg::BuyType::AD && pool_StaminaAD) {
                StaminaShopLoader_AD* cell = pool_StaminaAD->GetObj();
                if (!cell) continue;
                eng::Handle<StaminaShopLoader_AD> hCell(cell);
                cell->SetData(SpTools::GetItemSprite(row.SpriteName), row.Reward, [self, pRow, index, hCell] {
                    if (ChildPanel_Shop_Normal* page = self.Get()) page->OnClickStaminaAD(*pRow, index, hCell);
                });
                cell->SetTime();
                cell->GetNode()->SetAsLastSibling();
            } else if (row.InAppPurchase.BuyType == cfg::BuyType::Gold && pool_StaminaGold) {
                StaminaShopLoader_Gold* cell = pool_StaminaGold->GetObj();
                if (!cell) continue;
                eng::Handle<StaminaShopLoader_Gold> hCell(cell);
                cell->SetData(SpTools::GetItemSprite(row.SpriteName), row.Reward.Need, row.InGamePrice,
                              [self, pRow, index, hCell] {
                                  if (ChildPanel_Shop_Normal* page = self.Get())
                                      page->OnClickStaminaGold(*pRow, index, hCell);
                              });
                // Video and gold cells are both moved to the end in the same loop, which keeps
                // them interleaved in shelf order.
                cell->GetNode()->SetAsLastSibling();
            }
        }
    }
    // Fresh cells get their count and countdown here instead of waiting for the next Update.
    UpdateGoldTexts();
    // Forces the new sizes now, so that code reading positions right after a refresh does not work
    // with the old layout.
    if (content) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

// On its first run the layout is rebuilt and the hint set once by hand, as no scroll event may
// have come yet. After that it only keeps the gold texts current.
void ChildPanel_Shop_Normal::Update() {
    if (!m_firstFrameDone) {
        m_firstFrameDone = true;
        if (eng::RectTransform* content = Content.Get()) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        OnScroll();
    }
    UpdateGoldTexts();
}

// The daily video count is shared by the gold offers, so both texts are made once and given to
// every cell in use.
void ChildPanel_Shop_Normal::UpdateGoldTexts() {
    if (!pool_Gold) return;
    const std::string remaining = std::to_string(Record()->goldnum_TodayADGold_Remaining());
    const std::string refresh = RefreshTimeText();
    for (const auto& cell : pool_Gold->GetOutlist())
        if (GoldShopLoader_AD* c = cell.Get()) c->SetTime(remaining, refresh);
}

// Only the picture of gold moving; callers have already added the currency, so leaving early here
// costs the player nothing. The counter is held by handle because it may vanish before the flight
// lands.
void ChildPanel_Shop_Normal::FlyGold(int num, eng::Node* from) {
    ItemFlightAniManager* flights = ItemFlightAniManager::Instance();
    GoldShower* counter = goldShower.Get();
    if (!flights || !counter || !from || num <= 0) return;
    eng::Handle<GoldShower> hCounter(counter);
    flights->DdTokenFlightAni(
        num, FlightTime(lb_GameConfigurationConfig), from->GetPosition(), counter->GetGoldImgPos(), trans_GoldFly.Get(),
        nullptr,
        [hCounter] {
            if (GoldShower* c = hCounter.Get()) c->DoScaleAnime();
        },
        nullptr);
}

void ChildPanel_Shop_Normal::StaminaAni(int num, eng::Vec3 start, eng::Vec3 end) {
    ItemFlightAniManager* flights = ItemFlightAniManager::Instance();
    if (!flights || num <= 0) return;
    // Both ends are put on depth 0, so the flight does not drift in z between nodes of different
    // depth.
    start.z = end.z = 0;
    eng::Handle<StaminaShower> hCounter(staminaShower.Get());
    flights->DdStaminaFlightAni(
        num, FlightTime(lb_GameConfigurationConfig), start, end, trans_GoldFly.Get(),
        [hCounter] {
            if (StaminaShower* c = hCounter.Get()) c->DoScaleAnime();
        },
        nullptr);
}

void ChildPanel_Shop_Normal::OnClickGold(const cfg::IAP_Gold& row, eng::Handle<GoldShopLoader_AD> cell) {
    // The free gift is settled first and returns, so claiming it neither plays a video nor uses up
    // one of today's video grants.
    if (IsFreeNow(row)) {
        PlumoraEvent::GetDailyFreeGold();
        const int amount = cfg::DailyFreeClaimAmount(row);
        // Recorded with the grant, so a second tap in the same frame finds the gift taken.
        Record()->dailyFree_Gold().push_back(std::to_string(row.Id));
        ItemManager::Instance()->AddCurrency(row.Reward.CurrencyType, amount);
        // Comes after both the taken mark and the grant, so the save does not run with only one of
        // them made.
        Record()->Save();
        // Must run before the refresh below, which recycles the cell whose position the flight
        // starts from.
        if (row.Reward.CurrencyType == cfg::CurrencyType::Gold) FlyGold(amount, cell.Get() ? cell->GetNode() : nullptr);
        // Lowered before the refresh on purpose: if another free row is still open, OnRefresh
        // raises the mark again.
        Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::DailyFreeGold, 0);
        eng::RectTransform* content = Content.Get();
        // OnRefresh moves the list back to the top, so the position is remembered and restored to
        // leave the player where they tapped.
        const eng::Vec3 kept = content ? content->GetNode()->GetLocalPosition() : eng::Vec3{};
        Refresh();
        if (content) content->GetNode()->SetLocalPosition(kept);
        return;
    }
    if (Record()->goldnum_TodayADGold_Remaining() <= 0) {
        MessageBoxHealper::Show_OneButtonMSGBos(Localized(kUsedUp), nullptr, true);
        return;
    }
    // The callback runs after the video, so it keeps the address of the row. The argument must
    // therefore be the table's own row and not a temporary copy.
    const cfg::IAP_Gold* pRow = &row;
    // The callback's page may be null when the page ended during the video. The reward and the
    // count do not depend on it; only the flight and the texts do.
    ShowRewardVideoFor<ChildPanel_Shop_Normal>(
        this, &ChildPanel_Shop_Normal::m_videoPending,
        [pRow, cell](ChildPanel_Shop_Normal* page, bool earned) {
            // Reported whether or not the video earned its reward; the events further down need a
            // real grant.
            PlumoraEvent::Shop_ADBuy_Purchase_Gold(pRow->Name);
            if (!earned) return;
            PlayerSave_PlayerDataManager* record = Record();
            // The limit may have run out while the video played (another window sells the same gold).
            if (record->goldnum_TodayADGold_Remaining() <= 0) {
                ZelmorDebug::LogWarning("shop: today's video gold ran out while the video played; nothing granted");
                return;
            }
            PlumoraEvent::s_shop_click_buy_gold(pRow->Name);
            ItemManager::Instance()->AddCurrency(pRow->Reward);
            // One video costs one attempt, however much gold the row pays: with 5 left, a row
            // worth 200 leaves 4.
            record->goldnum_TodayADGold_Remaining(record->goldnum_TodayADGold_Remaining() - 1);
            if (page) {
                if (pRow->Reward.CurrencyType == cfg::CurrencyType::Gold)
                    page->FlyGold(pRow->Reward.Need, cell.Get() ? cell->GetNode() : nullptr);
                page->UpdateGoldTexts();
            }
            PlumoraEvent::Shop_ADBuy_Purchase_Succ_Gold(pRow->Name);
            ButtonSoundHook::Play(ButtonSoundHook::ShopBuySuccClip());
        },
        "buyGold" + row.Name);
}

void ChildPanel_Shop_Normal::OnClickStaminaAD(const cfg::IAP_Stamina& row, int index,
                                              eng::Handle<StaminaShopLoader_AD> cell) {
    // Checked before the video, so the player does not watch one for an offer that is already used
    // up, and again in the callback.
    if (!RewardOpen(row)) {
        MessageBoxHealper::Show_OneButtonMSGBos(Localized(kSoldOut), nullptr, true);
        return;
    }
    const cfg::IAP_Stamina* pRow = &row;
    ShowRewardVideoFor<ChildPanel_Shop_Normal>(
        this, &ChildPanel_Shop_Normal::m_videoPending,
        [pRow, index, cell](ChildPanel_Shop_Normal* page, bool earned) {
            if (!earned) return;
            if (!RewardOpen(*pRow)) {
                ZelmorDebug::LogWarning(
                    "shop: the stamina video offer was used up while the video played; nothing granted");
                return;
            }
            PlumoraEvent::s_shop_click_buy_energy(pRow->Name);
            PlumoraEvent::s_ShopBuyHeart(index);
            ItemManager::Instance()->AddCurrency(pRow->Reward);
            PlayerSave_PlayerDataManager* record = Record();
            // Lowers the same counter that RewardOpen tested. That test lets only the two stamina
            // currencies through, so the other branch can only be plain stamina.
            if (pRow->Reward.CurrencyType == cfg::CurrencyType::InfiniteStamina)
                record->infiniteStaminaAdRemainCount(record->infiniteStaminaAdRemainCount() - 1);
            else
                record->staminaAdRemainCount(record->staminaAdRemainCount() - 1);
            // The flight needs the page, the cell and the counter; the grant above stands without
            // them.
            StaminaShower* counter = page ? page->staminaShower.Get() : nullptr;
            if (page && cell.Get() && counter)
                page->StaminaAni(pRow->Reward.Need, cell->GetNode()->GetPosition(), counter->GetGoldImgPos());
        },
        "shopAdBuyStamin" + row.Name);
}

void ChildPanel_Shop_Normal::OnClickStaminaGold(const cfg::IAP_Stamina& row, int index,
                                                eng::Handle<StaminaShopLoader_Gold> cell) {
    // The price is taken first, and when that fails nothing is granted or reported.
    if (!ItemManager::Instance()->SubCurrency(row.InGamePrice)) return;
    PlumoraEvent::s_shop_click_buy_energy(row.Name);
    PlumoraEvent::s_ShopBuyHeart(index);
    ItemManager::Instance()->AddCurrency(row.Reward);
    StaminaShower* counter = staminaShower.Get();
    if (cell.Get() && counter) StaminaAni(row.Reward.Need, cell->GetNode()->GetPosition(), counter->GetGoldImgPos());
}

// ItemManager does the purchase; this shows the rewards or a notice and passes the outcome on to
// the caller.
bool ChildPanel_Shop_Normal::BuyItem(const cfg::Shop_Item& row) {
    auto [ok, rewards] = ItemManager::Instance()->BuyItem(row, false);
    if (ok) {
        ZelmorDebug::Log("购买成功！");
        GetRewardsPanel_Helper::Show(rewards, nullptr);
    } else {
        NoticeHelper::ShowNotcie(Localized(kGoldShort), true, 3);
    }
    return ok;
}

void ChildPanel_Shop_Normal::FocusPoint(int shopFocus) {
    // Other focus values leave the list where it is.
    if (shopFocus != static_cast<int>(ShopFocus::Gold) && shopFocus != static_cast<int>(ShopFocus::Stamina)) return;
    // The gold offers sit above the stamina ones: the bottom of the list would scroll past them.
    eng::Handle<eng::Node> group =
        shopFocus == static_cast<int>(ShopFocus::Gold) ? group_Gold : eng::Handle<eng::Node>();
    // The task runs on by itself, with handles to the page and the group as its arguments.
    FocusScroll(eng::Handle<ChildPanel_Shop_Normal>(this), group).Forget();
}

// Turns a group's top edge into a scroll position. With content 2000 high, a view of 1000 and the
// group starting 600 below the top, travel is 1000 and the result is 1 - 600 / 1000 = 0.4. A group
// near the end is clamped to 0.
float ChildPanel_Shop_Normal::NormalizedPositionOf(eng::Node* group) const {
    eng::ScrollRect* scroll = scrollRect.Get();
    eng::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    eng::RectTransform* view = scroll ? scroll->GetViewport() : nullptr;
    auto* rect = group ? group->GetComponent<eng::RectTransform>() : nullptr;
    // The group's local position can be compared with the content's edges only if it is a direct
    // child of the content. Otherwise the answer is 0, the bottom.
    if (!content || !view || !rect || group->GetParent() != content->GetNode()) return 0;
    const float travel = content->GetRect().height - view->GetRect().height;
    // Content that fits into the view cannot scroll; this also keeps the division below from
    // dividing by zero.
    if (travel <= 0) return 1;
    // The content's pivot is its top edge: how far below it the group's top edge lies.
    const eng::Rect r = rect->GetRect();
    const float below =
        -(group->GetLocalPosition().y + r.y + r.height) + content->GetRect().y + content->GetRect().height;
    return std::clamp(1 - below / travel, 0.0f, 1.0f);
}

eng::Task<void> ChildPanel_Shop_Normal::FocusScroll(eng::Handle<ChildPanel_Shop_Normal> self,
                                                    eng::Handle<eng::Node> group) {
    // The start and the target are read only after this delay, so layout changes made in the
    // meantime are taken into account.
    co_await eng::Delay(kFocusDelayMs);
    ChildPanel_Shop_Normal* page = self.Get();
    eng::ScrollRect* scroll = page ? page->scrollRect.Get() : nullptr;
    if (!scroll) co_return;
    eng::Handle<eng::ScrollRect> hScroll(scroll);
    const float from = scroll->GetVerticalNormalizedPosition();
    const float to = group ? page->NormalizedPositionOf(group.Get()) : 0;
    float elapsed = 0;
    while (elapsed < kFocusScrollTime) {
        // The scroll view can disappear between frames, so it is fetched from its handle again
        // after each wait.
        co_await eng::NextFrame();
        eng::ScrollRect* s = hScroll.Get();
        if (!s) co_return;
        elapsed += eng::Time::deltaTime();
        // Capping the progress at 1 makes the last step land on the target: at 0.52 of 0.5 seconds
        // the ratio 1.04 becomes 1.
        const float t = eng::EaseValue(eng::Ease::OutQuad, std::min(1.0f, elapsed / kFocusScrollTime));
        s->SetVerticalNormalizedPosition(from + (to - from) * t);
    }
}
