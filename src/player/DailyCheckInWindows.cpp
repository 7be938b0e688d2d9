/*
 * Runs the daily check-in: the day cells, the claim buttons, the window that grants rewards, and a
 * popup showing a granted amount. The saved day count and two flags for today, one for the plain
 * and one for the multiplied claim, decide the state of cells and buttons; Refresh reads them
 * again after each claim. A claim moves the count and flags first, then grants, then refreshes.
 * Cells must go through InitSet before SetData, because their states are registered there. The
 * popup holds granted gold back from the counters until it is hidden or destroyed.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/DailyCheckInGetBtnCtr.h"
#include "player/DailyCheckinLoader.h"
#include "player/DailyCheckinLoader_MulSprite.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerServiceHooks.h"
#include "player/RewardsData.h"
#include "ui/ERedPointItem.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"
#include "ui/RedPointNotify.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kNotUnlocked = "The gift is not yet unlocked";

PlayerSave_ActivityManager& Activity() { return *PlayerSave_ActivityManager::Instance(); }

template <class T>
eng::Handle<T> FindPart(eng::Node* root, const char* name) {
    return Finder::Bind<T>(root, name);
}

eng::Handle<eng::Node> FindNode(eng::Node* root, const char* name) { return Finder::Bind<eng::Node>(root, name); }

void Send(const char* sender) { PlayerServiceHooks::SendEvent(sender, {}); }

void PlayGetDailySound() {
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound2D(sounds->GetDaily(), 1, false);
}

// A cell may carry several title labels, so the text goes to each one that still exists.
void SetTitles(const std::vector<eng::Handle<eng::Text>>& titles, const std::string& text) {
    for (const auto& t : titles)
        if (eng::Text* title = t.Get()) title->SetText(text);
}

// A pack without its own picture shows the top piece, so that a cell never draws an empty frame.
std::shared_ptr<eng::Sprite> PackSprite(const cfg::SkinPack& pack) {
    if (auto sprite = SpTools::GetSkinSprite(pack.SpriteName)) return sprite;
    return SpTools::GetSkinSprite("Plumora_11_Preview");
}

// A missing table and a missing id both come back as null, so callers need a single check.
const cfg::ItemData* ItemRow(const cfg::LB_ItemConfig* items, int id) {
    return items ? items->GetOrDefault(id) : nullptr;
}

}  // namespace

namespace PanelDailCheckIn {

// May run more than once on a cell: the action and the shared nodes are replaced each time, while
// the listener and states are set up only on the first run.
void DailyCheckinLoaderBasic::InitSet(Action action) {
    onCheckIn = std::move(action);
    eng::Node* root = GetNode();
    bg_Checked = FindNode(root, "bg_Checked");
    img_Checked = FindNode(root, "img_Checked");
    bg_Checking = FindNode(root, "bg_Checking");
    bg_WaitCheck = FindNode(root, "bg_WaitCheck");
    if (!button) button = eng::Handle<eng::Button>(root->GetComponent<eng::Button>());
    // Adding the listener twice would run the action twice per click. It looks up onCheckIn at
    // click time, so an action given by a later InitSet still takes effect.
    if (!registered_) {
        registered_ = true;
        eng::Handle<DailyCheckinLoaderBasic> self(this);
        if (eng::Button* b = button.Get())
            b->onClick.AddListener([self] {
                if (DailyCheckinLoaderBasic* cell = self.Get(); cell && cell->onCheckIn) cell->onCheckIn(*cell);
            });
        // Each state's callback sets all the looks through Show, so no state has to undo what the
        // one before it left visible.
        fsm_.AddState(
            DailyCheckinLoaderState::Checked,
            [self] {
                if (self) self->Show(true, false, false);
            },
            nullptr);
        fsm_.AddState(
            DailyCheckinLoaderState::Checking,
            [self] {
                if (self) self->Show(false, true, false);
            },
            nullptr);
        fsm_.AddState(
            DailyCheckinLoaderState::WaitCheck,
            [self] {
                if (self) self->Show(false, false, true);
            },
            nullptr);
    }
    // Runs last, so a subclass finds the shared nodes and states already in place.
    OnInit();
}

void DailyCheckinLoaderBasic::Show(bool checked, bool checking, bool wait) {
    if (eng::Node* n = bg_Checked.Get()) n->SetActive(checked);
    if (eng::Node* n = img_Checked.Get()) n->SetActive(checked);
    if (eng::Node* n = bg_Checking.Get()) n->SetActive(checking);
    if (eng::Node* n = bg_WaitCheck.Get()) n->SetActive(wait);
}

// The state comes from comparing the row index with the day count. With count 3 and today
// unclaimed, rows 0 to 2 are Checked, row 3 is Checking and later rows wait. After the claim the
// count is 4, so row 3 turns Checked and row 4 waits. A null row is logged and leaves the cell as
// it was.
void DailyCheckinLoaderBasic::SetData(const cfg::DailyCheckIn* row, int rowIndex) {
    if (!row) {
        ZelmorDebug::LogError("dailyCheckIn没有数据");
        return;
    }
    index = rowIndex;
    PlayerSave_ActivityManager& activity = Activity();
    DailyCheckinLoaderState state = DailyCheckinLoaderState::WaitCheck;
    if (index == activity.dailyCheckInNum() && !activity.dailyCheckIn_IsGetToday()) {
        state = DailyCheckinLoaderState::Checking;
        // Clearing before adding keeps the mark at one, however often the window refreshes while
        // the day is unclaimed.
        Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyCheckin);
        Vorn::RedPointNotify::AddMark(Vorn::ERedPointItem::DailyCheckin, 1);
    } else if (index < activity.dailyCheckInNum()) {
        state = DailyCheckinLoaderState::Checked;
    }
    fsm_.ChangeState(state);
    RefreshSprite(*row, state);
}

void DailyCheckinLoaderBasic::SetActive(bool active) { GetNode()->SetActive(active); }

void DailyCheckinLoader::OnInit() {
    items_ = ItemManager::Instance()->lb_ItemConfig;
    eng::Node* root = GetNode();
    // Only empty handles are looked up, so references already set on the cell, for example by a
    // clone's remapping, are kept.
    if (!img_Item) img_Item = FindPart<GImage_SizeAdaptive>(root, "img_Item");
    if (!txt_Item) txt_Item = FindPart<eng::Text>(root, "txt_Item");
    if (titles.empty())
        for (eng::Text* t : root->GetComponentsInChildren<eng::Text>(true))
            if (t->GetNode()->GetName() == "txt_Title") titles.emplace_back(t);
}

// This cell has room for one picture, so the first match wins: currency, then the first skin pack,
// then the first item. A reward with more parts is still granted in full; the others are just not
// drawn here.
void DailyCheckinLoader::RefreshSprite(const cfg::DailyCheckIn& row, DailyCheckinLoaderState state) {
    SetTitles(titles, state == DailyCheckinLoaderState::Checking ? std::string("Today") : row.Detial);
    GImage_SizeAdaptive* picture = img_Item.Get();
    eng::Text* number = txt_Item.Get();
    const cfg::Currency& currency = row.Reward.Currency;
    if (currency.Need > 0) {
        if (picture) picture->SetSprite(SpTools::GetUnlockSprite(currency, currency.Need));
        if (number) number->SetText(std::to_string(currency.Need));
    } else if (!row.Reward.IdSkinPacks_Ref.empty() && row.Reward.IdSkinPacks_Ref.front()) {
        const cfg::SkinPack& pack = *row.Reward.IdSkinPacks_Ref.front();
        if (picture) picture->SetSprite(PackSprite(pack));
        // A pack shows its localized name where the other rewards show an amount.
        if (number) number->SetText(LocalizationMgr::GetString(pack.LanguageName));
    } else if (!row.Reward.IdItem.empty()) {
        const cfg::item::ItemExchange& item = row.Reward.IdItem.front();
        const cfg::ItemData* data = ItemRow(items_, item.Id);
        if (picture && data) picture->SetSprite(SpTools::GetItemSprite(data->Name));
        if (number) number->SetText("+" + std::to_string(item.Num));
    }
}

// The base class and this class each remap their own handles. Leaving out either call would keep a
// clone pointing at the original's nodes.
void DailyCheckinLoader::RemapReferences(const eng::CloneMap& map) {
    DailyCheckinLoaderBasic::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void DailyCheckinLoader_MulSprite::OnInit() {
    items_ = ItemManager::Instance()->lb_ItemConfig;
    eng::Node* root = GetNode();
    if (!trans_Group) trans_Group = FindNode(root, "trans_Group");
    if (!template_Mul_ItemLoader) template_Mul_ItemLoader = FindPart<Mul_ItemLoader>(root, "template_Mul_ItemLoader");
    if (titles.empty())
        for (eng::Text* t : root->GetComponentsInChildren<eng::Text>(true))
            if (t->GetNode()->GetName() == "txt_Title") titles.emplace_back(t);
    // The pool is built once, when both the group and the template are found. The template is
    // switched off first so that it does not appear as an extra icon beside the pooled ones.
    if (!pool_ && trans_Group && template_Mul_ItemLoader) {
        template_Mul_ItemLoader->GetNode()->SetActive(false);
        pool_ = std::make_shared<GObjPool<Mul_ItemLoader>>(trans_Group.Get(), template_Mul_ItemLoader.Get(), 0);
    }
}

// Draws one icon for each part of the reward. Icons from the previous row go back to the pool
// first; otherwise refreshing the same cell would add a second set beside the old one.
void DailyCheckinLoader_MulSprite::RefreshSprite(const cfg::DailyCheckIn& row, DailyCheckinLoaderState) {
    SetTitles(titles, row.Detial);
    if (!pool_) return;
    for (Mul_ItemLoader* icon : shown_) pool_->RecycleObj(icon);
    shown_.clear();
    auto add = [this](std::shared_ptr<eng::Sprite> sprite, const std::string& num) {
        if (Mul_ItemLoader* icon = pool_->GetObj()) {
            // A reused icon keeps its old place among the siblings. Moving it to the end makes the
            // order on screen follow the order of the add calls: currency, packs, items.
            icon->GetNode()->SetAsLastSibling();
            icon->SetData(std::move(sprite), num);
            shown_.push_back(icon);
        }
    };
    const cfg::Currency& currency = row.Reward.Currency;
    if (currency.Need > 0) add(SpTools::GetUnlockSprite(currency, currency.Need), std::to_string(currency.Need));
    for (const cfg::SkinPack* pack : row.Reward.IdSkinPacks_Ref)
        if (pack) add(PackSprite(*pack), "1");
    for (const cfg::item::ItemExchange& item : row.Reward.IdItem) {
        const cfg::ItemData* data = ItemRow(items_, item.Id);
        // An item without a table row still gets an icon with its amount, only with a null sprite.
        add(data ? SpTools::GetItemSprite(data->Name) : nullptr, std::to_string(item.Num));
    }
}

void DailyCheckinLoader_MulSprite::RemapReferences(const eng::CloneMap& map) {
    DailyCheckinLoaderBasic::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// A fade killed halfway would leave the claim button partly transparent, so its colour goes back
// to opaque white. Positions and visibility are not restored here; each layout method sets those
// itself after calling this.
void DailyCheckInGetBtnCtr::StopTweens() {
    fade_.Kill();
    move_.Kill();
    if (eng::Image* get = btn_Get.Get()) get->SetColor(eng::Color{1, 1, 1, 1});
}

// Undoes either of the other layouts: both buttons are switched on and moved back to their marker
// nodes, since the multiplied one may be standing in the centre.
void DailyCheckInGetBtnCtr::ShowTwoBtn() {
    StopTweens();
    if (eng::Node* mark = obj_AlreadyGet.Get()) mark->SetActive(false);
    if (eng::Image* get = btn_Get.Get()) {
        get->GetNode()->SetActive(true);
        if (tran_Btn_GetParetn) get->GetNode()->SetLocalPosition(tran_Btn_GetParetn->GetLocalPosition());
    }
    if (eng::Image* twice = btn_GetDouble.Get()) {
        twice->GetNode()->SetActive(true);
        if (tran_Btn_GetDouble) twice->GetNode()->SetLocalPosition(tran_Btn_GetDouble->GetLocalPosition());
    }
}

// With isAni false the final layout is set at once. With isAni true the claim button fades out
// over 0.4 s while the other slides to the centre over 0.5 s, both starting together.
void DailyCheckInGetBtnCtr::SetGetReward_X1(bool isAni) {
    StopTweens();
    if (eng::Node* mark = obj_AlreadyGet.Get()) mark->SetActive(false);
    // Local positions are copied between nodes, so the marker and the button need parents that
    // share one coordinate space. Without a marker the target is the local origin.
    const eng::Vec3 centre = tran_Btn_Center ? tran_Btn_Center->GetLocalPosition() : eng::Vec3{};
    eng::Image* get = btn_Get.Get();
    eng::Image* twice = btn_GetDouble.Get();
    if (twice) twice->GetNode()->SetActive(true);
    if (!isAni) {
        if (get) get->GetNode()->SetActive(false);
        if (twice) twice->GetNode()->SetLocalPosition(centre);
        return;
    }
    if (get) {
        eng::Handle<eng::Image> handle(get);
        // Once faded, the node is switched off and its colour restored while hidden, so the next
        // time it is switched on it is visible. The handle covers an image destroyed during the
        // fade.
        fade_ = eng::tween::Fade(eng::Handle<eng::Graphic>(get), 0, kFadeTime).OnComplete([handle] {
            if (eng::Image* image = handle.Get()) {
                image->GetNode()->SetActive(false);
                image->SetColor(eng::Color{1, 1, 1, 1});
            }
        });
    }
    if (twice) move_ = eng::tween::LocalMove(eng::Handle<eng::Node>(twice->GetNode()), centre, kMoveTime);
}

// Can follow either layout, because the multiplied claim may be made with or without the plain one
// before it. Both buttons are therefore switched off explicitly.
void DailyCheckInGetBtnCtr::SetGetReward_X4() {
    StopTweens();
    if (eng::Image* get = btn_Get.Get()) get->GetNode()->SetActive(false);
    if (eng::Image* twice = btn_GetDouble.Get()) twice->GetNode()->SetActive(false);
    if (eng::Node* mark = obj_AlreadyGet.Get()) mark->SetActive(true);
}

void DailyCheckInGetBtnCtr::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

}  // namespace PanelDailCheckIn

using PanelDailCheckIn::DailyCheckinLoaderBasic;

void Panel_DailyCheckIn::Show() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_DailyCheckIn>();
}

// Answers without an open window, from the table and the saved record. It is false when either is
// missing, when today is already claimed, or when the count points outside the rows.
bool Panel_DailyCheckIn::IsClaimOpen() {
    const cfg::TabrelDailyCheckInConfig* days = PlayerDataTables::DailyCheckIn();
    PlayerSave_ActivityManager* activity = PlayerSave_ActivityManager::Instance();
    if (!days || !activity) return false;
    const int count = activity->dailyCheckInNum();
    return !activity->dailyCheckIn_IsGetToday() && count >= 0 && count < static_cast<int>(days->DataList().size());
}

// The floor of 1 covers a missing record and a value of zero or less, so the multiplier minus one
// used for the later top-up cannot go negative.
int Panel_DailyCheckIn::Multiplier() {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    return std::max(1, record ? record->DailyCheckinMul_OL() : 1);
}

void Panel_DailyCheckIn::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_DailyCheckIn::OnInit() {
    eng::Node* root = GetNode();
    safeArea = FindNode(root, "safeArea");
    txt_X5 = FindPart<eng::Text>(root, "txt_X5");
    txt_X4 = FindPart<eng::Text>(root, "txt_X4");
    txt_GoldGet = FindPart<eng::Text>(root, "txt_GoldGet");
    obj_AlreadyGet = FindNode(root, "obj_AlreadyGet");
    dailyCheckinLoaderGroup = FindNode(root, "dailyCheckinLoaderGroup");
    dailyCheckInGetBtnCtr = FindPart<PanelDailCheckIn::DailyCheckInGetBtnCtr>(root, "dailyCheckInGetBtnCtr");
    table = PlayerDataTables::DailyCheckIn();
    dailyCheckinLoaders.clear();
    eng::Handle<Panel_DailyCheckIn> self(this);
    // Cells are collected in child order, and Refresh uses that position as the place in the week,
    // so reordering the children in the layout reorders the days. Children without a cell
    // component are skipped.
    if (eng::Node* group = dailyCheckinLoaderGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (auto* cell = group->GetChild(i)->GetComponent<DailyCheckinLoaderBasic>()) {
                cell->InitSet([self](DailyCheckinLoaderBasic& clicked) {
                    if (Panel_DailyCheckIn* w = self.Get()) w->OnCellClicked(clicked);
                });
                dailyCheckinLoaders.emplace_back(cell);
            }
    Refresh(true);
}

void Panel_DailyCheckIn::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (eng::Node* safe = safeArea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(safe, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    Send("F_DailyCheckin_15");
    Send("DailyCheckin_Show");
    const std::string label = "X" + std::to_string(Multiplier());
    if (eng::Text* t = txt_X5.Get()) t->SetText(label);
    if (eng::Text* t = txt_X4.Get()) t->SetText(label);
    // The window object may be shown again after a claim or a new day, so the state is read anew.
    // Passing true puts the buttons straight into place without animation.
    Refresh(true);
}

void Panel_DailyCheckIn::OnAfterHide(const UIWindowContextDataPtr&) {
    Send("F_DailyClose_20");
    CallOnHide();
}

// Destroying skips OnAfterHide; the queue still has to go on to its next window.
void Panel_DailyCheckIn::OnDestroyWindow() { CallOnHide(); }

// Clicks are told apart by node name, so renaming one of these nodes in the window's template
// silently disconnects it.
void Panel_DailyCheckIn::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Back" || name == "btn_BaskMask")
        Close();
    else if (name == "btn_Get")
        ClickGet();
    else if (name == "btn_GetDouble")
        ClickGetDouble();
}

void Panel_DailyCheckIn::Close() { HideAfterCloseScale(safeArea.Get()); }

int Panel_DailyCheckIn::RowCount() const { return table ? static_cast<int>(table->DataList().size()) : 0; }

// A missing table makes RowCount 0, so the range test fails and the table pointer is not followed.
// An index outside the rows gives null as well.
const cfg::DailyCheckIn* Panel_DailyCheckIn::Row(int index) const {
    return index >= 0 && index < RowCount() ? &table->DataList()[static_cast<size_t>(index)] : nullptr;
}

void Panel_DailyCheckIn::Refresh(bool isInit) {
    const int cells = static_cast<int>(dailyCheckinLoaders.size());
    if (cells != kDaysPerWeek) ZelmorDebug::LogError("签到容器不是7个！");
    // Every cell is hidden first and only those given a row are shown again, so a last page with
    // fewer than seven rows leaves no stale days behind.
    for (auto& cell : dailyCheckinLoaders)
        if (DailyCheckinLoaderBasic* c = cell.Get()) c->SetActive(false);
    PlayerSave_ActivityManager& activity = Activity();
    const int count = activity.dailyCheckInNum();
    const int rows = RowCount();
    const int first = table ? static_cast<int>(cfg::CheckInPageOf(*table, count).first) : 0;
    const bool claimed = activity.dailyCheckIn_IsGetToday();
    // Before the claim the count itself is today's row. After it the count has moved on, so
    // today's row is one back: count 4 means row 3. A count of 0 with the claim made is taken as
    // having wrapped round, so the last row is used.
    if (!claimed)
        dailyCheckIn = Row(count);
    else
        dailyCheckIn = count > 0 ? Row(count - 1) : Row(rows - 1);
    for (int i = 0; i < kDaysPerWeek; ++i) {
        const int index = first + i;
        // Maps a row of any page to its cell: row 9 lands on position 2.
        const int position = index % kDaysPerWeek;
        // Fewer cells than days in the layout: the days without a cell are not shown.
        if (position >= cells) continue;
        DailyCheckinLoaderBasic* cell = dailyCheckinLoaders[static_cast<size_t>(position)].Get();
        const cfg::DailyCheckIn* row = Row(index);
        if (!cell || !row) continue;
        cell->SetData(row, index);
        cell->SetActive(true);
    }
    if (PanelDailCheckIn::DailyCheckInGetBtnCtr* buttons = dailyCheckInGetBtnCtr.Get()) {
        if (!claimed) {
            buttons->ShowTwoBtn();
        } else if (!activity.dailyCheckIn_IsPentaGetToday()) {
            // The slide plays only on the refresh after a claim; on opening, the same layout is
            // set without motion.
            buttons->SetGetReward_X1(!isInit);
        } else {
            buttons->SetGetReward_X4();
        }
    }
    // The two labels take turns: this one goes with the pair of buttons, txt_X4 with the
    // multiplied button alone. Once both claims are made neither is shown.
    if (eng::Text* t = txt_X5.Get()) t->GetNode()->SetActive(!claimed);
    if (eng::Text* t = txt_X4.Get()) t->GetNode()->SetActive(claimed && !activity.dailyCheckIn_IsPentaGetToday());
    // Grant lends this label to the gold flight, so each refresh puts it back at its local origin.
    if (eng::Text* t = txt_GoldGet.Get()) t->GetNode()->SetLocalPosition({0, 0, 0});
}

// Only the cell at the current count leads to a claim, and ClickGet still checks whether today is
// taken. Any other day, past or future, just shows the notice.
void Panel_DailyCheckIn::OnCellClicked(DailyCheckinLoaderBasic& cell) {
    if (cell.index == Activity().dailyCheckInNum())
        ClickGet();
    else
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kNotUnlocked), true, NoticeHelper::kDefaultTime);
}

// Adds the reward `rounds` times, then plays the gold flight. Zero rounds, which a multiplier of 1
// produces after a plain claim, adds nothing and plays nothing.
void Panel_DailyCheckIn::Grant(const cfg::DailyCheckIn& row, int rounds) {
    if (rounds > 0) ItemManager::Instance()->AddReward(row.Reward, rounds, AcquisitionMethod::Daily);
    const cfg::Currency& currency = row.Reward.Currency;
    // Only gold has a flight: 50 gold over 5 rounds flies as 250, while another currency gives 0
    // here and is added without one.
    const int gold = currency.CurrencyType == cfg::CurrencyType::Gold ? currency.Need * rounds : 0;
    if (gold > 0) {
        GoldShower* counter = PlayerHomeHooks::HomeGoldShower();
        eng::Node* target = counter && counter->trans_Gold ? counter->trans_Gold.Get() : nullptr;
        eng::Node* from = safeArea ? safeArea.Get() : GetNode();
        // Without a home counter to fly to, only the animation is dropped; the reward has already
        // been added above.
        if (target)
            PlayerHomeHooks::playGoldFly(gold, from->GetPosition(), target->GetPosition(), txt_GoldGet.Get(),
                                         GetNode());
    }
}

void Panel_DailyCheckIn::ClickGet() {
    PlayerSave_ActivityManager& activity = Activity();
    if (activity.dailyCheckIn_IsGetToday()) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kNotUnlocked), true, NoticeHelper::kDefaultTime);
        return;
    }
    // The row is fetched before the count moves; afterwards the same call would return the next
    // day's row.
    const cfg::DailyCheckIn* row = Row(activity.dailyCheckInNum());
    if (!row) {
        ZelmorDebug::LogError("dailyCheckIn没有数据");
        return;
    }
    Send("F_DailyReceive_16");
    Send("Daily_Receive");
    PlayGetDailySound();
    // Count and flag are saved before the grant: a crash in between loses the day's reward, never doubles it.
    activity.dailyCheckInNum(activity.dailyCheckInNum() + 1);
    activity.dailyCheckIn_IsGetToday(true);
    Grant(*row, 1);
    // A cell sets this mark only while today is unclaimed and the refresh below does not remove
    // it, so it has to be cleared here.
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyCheckin);
    ZelmorDebug::Log("成功领取");
    Send("F_DailyGetRewards_19");
    NoticeHelper::ShowNotcie(LocalizationMgr::GetString("Get Success"), true, NoticeHelper::kDefaultTime);
    Refresh(false);
}

// Serves two cases: topping up a plain claim already made today, or taking the whole day at once.
// Nothing is saved or granted until the ad reports that the reward was earned.
void Panel_DailyCheckIn::ClickGetDouble() {
    PlayerSave_ActivityManager& activity = Activity();
    if (activity.dailyCheckIn_IsPentaGetToday()) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kNotUnlocked), true, NoticeHelper::kDefaultTime);
        return;
    }
    Send("F_DailyReceiveX5_17");
    Send("Daily_ReceiveX5");
    if (!PlayerServiceHooks::CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    // The window may be gone by the time the ad ends. The callback therefore keeps a handle and
    // still grants the reward when the handle is empty.
    eng::Handle<Panel_DailyCheckIn> self(this);
    PlayerServiceHooks::ShowRewardAd(
        [self](bool earned) {
            if (!earned) return;
            PlayerSave_ActivityManager& a = Activity();
            // The path is chosen again on the answer: the window may have been refreshed meanwhile.
            if (a.dailyCheckIn_IsPentaGetToday()) return;
            Panel_DailyCheckIn* w = self.Get();
            // The table is read from its source, not from the window's member, because this path
            // has to work without the window.
            const cfg::TabrelDailyCheckInConfig* days = PlayerDataTables::DailyCheckIn();
            if (!days || days->DataList().empty()) return;
            const int rows = static_cast<int>(days->DataList().size());
            const int mul = Multiplier();
            Send("Daily_ReceiveX5Excitation");
            PlayGetDailySound();
            const cfg::DailyCheckIn* row = nullptr;
            int rounds = 0;
            // The plain claim already gave one round, so only the rest is added: with a multiplier
            // of 5 that is 4 rounds, 5 in total. The day count stays, since the plain claim has
            // moved it.
            if (a.dailyCheckIn_IsGetToday()) {
                const int count = a.dailyCheckInNum();
                // The claimed row lies one behind the count, and a count of 0 stands for the last
                // row, the same rule Refresh follows.
                row = &days->DataList()[static_cast<size_t>(count > 0 ? count - 1 : rows - 1)];
                a.dailyCheckIn_IsPentaGetToday(true);
                rounds = mul - 1;
            } else {
                const int count = a.dailyCheckInNum();
                // A count outside the table ends here, before a flag is set or a day is used up.
                if (count < 0 || count >= rows) return;
                row = &days->DataList()[static_cast<size_t>(count)];
                a.dailyCheckInNum(count + 1);
                // Both flags are set, so neither the plain nor the multiplied claim can be made
                // again for this day.
                a.dailyCheckIn_IsGetToday(true);
                a.dailyCheckIn_IsPentaGetToday(true);
                rounds = mul;
                Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyCheckin);
            }
            if (w) {
                // Going through the window adds the gold flight; the other branch adds the same
                // reward without any visuals.
                w->Grant(*row, rounds);
            } else if (rounds > 0) {
                ItemManager::Instance()->AddReward(row->Reward, rounds, AcquisitionMethod::Daily);
            }
            NoticeHelper::ShowNotcie(LocalizationMgr::GetString("Get Success"), true, NoticeHelper::kDefaultTime);
            ZelmorDebug::Log("成功领取5倍");
            if (w) w->Refresh(false);
        },
        kAdPlacement);
}

void Panel_DailyReward::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_DailyReward::OnInit() {
    saferect = FindNode(GetNode(), "saferect");
    txt_GoldNum = FindPart<eng::Text>(GetNode(), "txt_GoldNum");
}

// Accepts two kinds of data: a plain Currency, which only fills in the number, or a reward bundle,
// whose gold is also held back. With any other data, or none, the label keeps its text.
void Panel_DailyReward::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (eng::Node* safe = saferect.Get())
        UIAnimationHelper::UIScaleAnimation_Open(safe, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // Gold still held from an earlier showing is given back first; overwriting heldGold_ without
    // this would leave that amount held for good.
    ReleaseGold();
    if (showData)
        if (const RewardsDataPtr* bundle = showData->DataAs<RewardsDataPtr>(); bundle && *bundle)
            heldGold_ = (*bundle)->Gold();
    // Granted before the window opened: the counters take it in when the player claims it here.
    GoldShower::HoldBack(heldGold_);
    eng::Text* number = txt_GoldNum.Get();
    if (!number || !showData) return;
    if (const cfg::Currency* c = showData->DataAs<cfg::Currency>()) {
        number->SetText(std::to_string(c->Need));
    } else if (const RewardsDataPtr* bundle = showData->DataAs<RewardsDataPtr>(); bundle && *bundle) {
        // The grant's bundle: its first entry is the currency granted.
        const auto& entries = (*bundle)->singleRewardsDatas();
        // An empty bundle or a null first entry leaves the label unchanged.
        if (!entries.empty() && entries.front().second) number->SetText(std::to_string(entries.front().second->num));
    }
}

void Panel_DailyReward::OnAfterHide(const UIWindowContextDataPtr&) {
    ReleaseGold();
    CallOnHide();
}

// The gold is released here as well, because a window destroyed while open does not go through
// OnAfterHide.
void Panel_DailyReward::OnDestroyWindow() {
    ReleaseGold();
    CallOnHide();
}

// The amount is set to zero as it is handed over, so hiding and then destroying the window
// releases it once and a repeated call passes 0.
void Panel_DailyReward::ReleaseGold() { GoldShower::Release(std::exchange(heldGold_, 0)); }

// The claim button only closes the popup, like the mask and the close button: the reward was added
// earlier, and hiding the window releases the held gold.
void Panel_DailyReward::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Mask" || name == "btn_Close" || name == "btn_Get") Close();
}

void Panel_DailyReward::Close() { HideAfterCloseScale(saferect.Get()); }
