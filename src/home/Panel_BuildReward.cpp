/*
 * Plays the finished building's reward as a timed chain that starts after the window is shown.
 * PlayBoxStartAnim opens the box, OnReward lays out the entries and builds the closing callback,
 * and PlayBoxEndAnim shows the tip and unlocks the click mask. The tap then runs that callback,
 * which flies the entries off and hides the window after the last one. Hiding leads to
 * OnAfterHide, which starts the replay on the background window. The callback must be ready before
 * the mask is unlocked, so the order of these steps matters.
 */
#include "home/Panel_BuildReward.h"

#include <cmath>
#include <cstdlib>

#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/Panel_BuildAreaBG.h"
#include "player/ItemManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/UIManager.h"

void Panel_BuildReward::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Normal; }

// The copy constructor copies just the base, so a cloned window gets its handles here, by node
// name. OnInit must call this before it uses them.
void Panel_BuildReward::Find() {
    eng::Node* root = GetNode();
    clickMaskBtn = Finder::Bind<eng::Button>(root, "clickMaskBtn");
    rewardItemTran = Finder::Bind<eng::Node>(root, "rewardItemTran");
    treasureOpenTran = Finder::Bind<eng::Node>(root, "treasureOpenTran");
    panelTran = Finder::Bind<eng::Node>(root, "panelTran");
    tipTxt = Finder::Bind<eng::Text>(root, "tipTxt");
    goldNumTxt = Finder::Bind<eng::Text>(root, "goldNumTxt");
    showItemGo = Finder::Bind<BuildRewardShowItem>(root, "showItemGo");
    BuildRewardAnim = Finder::Bind<eng::Animator>(root, "BuildRewardAnim");
}

void Panel_BuildReward::OnInit() {
    Find();
    eng::Handle<Panel_BuildReward> self(this);
    if (eng::Button* b = clickMaskBtn.Get())
        b->onClick.AddListener([self] {
            if (Panel_BuildReward* w = self.Get()) w->OnClickMaskBtn();
        });
    if (BuildRewardShowItem* proto = showItemGo.Get()) {
        rewardShowItemPools = std::make_unique<GObjPool<BuildRewardShowItem>>(GetNode(), proto, 0);
        // The prototype serves as the pool's template and is not an entry itself, so it stays
        // hidden.
        proto->GetNode()->SetActive(false);
    }
    if (eng::Text* t = goldNumTxt.Get()) t->GetNode()->SetActive(false);
}

void Panel_BuildReward::OnAfterShow(const UIWindowContextDataPtr&) {
    if (eng::Node* p = panelTran.Get()) p->SetActive(true);
    ZelmorDebug::Log("关闭遮罩3");
    RefreshPanel();
}

// The mask is locked for the whole opening. PlayBoxEndAnim unlocks it about 2100 ms later: 750 +
// 750 for the box, 500 to settle and 100 for the tip.
void Panel_BuildReward::RefreshPanel() {
    PlayBoxStartAnim().Forget();
    if (eng::Button* b = clickMaskBtn.Get()) b->SetInteractable(false);
}

eng::Task<void> Panel_BuildReward::PlayBoxStartAnim() {
    eng::Handle<Panel_BuildReward> self(this);
    if (eng::Text* t = tipTxt.Get()) t->GetNode()->SetActive(false);
    if (eng::Animator* a = BuildRewardAnim.Get()) a->Play(kStartState);
    // The opening is split into two waits so that the sound falls at its midpoint, 750 ms into
    // 1500.
    co_await eng::Delay(kOpenHalfMs);
    if (!self) co_return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        if (SoundManager* sm = SoundManager::Instance())
            sm->PlaySound2D(Utils::DrawACard(1, 2) ? sounds->AllBuildFinishAward1() : sounds->AllBuildFinishAward2(), 1,
                            false);
    co_await eng::Delay(kOpenHalfMs);
    Panel_BuildReward* w = self.Get();
    if (!w) co_return;
    ZelmorDebug::Log("播放完了");
    // OnReward comes first because it sets onPanelClose, which the tap needs once PlayBoxEndAnim
    // has unlocked the mask.
    w->OnReward();
    w->PlayBoxEndAnim().Forget();
}

// Spreads the entries evenly around the centre and lowers them in proportion to their distance
// from it. For n = 3 the step is 350, the middle 2 and the drop 66, giving (-350, -66), (0, 0) and
// (350, -66). For n = 4 the middle is 2.5, so no entry sits in the centre and the first lands at
// (-349.5, -75). A single entry returns early, which also avoids dividing by zero.
eng::Vec2 Panel_BuildReward::EntryOffset(int c, int n) {
    if (n <= 1) return {0, 0};
    const int step = static_cast<int>(kSpread) / (n - 1);
    const float middle = n % 2 == 1 ? (n + 1) / 2 : n / 2 + 0.5f;
    const int drop = static_cast<int>(kDrop) / n;
    const float k = c - middle;
    return {step * k, -std::abs(k) * drop};
}

