/*
 * Opens three kinds of reward window and runs them from show to hide. The helper packs the bundle,
 * optional texts and an afterHide callback into a context, which each window unpacks in
 * OnBeforeShow, filling cells from a pool built in OnInit. A click starts a closing animation that
 * ends in Hide, and OnAfterHide then runs the callback once. The box window times its opening and
 * closing with tasks, while the small window has to be placed after it is shown. Delayed steps
 * hold handles and stop when the window is gone.
 */
#include <cmath>
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/GoldShower.h"
#include "player/Panel_GetRewards.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/Panel_GetRewards_Lit.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

namespace {

// Null when there is no context, when it carries no bundle pointer, or when that pointer is itself
// null; the windows treat these alike.
RewardsDataPtr BundleOf(const UIWindowContextDataPtr& data) {
    if (!data) return nullptr;
    const RewardsDataPtr* bundle = data->DataAs<RewardsDataPtr>();
    return bundle ? *bundle : nullptr;
}

// Returns a copy, so the window can keep the callback after the context is gone. An empty function
// means none was given.
std::function<void()> AfterHideOf(const UIWindowContextDataPtr& data) {
    const UIWindowContextData::Action* action = data ? data->GetAction("afterHide") : nullptr;
    return action ? *action : std::function<void()>{};
}

const std::string* TextOf(const UIWindowContextDataPtr& data, const char* key) {
    return data ? data->GetAs<std::string>(key) : nullptr;
}

UIWindowContextDataPtr Argument(RewardsDataPtr rewards, GetRewardsPanel_Helper::Action afterHide) {
    auto data = UIWindowContextData::Make("GetRewards", std::move(rewards));
    if (afterHide) data->AddAction("afterHide", std::move(afterHide));
    return data;
}

// The member is emptied before the call. A callback that shows the same window again can therefore
// store a new action, and the old one cannot run twice.
void RunOnce(std::function<void()>& action) {
    if (auto fn = std::exchange(action, nullptr)) fn();
}

}  // namespace

void GetRewardsPanel_Helper::Show(RewardsDataPtr rewardsData, Action afterHide) {
    UIManager::Instance()->ShowWindow<Panel_GetRewards>(Argument(std::move(rewardsData), std::move(afterHide)));
}

void GetRewardsPanel_Helper::Show(const std::string& title, const std::string& btnStr, RewardsDataPtr rewardsData,
                                  Action afterHide) {
    auto data = Argument(std::move(rewardsData), std::move(afterHide));
    // Empty texts are left out of the context, so the window hides its title and falls back to the
    // localized OK.
    if (!title.empty()) data->Set("title", title);
    if (!btnStr.empty()) data->Set("btnStr", btnStr);
    UIManager::Instance()->ShowWindow<Panel_GetRewards>(data);
}

void GetRewardsPanel_Helper::Show_Box(RewardsDataPtr rewardsData, const std::string& title, Action afterHide) {
    auto data = Argument(std::move(rewardsData), std::move(afterHide));
    // Stored even when empty; the box window then shows its localized default title.
    data->Set("title", title);
    UIManager::Instance()->ShowWindow<Panel_GetRewards_Box>(data);
}

void GetRewardsPanel_Helper::Show_Lit(eng::Vec3 worldPos, RewardsDataPtr rewardsData, Direction direction,
                                      Action afterHide) {
    // Placement has to follow ShowWindow, because Place moves the cells that OnBeforeShow
    // collects. With no window returned there is nothing to place.
    if (auto* w = UIManager::Instance()->ShowWindow<Panel_GetRewards_Lit>(
            Argument(std::move(rewardsData), std::move(afterHide))))
        w->SetPos_Dir(worldPos, direction);
}

void GetRewardsPanel_Helper::Show_Lit_FlipVer(eng::Vec3 worldPos, RewardsDataPtr rewardsData, Direction direction,
                                              Action afterHide) {
    if (auto* w = UIManager::Instance()->ShowWindow<Panel_GetRewards_Lit>(
            Argument(std::move(rewardsData), std::move(afterHide))))
        w->SetPos_Dir_FlipVer(worldPos, direction);
}

