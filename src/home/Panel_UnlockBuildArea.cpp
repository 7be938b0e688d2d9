/*
 * Shows the building that follows the current one and unlocks it on request. After each show,
 * ShowPanel plays the opening animation and InitPanel fills in the next row. From there HidePanel
 * closes without a change, or OnUnlockAreaClick advances the model, waits for the background to be
 * redrawn and hides the window before the effect and sound. BuildAreaManager holds the progress;
 * the window itself keeps handles to its controls.
 */
#include "home/Panel_UnlockBuildArea.h"

#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "engine/scene/Node.h"
#include "home/AreaButton.h"
#include "home/BuildAreaManager.h"
#include "home/BuildResLoadHelper.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_Welcome.h"
#include "play/BuildParticleManager.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_UnlockBuildArea::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Normal; }

void Panel_UnlockBuildArea::Find() {
    eng::Node* root = GetNode();
    tra_animation = Finder::Bind<eng::Node>(root, "tra_animation");
    closeBtn = Finder::Bind<eng::Button>(root, "closeBtn");
    unlockAreaBtn = Finder::Bind<eng::Button>(root, "unlockAreaBtn");
    mask = Finder::Bind<eng::Button>(root, "mask");
    unlockBuildImg = Finder::Bind<eng::Image>(root, "unlockBuildImg");
    unlockBuildImgNameTxt = Finder::Bind<eng::Text>(root, "unlockBuildImgNameTxt");
    buildIndexTxt = Finder::Bind<eng::Text>(root, "buildIndexTxt");
}

void Panel_UnlockBuildArea::OnInit() {
    Find();
    eng::Handle<Panel_UnlockBuildArea> self(this);
    auto hide = [self] {
        if (Panel_UnlockBuildArea* w = self.Get()) w->HidePanel();
    };
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(hide);
    if (eng::Button* b = mask.Get()) b->onClick.AddListener(hide);
    if (eng::Button* b = unlockAreaBtn.Get())
        b->onClick.AddListener([self] {
            if (Panel_UnlockBuildArea* w = self.Get()) w->OnUnlockAreaClick().Forget();
        });
}

void Panel_UnlockBuildArea::OnAfterShow(const UIWindowContextDataPtr&) {
    ShowPanel();
    InitPanel();
}

void Panel_UnlockBuildArea::ShowPanel() {
    if (AreaButton* area = Panel_Welcome::HomeAreaButton()) area->CancelNewAreaAnim();
    // The mask takes no taps until the opening animation has ended, so a tap on it cannot start
    // HidePanel halfway through.
    if (eng::Button* m = mask.Get()) m->SetInteractable(false);
    eng::Handle<eng::Button> m(mask);
    UIAnimationHelper::UIScaleAnimation_Open(
        tra_animation.Get(),
        [m] {
            if (eng::Button* b = m.Get()) b->SetInteractable(true);
        },
        kShowAnimationTime, 0.3f, 1.0f);
}

void Panel_UnlockBuildArea::InitPanel() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    // The next row is found from the current one, so Id 4 leads to row 5. Without a current row,
    // next is null as well.
    const cfg::BuildingItem* current = model->currentbuildingItem;
    // Building ids follow one another; without a next row the window shows nothing to unlock.
    const cfg::BuildingItem* next = current ? model->lb_BuildingItemConfig->GetOrDefault(current->Id + 1) : nullptr;
    // Set on both outcomes, so a button disabled by an earlier show comes back as soon as a next
    // row exists.
    if (eng::Button* b = unlockAreaBtn.Get()) b->SetInteractable(next != nullptr);
    if (!next) {
        ZelmorDebug::LogError("Panel_UnlockBuildArea: no building after the current one");
        return;
    }
    if (eng::Image* img = unlockBuildImg.Get()) {
        img->SetSprite(
            BuildResLoadHelper::Instance()->GetInfoSprite(BuildAreaManager::GetBuildingItemSprite(*next, false)));
        // Fully transparent without a sprite, so that no blank rectangle is drawn in its place.
        img->SetColor({1, 1, 1, img->GetSprite() ? 1.0f : 0.0f});
    }
    if (eng::Text* t = unlockBuildImgNameTxt.Get()) t->SetText(LocalizationMgr::GetString(next->BuildingName));
    if (eng::Text* t = buildIndexTxt.Get())
        t->SetText(LocalizationMgr::GetString("Area") + std::to_string(BuildAreaManager::GetCurrentBuildIndex(*next)));
}

void Panel_UnlockBuildArea::HidePanel() {
    // The counterpart to the cancel in ShowPanel, as closing this way unlocks nothing.
    if (AreaButton* area = Panel_Welcome::HomeAreaButton()) area->PlayNewAreaAnim();
    if (eng::Button* m = mask.Get()) m->SetInteractable(false);
    eng::Handle<Panel_UnlockBuildArea> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        tra_animation.Get(),
        [self] {
            Panel_UnlockBuildArea* w = self.Get();
            if (!w) return;
            // Gives the mask back before hiding, so the closing animation does not leave it
            // disabled.
            if (eng::Button* m = w->mask.Get()) m->SetInteractable(true);
            w->Hide();
        },
        kShowAnimationTime, 1.0f, 0.2f);
}

eng::Task<void> Panel_UnlockBuildArea::OnUnlockAreaClick() {
    eng::Handle<Panel_UnlockBuildArea> self(this);
    BuildAreaManager* model = BuildAreaManager::Instance();
    // Only a finished building with a next one moves on (a second tap finds the next one in progress).
    if (model->IsUnLockBuildArea() || model->CheckIsCompleteAllBuildItem()) co_return;
    // Blocks further taps while the redraw below is awaited.
    if (eng::Button* b = unlockAreaBtn.Get()) b->SetInteractable(false);
    model->UnlockNextBuild();
    if (AreaButton* area = Panel_Welcome::HomeAreaButton()) area->InitButtonState();
    co_await BuildResLoadHelper::RefreshBuildingBG();
    // The window may be gone after the wait, so from here on it is reached through w, fetched
    // again from the handle, and not through this. If it is gone, the model has still advanced;
    // the effect and sound are left out.
    Panel_UnlockBuildArea* w = self.Get();
    if (!w) co_return;
    BaseUIManagerCore* ui = w->Manager();
    // w is still read below, for the position and the button, so hiding must leave the window
    // alive.
    ui->HideWindow<Panel_UnlockBuildArea>(false);
    if (Panel_BuildAreaBG* bg = ui->GetWindow<Panel_BuildAreaBG>())
        if (BuildingTorvelItem* view = bg->buildingTorvelItem.Get())
            BuildParticleManager::Instance()
                ->AddBuildCompleteParticle(view->GetNode(), w->GetNode()->GetPosition())
                .Forget();
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound2D(sounds->UnlockNewBuildSence(), 1, false);
    if (eng::Button* b = w->unlockAreaBtn.Get()) b->SetInteractable(true);
}
