/*
 * Runs two building sequences behind the home window. A paid task goes through StartBuild, which
 * raises home's click mask, slides home out, plays the task's parts, slides home back, advances
 * the area progress and lets OnCompleteBuildAnim lower the mask. Closing the reward window starts
 * PlayViewBgOnRewardPanelCloseAnim, which replays the finished building and offers a skip. The
 * replay's normal end and the skip both go through OnBuildAnimComplete, which redraws the area
 * button and brings home back. The sequences are coroutines, so the window can die while they
 * wait, and they test a handle to it before using members again.
 */
#include "home/Panel_BuildAreaBG.h"

#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/task/CancellationToken.h"
#include "engine/tween/Tweens.h"
#include "home/AreaButton.h"
#include "home/BuildAreaManager.h"
#include "home/BuildResLoadHelper.h"
#include "home/Panel_Welcome.h"
#include "services/PlumoraEvent.h"
#include "ui/UIManager.h"

void Panel_BuildAreaBG::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_BuildAreaBG::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Bottom; }

// The listener holds a handle instead of this, so a click arriving after the window is destroyed
// does nothing. The button stays hidden until a replay shows it through SetSkipShow.
void Panel_BuildAreaBG::OnInit() {
    eng::Handle<Panel_BuildAreaBG> self(this);
    if (eng::Button* b = SkipBtn.Get()) {
        b->onClick.AddListener([self] {
            if (Panel_BuildAreaBG* w = self.Get()) w->OnSkipOnCompleteAnim().Forget();
        });
        b->GetNode()->SetActive(false);
    }
}

// Looks home up on first use and again whenever the cached handle has gone empty. The result can
// still be null, so callers test it each time and don't keep the pointer across an await.
Panel_Welcome* Panel_BuildAreaBG::panel_Welcome() {
    if (!_panel_Welcome)
        if (BaseUIManagerCore* ui = Manager())
            _panel_Welcome = eng::Handle<Panel_Welcome>(ui->GetWindow<Panel_Welcome>());
    return _panel_Welcome.Get();
}

// Static and free of window state, so StartBuild can await it without testing its own handle
// first. Without an area button it finishes at once.
eng::Task<void> Panel_BuildAreaBG::PlayAreaProgress() {
    if (AreaButton* area = Panel_Welcome::HomeAreaButton()) co_await area->PlayProgressAnim();
}

void Panel_BuildAreaBG::RefreshAreaButton() {
    if (AreaButton* area = Panel_Welcome::HomeAreaButton()) area->InitButtonState();
}

// The task is taken by reference, read again after the first await and kept in startBuildingTask,
// so the caller must pass an object that outlives the whole sequence, not a temporary.
eng::Task<void> Panel_BuildAreaBG::StartBuild(const cfg::BuildingTask& task) {
    eng::Handle<Panel_BuildAreaBG> self(this);
    if (Panel_Welcome* home = panel_Welcome()) {
        // The mask goes up before the first await, so home takes no clicks during the slide.
        // OnCompleteBuildAnim takes it down at the end.
        if (eng::Node* mask = home->clickMask.Get()) mask->SetActive(true);
        co_await home->PlayOutScreenAnim();
    }
    if (!self) co_return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound2D(sounds->BuildTask(), 1, false);
    startBuildingTask = &task;
    ZelmorDebug::LogWarning("打开遮罩2");
    PlumoraEvent::Build_Animated();
    if (BuildingTorvelItem* view = buildingTorvelItem.Get())
        co_await view->PlayCurrentBuildItmeTorvel(task.CompleteTaskAnimName);
    co_await eng::Delay(100);
    if (!self) co_return;
    if (Panel_Welcome* home = self->panel_Welcome()) co_await home->PlayInScreenAnim();
    co_await PlayAreaProgress();
    if (Panel_BuildAreaBG* w = self.Get()) w->OnCompleteBuildAnim();
}