Panel_GetRewards::Panel_GetRewards(const Panel_GetRewards& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_GetRewards::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_GetRewards::OnInit() {
    // Without a template there is no pool, and OnBeforeShow then fills no cells.
    if (template_GetRewardsLoader)
        gObjPool = std::make_unique<GObjPool_WithPopList<GetRewardsLoader>>(parent_GetRewardsLoader.Get(),
                                                                            template_GetRewardsLoader.Get(), 0);
}

void Panel_GetRewards::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (safeArea)
        UIAnimationHelper::UIScaleAnimation_Open(safeArea.Get(), nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    RewardsDataPtr bundle = BundleOf(showData);
    // Without a bundle the cells, texts and stored callback stay as they were, though the opening
    // animation has already begun.
    if (!bundle) {
        ZelmorDebug::LogWarning("显示了奖励面板但是没有数据！");
        return;
    }
    if (gObjPool) {
        // Cells from the last show go back first, so the new list holds this bundle's entries
        // alone.
        gObjPool->RecycleOutlist();
        for (const auto& [key, entry] : bundle->singleRewardsDatas()) {
            GetRewardsLoader* cell = gObjPool->GetObj();
            if (!cell) break;
            cell->GetNode()->SetParent(parent_GetRewardsLoader.Get(), false);
            cell->SetData(entry->cover, entry->num, entry->numberUnit);
            // A reused cell may keep an old place among its siblings; moving each to the end gives
            // the bundle's order.
            cell->GetNode()->SetAsLastSibling();
        }
    }
    if (txt_Skin2Gold) txt_Skin2Gold->SetActive(bundle->isRewardTransformed);
    if (title) {
        const std::string* text = TextOf(showData, "title");
        title->GetNode()->SetActive(text != nullptr);
        title->SetText(text ? *text : "");
    }
    if (txt_OK) {
        const std::string* text = TextOf(showData, "btnStr");
        txt_OK->SetText(text ? *text : LocalizationMgr::GetString("OK"));
    }
    // A show that brings no callback leaves one that is still waiting in place.
    if (auto action = AfterHideOf(showData)) afterHide = std::move(action);
}

void Panel_GetRewards::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_OK" || name == "btn_Close") Close();
}