void Panel_BuildReward::OnReward() {
    PlumoraEvent::Build_GetRewards();
    // Clears what an earlier showing left, so the chain built below holds this reward's entries
    // alone.
    onPanelClose = nullptr;
    shownItems.clear();
    const cfg::BuildingItem* building = BuildAreaManager::Instance()->currentbuildingItem;
    // No current building or no reward data gives n = 0, and the loop is skipped.
    RewardsDataPtr bundle = building ? ItemManager::Instance()->GetRewardsData(building->Reward) : nullptr;
    const int n = bundle ? bundle->Count() : 0;
    eng::Handle<Panel_BuildReward> self(this);
    const eng::Vec3 mouth = treasureOpenTran ? treasureOpenTran->GetPosition() : GetNode()->GetPosition();
    for (int c = 1; c <= n; ++c) {
        BuildRewardShowItem* item = rewardShowItemPools ? rewardShowItemPools->GetObj() : nullptr;
        if (!item) break;
        eng::Node* node = item->GetNode();
        if (eng::Node* parent = rewardItemTran.Get()) node->SetParent(parent, false);
        item->InitItem(bundle->singleRewardsDatas()[static_cast<std::size_t>(c - 1)].second, this);
        // Set after the reparenting, so the entry starts at the box's mouth and the tween below
        // carries it to a local position under its new parent.
        node->SetPosition(mouth);
        const eng::Vec2 to = EntryOffset(c, n);
        eng::Handle<BuildRewardShowItem> h(item);
        const int index = c - 1;
        eng::tween::LocalMove(eng::Handle<eng::Node>(node), {to.x, to.y, 0}, kSpreadTime).OnComplete([h, index] {
            if (BuildRewardShowItem* i = h.Get()) i->FloatAnim(index);
        });
        shownItems.push_back(h);
        const bool last = c == n;
        // Each callback wraps the one before it, so a single call runs the flights in entry order.
        // With three entries it launches 1, 2, then 3, and only the third carries the callback
        // that hides the window. An entry that no longer exists is passed over.
        auto previous = std::move(onPanelClose);
        onPanelClose = [previous, h, last, self] {
            if (previous) previous();
            BuildRewardShowItem* i = h.Get();
            if (!i) return;
            i->FlyShowAnim(last ? std::function<void()>([self] {
                if (Panel_BuildReward* w = self.Get()) w->Hide();
            })
                                : std::function<void()>());
        };
    }
    // A reward without entries still closes on the tap.
    if (n == 0)
        onPanelClose = [self] {
            if (Panel_BuildReward* w = self.Get()) w->Hide();
        };
}

eng::Task<void> Panel_BuildReward::PlayBoxEndAnim() {
    eng::Handle<Panel_BuildReward> self(this);
    // The entries need 0.4 s to spread, so the 500 ms wait lets them settle before the tip
    // appears.
    co_await eng::Delay(kSettleMs);
    if (!self) co_return;
    if (eng::Text* t = self->tipTxt.Get()) t->GetNode()->SetActive(true);
    co_await eng::Delay(kTipMs);
    Panel_BuildReward* w = self.Get();
    if (!w) co_return;
    if (eng::Animator* a = w->BuildRewardAnim.Get()) a->Play(kEndState);
    if (eng::Button* b = w->clickMaskBtn.Get()) b->SetInteractable(true);
}

void Panel_BuildReward::OnClickMaskBtn() {
    eng::Button* b = clickMaskBtn.Get();
    if (b && !b->GetInteractable()) return;
    // Locking the mask before anything else makes a second tap return at the guard above, so the
    // flights start once.
    if (b) b->SetInteractable(false);
    // The chain is moved into a local before it runs, so the member can be changed or the window
    // hidden meanwhile without destroying the function being executed.
    if (auto fly = std::move(onPanelClose)) fly();
    onPanelClose = nullptr;
    // Collected: the counters take the gold in now.
    if (BuildAreaManager* build = BuildAreaManager::InstanceNotAutoCreate()) build->ReleaseRewardGold();
    if (eng::Node* p = panelTran.Get()) p->SetActive(false);
}

// Reached on any hide, so the gold is released even when the window closes without a tap.
void Panel_BuildReward::OnAfterHide(const UIWindowContextDataPtr&) {
    if (BuildAreaManager* build = BuildAreaManager::InstanceNotAutoCreate()) build->ReleaseRewardGold();
    OnRewardPanelHide();
}

void Panel_BuildReward::OnRewardPanelHide() {
    // The replay is a task of the background window and guards itself with that window's handle,
    // so it doesn't depend on this window staying alive.
    if (BaseUIManagerCore* ui = Manager())
        if (Panel_BuildAreaBG* bg = ui->GetWindow<Panel_BuildAreaBG>()) bg->PlayViewBgOnRewardPanelCloseAnim().Forget();
}