eng::Task<void> Panel_BuildAreaBG::PlayViewBgOnRewardPanelCloseAnim() {
    eng::Handle<Panel_BuildAreaBG> self(this);
    if (Panel_Welcome* home = panel_Welcome()) co_await home->PlayOutScreenAnim();
    if (!self) co_return;
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    // Done while home is off screen: the out parts are recycled first, then the view's animation
    // data and atlas switch to the current building's, and a frame passes before the replay uses
    // them.
    res->RecycleOutPartList();
    res->viewBuildSpriteAnimData = res->currentBuildSpriteAnimData;
    res->viewBuildBGAtlas = res->currentBuildBGAtlas;
    co_await eng::NextFrame();
    if (!self) co_return;
    // Home's mask has to be down before the skip is offered.
    if (Panel_Welcome* home = self->panel_Welcome())
        if (eng::Node* mask = home->clickMask.Get()) mask->SetActive(false);
    self->SetSkipShow(true, true);
    BuildingTorvelItem* view = self->buildingTorvelItem.Get();
    if (!view) co_return;
    // A skip cancels this await, which surfaces here as an exception. Returning from the handler
    // keeps the ending from running twice, as OnSkipOnCompleteAnim calls OnBuildAnimComplete
    // itself.
    try {
        co_await view->PlayCurrentBuildItmeView(BuildAreaManager::Instance()->currentbuildingItem,
                                                BuildPartAnimTriggerType::CompleteView, kReplayIntervalMs);
    } catch (const eng::TaskCanceledException&) {
        co_return;  // skipped: the skip runs its own ending
    }
    if (!self) co_return;
    self->SetSkipShow(false, false);
    co_await self->OnBuildAnimComplete();
}

eng::Task<void> Panel_BuildAreaBG::OnSkipOnCompleteAnim() {
    eng::Handle<Panel_BuildAreaBG> self(this);
    if (eng::Button* b = SkipBtn.Get()) b->SetInteractable(false);
    // Starts the hint's 0.5 s shrink, whose end deactivates the button. The 600 ms wait below
    // outlasts it, so the button is gone before home slides back in.
    SetSkipShow(false, true);
    if (BuildingTorvelItem* view = buildingTorvelItem.Get()) {
        view->CancelViewTokenSource();
        view->InitBuildStartAnim().Forget();
    }
    co_await eng::Delay(600);
    if (Panel_BuildAreaBG* w = self.Get()) co_await w->OnBuildAnimComplete();
}

eng::Task<void> Panel_BuildAreaBG::OnBuildAnimComplete() {
    eng::Handle<Panel_BuildAreaBG> self(this);
    ZelmorDebug::LogWarning("建筑动画BG预览完了");
    RefreshAreaButton();
    if (Panel_Welcome* home = panel_Welcome()) co_await home->PlayInScreenAnim();
}

void Panel_BuildAreaBG::OnCompleteBuildAnim() {
    ZelmorDebug::LogWarning("关闭遮罩2");
    if (Panel_Welcome* home = panel_Welcome())
        if (eng::Node* mask = home->clickMask.Get()) mask->SetActive(false);
    // When this task finished the building, the area button is left as it is here;
    // OnBuildAnimComplete redraws it after the replay.
    if (!BuildAreaManager::Instance()->CheckIsCompleteCurrentBuildItem()) RefreshAreaButton();
}

// The flags select one of four cases: an animated show grows the hint from 0 to 1 and enables the
// button when the tween ends, a plain show enables it at once, an animated hide disables it first
// and deactivates it after the shrink, and a plain hide deactivates it directly. Without a hint
// text the animated cases take effect immediately.
void Panel_BuildAreaBG::SetSkipShow(bool isShow, bool isAnim) {
    eng::Button* button = SkipBtn.Get();
    if (!button) return;
    eng::Handle<eng::Button> b(button);
    // Needed for hiding too: the shrinking hint must be on an active button to be seen, and the
    // hide cases deactivate it themselves.
    button->GetNode()->SetActive(true);
    eng::Handle<eng::Node> hint(tipSkipTxt ? tipSkipTxt->GetNode() : nullptr);
    if (isShow && isAnim) {
        if (hint) {
            hint->SetLocalScale(0);
            eng::tween::Scale(hint, 1.0f, 0.5f).OnComplete([b] {
                if (b) b->SetInteractable(true);
            });
        } else {
            button->SetInteractable(true);
        }
    } else if (isShow) {
        button->SetInteractable(true);
        if (hint) hint->SetLocalScale(1);
    } else if (isAnim) {
        button->SetInteractable(false);
        if (hint) {
            hint->SetLocalScale(1);
            eng::tween::Scale(hint, 0.0f, 0.5f).OnComplete([b] {
                if (b) b->GetNode()->SetActive(false);
            });
        } else {
            button->GetNode()->SetActive(false);
        }
    } else {
        button->GetNode()->SetActive(false);
    }
}

void Panel_BuildAreaBG::SetComponentLayerName(const std::string& layerName) {
    // One canvas draws the building; the layer name only matters for the log of who asked.
    ZelmorDebug::Log("Panel_BuildAreaBG layer " + layerName);
}