void Panel_GetRewards::Close() {
    // The animation can outlive the window, so its callback tests this handle before calling Hide.
    // With no safeArea there is nothing to animate and the window hides at once.
    eng::Handle<Panel_GetRewards> self(this);
    if (!safeArea) {
        Hide(false);
        return;
    }
    UIAnimationHelper::UIScaleAnimation_Hide(
        safeArea.Get(),
        [self] {
            if (self) self->Hide(false);
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

void Panel_GetRewards::OnAfterHide(const UIWindowContextDataPtr&) { RunOnce(afterHide); }

Panel_GetRewards_Box::Panel_GetRewards_Box(const Panel_GetRewards_Box& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_GetRewards_Box::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// Here k counts from 1 to n. For n = 3 the step is 350, the centre 2 and the drop 66, giving
// (-350, -66), (0, 0) and (350, -66). For n = 4 the step is 233, the centre 2.5 and the drop 50,
// so the first cell lands at (-349.5, -75) and the second at (-116.5, -25).
eng::Vec2 Panel_GetRewards_Box::SpreadPosition(int k, int n) {
    if (n <= 0) return {0, 0};
    // A single cell is handled apart, since n - 1 would be a zero divisor; it stays at the origin.
    int step = n == 1 ? 0 : 700 / (n - 1);
    float centre = n == 1 ? 1.0f : (n % 2 == 1 ? static_cast<float>((n + 1) / 2) : n / 2.0f + 0.5f);
    int drop = 200 / n;
    float off = static_cast<float>(k) - centre;
    return {static_cast<float>(step) * off, -std::fabs(off) * static_cast<float>(drop)};
}

void Panel_GetRewards_Box::OnInit() {
    if (template_GetRewards_BoxItem)
        getRewards_BoxItemPool = std::make_unique<GObjPool_WithPopList<GetRewards_BoxItem>>(
            parent_GetRewards_BoxItem.Get(), template_GetRewards_BoxItem.Get(), 0);
}

void Panel_GetRewards_Box::PlayBoxState(const char* state) {
    lastBoxState = state;
    // Any state other than kStateEnd is drawn as the closed box.
    bool open = lastBoxState == kStateEnd;
    if (img_BoxClosed) img_BoxClosed->SetActive(!open);
    if (img_BoxOpen) img_BoxOpen->SetActive(open);
    if (!trans_box) return;
    eng::Handle<eng::Node> box = trans_box;
    // Tweens of an earlier state may still be running on the box and would pull against the new
    // scale.
    eng::tween::KillTweensOf(box);
    if (open) {
        box->SetLocalScale(1.15f);
        eng::tween::Scale(box, 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
    } else {
        box->SetLocalScale(0.2f);
        eng::tween::Scale(box, 1.0f, 0.5f).SetEase(eng::Ease::OutBack);
        // The wobble waits 0.6 s so that the 0.5 s pop is over first. An even number of yoyo legs
        // brings the box back to its starting angle.
        eng::tween::LocalRotateZ(box, 8.0f, 0.12f).SetDelay(0.6f).SetLoops(6, eng::LoopType::Yoyo);
    }
}

void Panel_GetRewards_Box::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // The float must stop before the cells return to the pool, or a recycled cell would keep
    // bobbing in its next use.
    for (auto& cell :
         getRewards_BoxItemPool ? getRewards_BoxItemPool->GetOutlist() : std::vector<eng::Handle<GetRewards_BoxItem>>{})
        if (cell) cell->StopFloat();
    if (getRewards_BoxItemPool) getRewards_BoxItemPool->RecycleOutlist();
    // Closing turns the box off and sets closing_, so both are put back here in case the last
    // close did not reach its end.
    if (trans_box) trans_box->SetActive(true);
    closing_ = false;
    RewardsDataPtr bundle = BundleOf(showData);
    if (!bundle) return;
    currentRewardsData = bundle;
    // Releases the amount of an earlier show before holding back the new one. If the window is
    // shown again without a hide in between, the old amount would otherwise stay held.
    GoldShower::Release(std::exchange(heldGold_, 0));
    heldGold_ = bundle->Gold();
    GoldShower::HoldBack(heldGold_);
    // Overwrites the stored callback even when this show brings none, unlike the other two
    // windows.
    afterHide = AfterHideOf(showData);
    const std::string* text = TextOf(showData, "title");
    title = text ? std::optional<std::string>(*text) : std::nullopt;
    if (txt_Title) txt_Title->SetText(title && !title->empty() ? *title : LocalizationMgr::GetString("Congratulate"));
    Opening().Forget();
}

// Counted from the start, the closed box pops in at 0 ms, the sound plays at 750, the cells fly
// out at 1500, the tip appears at 2000, and at 2100 the box opens and clicks are accepted. The
// window may be destroyed during a wait, so self is tested after each one before a member is
// touched.
eng::Task<void> Panel_GetRewards_Box::Opening() {
    eng::Handle<Panel_GetRewards_Box> self(this);
    // Keeps OnClickCollider from starting the close while the opening is still running; the last
    // step turns it on again.
    if (clickMaskBtn) clickMaskBtn->SetInteractable(false);
    if (txt_TipContinue) txt_TipContinue->GetNode()->SetActive(false);
    PlayBoxState(kStateStart);
    co_await eng::Delay(750);
    if (!self) co_return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        SoundManager::Instance()->PlaySound2D(Utils::GetRandom(0.0f, 2.0f) < 1 ? sounds->AllBuildFinishAward1()
                                                                               : sounds->AllBuildFinishAward2());
    co_await eng::Delay(750);
    if (!self) co_return;
    self->OnReward();
    co_await eng::Delay(500);
    if (!self) co_return;
    if (self->txt_TipContinue) self->txt_TipContinue->GetNode()->SetActive(true);
    co_await eng::Delay(100);
    if (!self) co_return;
    self->PlayBoxState(kStateEnd);
    if (self->clickMaskBtn) self->clickMaskBtn->SetInteractable(true);
}

// An empty bundle spreads nothing (the drop would divide by zero).
void Panel_GetRewards_Box::OnReward() {
    if (!currentRewardsData || !getRewards_BoxItemPool) return;
    int n = currentRewardsData->Count();
    int k = 0;
    for (const auto& [key, entry] : currentRewardsData->singleRewardsDatas()) {
        // Raised before use because SpreadPosition counts from 1, while FloatAnim below gets the
        // index from 0.
        ++k;
        GetRewards_BoxItem* cell = getRewards_BoxItemPool->GetObj();
        if (!cell) break;
        cell->InitItem(entry);
        eng::Node* node = cell->GetNode();
        // The cells start together at the opening point, set in world space, and then spread out
        // in their parent's local space.
        if (trans_Open) node->SetPosition(trans_Open->GetPosition());
        eng::Vec2 to = SpreadPosition(k, n);
        eng::Handle<GetRewards_BoxItem> held(cell);
        int index = k - 1;
        // Floating begins on arrival because FloatAnim takes the current height as its base;
        // started in flight, it would bob around a passing point.
        eng::tween::LocalMove(eng::Handle<eng::Node>(node), {to.x, to.y, 0}, 0.4f).OnComplete([held, index] {
            if (held) held->FloatAnim(index);
        });
    }
}

void Panel_GetRewards_Box::OnClickCollider(eng::Node* clicked) {
    // The closing_ flag stops a second click from starting another close during the second the
    // first one takes.
    if (clicked->GetName() != "clickMaskBtn" || closing_) return;
    if (clickMaskBtn && !clickMaskBtn->GetInteractable()) return;
    closing_ = true;
    Closing().Forget();
}

// Each cell takes 0.4 s outward and 0.6 s inward, which together fill the 1000 ms wait before
// Hide. Changing one of these times means changing the wait too, or the window hides at the wrong
// moment.
eng::Task<void> Panel_GetRewards_Box::Closing() {
    eng::Handle<Panel_GetRewards_Box> self(this);
    if (trans_box) trans_box->SetActive(false);
    // With no trans_Close the cells gather at the world origin.
    eng::Vec3 close = trans_Close ? trans_Close->GetPosition() : eng::Vec3{};
    if (getRewards_BoxItemPool) {
        std::vector<eng::Handle<GetRewards_BoxItem>> cells = getRewards_BoxItemPool->GetOutlist();
        for (const auto& cell : cells) {
            if (!cell) continue;
            // The float also moves the cell, so it has to end before the flight sequence takes
            // over.
            cell->StopFloat();
            eng::Node* node = cell->GetNode();
            eng::Vec3 pos = node->GetPosition();
            eng::Vec3 d = pos - close;
            float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Scales d to length 1, pointing away from the close point. A cell already on that
            // point has no direction, so a zero vector replaces the division and it rests there
            // for the first leg.
            d = len <= 1e-5f ? eng::Vec3{} : d * (1.0f / len);
            // Half a world unit away first, then into the close point.
            eng::Vec3 out = pos + d * (0.5f * 192.0f);
            eng::Handle<eng::Node> h(node);
            auto seq = eng::tween::NewSequence();
            seq.Append(eng::tween::Move(h, out, 0.4f));
            seq.Append(eng::tween::Move(h, close, 0.6f));
            // The cell goes back to the pool on arrival. One whose sequence does not finish stays
            // in the out list, and the next OnBeforeShow recycles it.
            seq.OnComplete([self, cell] {
                if (self && cell && self->getRewards_BoxItemPool) self->getRewards_BoxItemPool->RecycleObj(cell.Get());
            });
        }
    }
    co_await eng::Delay(1000);
    if (!self) co_return;
    // The box was hidden for the flight and is turned on again before the window hides.
    if (self->trans_box) self->trans_box->SetActive(true);
    self->Hide(false);
}

void Panel_GetRewards_Box::OnAfterHide(const UIWindowContextDataPtr&) {
    // The held gold is released before the callback runs, so code there no longer finds it held.
    // Setting the amount to 0 keeps the next show from releasing it again.
    GoldShower::Release(std::exchange(heldGold_, 0));
    RunOnce(afterHide);
}

Panel_GetRewards_Lit::Panel_GetRewards_Lit(const Panel_GetRewards_Lit& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_GetRewards_Lit::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_GetRewards_Lit::OnInit() {
    if (loader)
        gObjPool = std::make_unique<GObjPool_WithPopList<GetRewards_Lit_Loader>>(group_Pre.Get(), loader.Get(), 0);
}

void Panel_GetRewards_Lit::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    RewardsDataPtr bundle = BundleOf(showData);
    if (!bundle) return;
    if (gObjPool) gObjPool->RecycleOutlist();
    // Holds this show's cells in bundle order for Place, which runs later and moves them into the
    // visible group.
    sortTempObjList.clear();
    for (const auto& [key, entry] : bundle->singleRewardsDatas()) {
        GetRewards_Lit_Loader* cell = gObjPool ? gObjPool->GetObj() : nullptr;
        if (!cell) break;
        cell->SetData(std::to_string(entry->num), entry->cover);
        sortTempObjList.emplace_back(cell);
    }
    if (auto action = AfterHideOf(showData)) afterHide = std::move(action);
}

// An earlier show may have left another group on, so the groups are all turned off before one is
// chosen. An unknown direction logs an error and leaves them off, with the cells where they were.
void Panel_GetRewards_Lit::Place(eng::Vec3 worldPos, Direction direction, eng::Node* left, eng::Node* center,
                                 eng::Node* right) {
    if (origionTrans) origionTrans->SetPosition(worldPos);
    for (eng::Node* g : {group_Left.Get(), group_Center.Get(), group_Right.Get(), group_Left_FlipVer.Get(),
                         group_Center_FlipVer.Get(), group_Right_FlipVer.Get()})
        if (g) g->SetActive(false);
    eng::Node* shown = direction == Direction::Left     ? left
                       : direction == Direction::Center ? center
                       : direction == Direction::Right  ? right
                                                        : nullptr;
    if (direction != Direction::Left && direction != Direction::Center && direction != Direction::Right)
        ZelmorDebug::LogError("GetRewardsPanel_Helper.SetPos_Dir() direction error");
    if (shown) {
        shown->SetActive(true);
        for (auto& cell : sortTempObjList)
            if (cell) {
                cell->GetNode()->SetParent(shown, false);
                // Going through the list in order and moving each cell to the end keeps the
                // bundle's order inside the group.
                cell->GetNode()->SetAsLastSibling();
            }
    }
    if (origionTrans) UIAnimationHelper::UIScaleAnimation_Open(origionTrans.Get(), nullptr, 0.25f, 0.3f, 1.0f);
}

void Panel_GetRewards_Lit::SetPos_Dir(eng::Vec3 worldPos, Direction direction) {
    Place(worldPos, direction, group_Left.Get(), group_Center.Get(), group_Right.Get());
}

void Panel_GetRewards_Lit::SetPos_Dir_FlipVer(eng::Vec3 worldPos, Direction direction) {
    Place(worldPos, direction, group_Left_FlipVer.Get(), group_Center_FlipVer.Get(), group_Right_FlipVer.Get());
}

void Panel_GetRewards_Lit::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() != "btn_Mask" || !origionTrans) return;
    eng::Handle<Panel_GetRewards_Lit> self(this);
    // Shrinks from 1.0 to 0.2 in 0.25 s, the same time Place uses to open, and hides only when
    // that is done.
    UIAnimationHelper::UIScaleAnimation_Hide(
        origionTrans.Get(),
        [self] {
            if (self) self->Hide(false);
        },
        0.25f, 1.0f, 0.2f);
}

void Panel_GetRewards_Lit::OnAfterHide(const UIWindowContextDataPtr&) { RunOnce(afterHide); }
