/*
 * Runs the offer to go on after a level attempt has hit its limit or the dead line. OnShow resets
 * the choice, takes the mode from the show data and draws the open targets. Coins and a rewarded
 * video both lead to RewardToContinue, while closing leads to the game's LoseAction. chosen_ lets
 * one of these outcomes through per show, and showSerial_ ties a video's answer to the show that
 * started it.
 */
#include "level/Panel_AddMove.h"

#include <any>
#include <memory>

#include "app/ZelmorDebug.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "level/TargetItem.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/NoticeHelper.h"

// The revive action, the icons and the choice are not in Fields, so a copy starts without them.
Panel_AddMove::Panel_AddMove(const Panel_AddMove& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_AddMove::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_AddMove::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_AddMove::OnShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnShow(showData);
    isClickClose = false;
    chosen_ = false;
    // A video started in an earlier show now holds an outdated number, so its answer is ignored.
    ++showSerial_;
    // Add-moves mode is the default when the data is missing or holds something other than a bool.
    // This also overrides an earlier SetPanelMode.
    isAddMoveMode = true;
    if (showData)
        if (const bool* flag = std::any_cast<bool>(&showData->data)) isAddMoveMode = *flag;
    DrawTargets();
    if (eng::Node* plus = tipImg ? tipImg->FindChild("txt_Plus") : nullptr)
        if (auto* text = plus->GetComponent<eng::Text>()) {
            Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
            const bool timed = game && game->gameMode == Panel_MainGame_Level::GameMode::Time;
            text->SetText(timed ? eng::Format("+{0}s", Panel_MainGame_Level::kContinueSeconds)
                                : eng::Format("+{0}", Panel_MainGame_Level::kContinueSteps));
        }
    if (dieLineModeTipTxt) dieLineModeTipTxt->GetNode()->SetActive(!isAddMoveMode);
    if (tipImg) tipImg->SetLocalScale(isAddMoveMode ? 1.0f : kDeadLineTipScale);
    PlumoraEvent::Level_Revive_Show();
}

// Rebuilds the icons from the running attempt. Without a parent it returns early and keeps the old
// list; without a template or a cloud the row ends up empty.
void Panel_AddMove::DrawTargets() {
    eng::Node* parent = targetItemParent.Get();
    if (!parent) return;
    for (auto& icon : icons_)
        if (icon) {
            // Release comes first because it needs the node that Destroy takes away.
            ReleaseTargetItem(icon.Get());
            eng::Node::Destroy(icon.Get());
        }
    icons_.clear();
    eng::Node* iconTemplate = parent->FindChild("targetItem");
    if (!iconTemplate) return;
    // The template sits under the same parent as its copies, so it is hidden and the copies are
    // switched on one by one.
    iconTemplate->SetActive(false);
    Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
    Cloud_Level* cloud = game ? game->cloud.Get() : nullptr;
    if (!cloud) return;
    const int n = static_cast<int>(cloud->currentTargetData.size());
    for (int i = 0; i < n; ++i) {
        // The running record counts down: its count is what is still missing.
        const TargetSetting& t = cloud->currentTargetData[static_cast<std::size_t>(i)].data.targetSetting;
        eng::Node* icon = eng::Node::Instantiate(iconTemplate, parent);
        icon->SetName("targetItem_" + std::to_string(i));
        icon->SetActive(true);
        // TargetIconPos counts from 1, so the first of three icons asks for (1, 3).
        const eng::Vec2 pos = Cloud_Level::TargetIconPos(i + 1, n);
        // Rows close enough that two of them stay inside the panel.
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({pos.x * 3, pos.y * 1.7f});
        // A target that was overfulfilled may have gone below zero: -2 is shown as 0.
        ShowTargetItem(icon, t, std::max(0, t.TargetCount));
        icons_.emplace_back(icon);
    }
}

void Panel_AddMove::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "closeBtn")
        OnClickClose();
    else if (name == "btn_BuyCoin")
        OnClickBuyCoin();
    else if (name == "btn_RewardAd")
        OnClickRewardAd();
}

// chosen_ is set before LoseAction, so nothing that call sets off can make a second choice.
void Panel_AddMove::OnClickClose() {
    if (chosen_) return;
    chosen_ = true;
    isClickClose = true;
    if (Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel()) game->LoseAction();
    Hide(true);
}

void Panel_AddMove::OnClickBuyCoin() {
    // Tested before the coins are taken, so a second press after a purchase does not charge again.
    if (chosen_) return;
    // A short balance is refused with the item manager's notice; the offer stays.
    if (!ItemManager::Instance()->SubCurrency(cfg::CurrencyType::Gold, buyConsumeGoldCount)) return;
    RewardToContinue();
}

// Starting the video is not yet a choice: chosen_ stays false, and the player can still close or
// pay while the answer is pending.
void Panel_AddMove::OnClickRewardAd() {
    if (chosen_) return;
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads || !ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    // The handle gives null once the window is gone, so the callback does not touch a dead object.
    eng::Handle<Panel_AddMove> self(this);
    const int serial = showSerial_;
    ads->ShowRewardAd(
        [self, serial](bool earned) {
            Panel_AddMove* w = self.Get();
            // The reward needs an earned video, a living window, the same show and a window still
            // on screen. A video started in show 3 pays nothing in show 4.
            if (!earned || !w || w->showSerial_ != serial || !w->IsShown()) return;
            w->RewardToContinue();
        },
        kAdPlacement);
}

// Shared end of both ways to pay. Checking chosen_ again matters for the video, whose answer can
// come after another choice in the same show.
void Panel_AddMove::RewardToContinue() {
    if (chosen_) return;
    chosen_ = true;
    if (Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel()) {
        if (game->mask) game->mask->SetActive(false);
        // The limit is extended before the cloud is set running again.
        game->ContinueLimit();
        game->SetCloudRun();
    }
    // Dead-line mode gets the revive action on top of the extended limit.
    if (!isAddMoveMode) {
        ZelmorDebug::LogWarning("死亡线模式");
        if (onRewardDieMode) onRewardDieMode();
    }
    Hide(true);
}
