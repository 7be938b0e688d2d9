/*
 * Drives the home page's button for the current build area. InitButtonState reads BuildAreaManager
 * and puts the button in one of three states: everything built, new area still locked, or area
 * under construction. It records the last two in isShowCanBuildPanel, which then decides whether
 * the pulse may run and which panel a click opens. Find must bind the children first, though a
 * missing text, image or node is skipped.
 */
#include "home/AreaButton.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_UnlockBuildArea.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

namespace {
void Show(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}
std::string ProgressText(int done, int max) { return std::to_string(done) + "/" + std::to_string(max); }
}  // namespace

void AreaButton::Find() {
    eng::Node* root = GetNode();
    // A button that is already set is kept; the other references are looked up anew on each call.
    if (!areaBtn) areaBtn = eng::Handle<eng::Button>(root->GetComponent<eng::Button>());
    areaTxt = Finder::Bind<eng::Text>(root, "areaTxt");
    processTxt = Finder::Bind<eng::Text>(root, "processTxt");
    areaTxtBig = Finder::Bind<eng::Text>(root, "areaTxtBig");
    processSlider = Finder::Bind<eng::Image>(root, "processSlider");
    buildingTran = Finder::Bind<eng::Node>(root, "buildingTran");
    buildedTran = Finder::Bind<eng::Node>(root, "buildedTran");
    NewAreatip = Finder::Bind<eng::Node>(root, "NewAreatip");
    RedPoint = Finder::Bind<eng::Node>(root, "RedPoint");
}

void AreaButton::Start() {
    if (wired_) return;
    wired_ = true;
    // The listener holds a handle, not this, so a click that comes after the component is gone
    // does nothing.
    eng::Handle<AreaButton> self(this);
    if (eng::Button* b = areaBtn.Get())
        b->onClick.AddListener([self] {
            if (AreaButton* a = self.Get()) a->OnClickAreaBtn();
        });
}

bool AreaButton::IsPulsing() const { return eng::tween::IsTweening(GetNode()); }

void AreaButton::InitButtonState() {
    // Killing without completing leaves the node at whatever scale the pulse had reached, so the
    // scale is put back to 1 before a state is chosen.
    eng::tween::KillTweensOf(GetNode());
    GetNode()->SetLocalScale(1);
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    eng::Button* button = areaBtn.Get();
    if (!building) return;
    // Tested before the lock, so with everything built the button is disabled and no new area is
    // offered.
    if (model->CheckIsCompleteAllBuildItem()) {
        if (button) button->SetInteractable(false);
        if (eng::Text* t = areaTxtBig.Get()) t->SetText(LocalizationMgr::GetString("Stay tuned"));
        SetBuildState(false);
        Show(NewAreatip, false);
        Show(RedPoint, false);
        return;
    }
    if (button) button->SetInteractable(true);
    if (!model->IsUnLockBuildArea()) {
        // Must be cleared before PlayNewAreaAnim below, which returns at once while it is true.
        isShowCanBuildPanel = false;
        if (eng::Text* t = areaTxtBig.Get()) t->SetText(LocalizationMgr::GetString("New Area!"));
        SetBuildState(false);
        Show(NewAreatip, true);
        Show(RedPoint, false);
        PlayNewAreaAnim();
        return;
    }
    isShowCanBuildPanel = true;
    if (eng::Text* t = areaTxt.Get()) t->SetText(LocalizationMgr::GetString(building->BuildingName));
    SetBuildState(true);
    Show(RedPoint, PlayerSave_PlayerDataManager::Instance()->star() >= model->GetTaskMissionsMaxNeedStar());
}

void AreaButton::SetBuildState(bool isBuilding) {
    Show(buildingTran, isBuilding);
    Show(buildedTran, !isBuilding);
    SetProcess();
}

void AreaButton::SetProcess() {
    ZelmorDebug::Log("设置进度");
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    if (!building) return;
    const int done = model->currentBuildingProcess(), max = building->MaxProcess;
    // A MaxProcess of 0 gives an empty bar, not a division by zero. With 3 of 4 done the fill is
    // 0.75 and the text "3/4".
    if (eng::Image* fill = processSlider.Get()) fill->SetFillAmount(max > 0 ? static_cast<float>(done) / max : 0);
    if (eng::Text* t = processTxt.Get()) t->SetText(ProgressText(done, max));
}

eng::Task<void> AreaButton::PlayProgressAnim() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    if (building && processSlider) {
        const int done = model->currentBuildingProcess(), max = building->MaxProcess;
        // The callback takes the text handle and the two numbers by value, so it does not touch
        // this button and shows the counts as they were when the animation began.
        eng::Handle<eng::Text> text(processTxt);
        eng::tween::FillAmount(processSlider, max > 0 ? static_cast<float>(done) / max : 0, kProgressTime)
            .SetEase(eng::Ease::Linear)
            .OnComplete([text, done, max] {
                if (eng::Text* t = text.Get()) t->SetText(ProgressText(done, max));
            });
    }
    // The wait is separate from the tween and also happens when there is nothing to animate, so an
    // awaiting caller is always held for kProgressMs.
    co_await eng::Delay(kProgressMs);
}

void AreaButton::PlayNewAreaAnim() {
    if (isShowCanBuildPanel) return;
    eng::Handle<eng::Node> node(GetNode());
    // -1 repeats without end, and Yoyo runs every second round backwards, so the scale swings
    // between its start and kPulseScale until the tween is killed.
    eng::tween::Scale(node, kPulseScale, kPulseTime).SetEase(eng::Ease::InQuad).SetLoops(-1, eng::LoopType::Yoyo);
}

void AreaButton::CancelNewAreaAnim() {
    // In the building state there is no pulse to cancel, so the node's tweens and scale are left
    // alone.
    if (isShowCanBuildPanel) return;
    eng::tween::KillTweensOf(GetNode());
    GetNode()->SetLocalScale(1);
}

void AreaButton::OnClickAreaBtn() {
    if (onClick) onClick();
    PlumoraEvent::s_PAD();
    PlumoraEvent::HomePage_BuildList();
    UIManager* ui = UIManager::Instance();
    // During the build guide the click also completes a guide step, before the next window is
    // shown. A guide window that is not found is skipped.
    if (PlayerSave_PlayerDataManager::Instance()->isGuideBuild())
        if (Panel_GuideBuild* guide = ui->GetWindow<Panel_GuideBuild>()) guide->ComPleteOneGuide();
    if (isShowCanBuildPanel)
        ui->ShowWindow<Panel_BuildArea>();
    else
        ui->ShowWindow<Panel_UnlockBuildArea>();
}
