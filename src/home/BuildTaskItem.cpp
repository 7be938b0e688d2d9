/*
 * Drives one row of the build list: showing a task, paying for it, and playing its completion. A
 * tap disables the button and starts PayTask, which records the task, takes the stars, flies them
 * to the row, and then swaps the list for the building view while the new parts are built. When
 * the list is shown again, OnEnable starts PlayCompleteOneTaskAnim, which acts only on the row
 * whose task matches the background window's startBuildingTask. Each coroutine checks its handles
 * again after waiting, because the row or windows can vanish in between.
 */
#include "home/BuildTaskItem.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/BuildResLoadHelper.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Welcome.h"
#include "player/BuildingAreaSaveData.h"
#include "player/ItemManager.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/StarShower.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"

void BuildTaskItem::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void BuildTaskItem::Start() {
    // The listener is added once per row; a second one would run the click handler twice for each
    // tap.
    if (listening_) return;
    listening_ = true;
    eng::Handle<BuildTaskItem> self(this);
    if (eng::Button* b = buildBtn.Get())
        b->onClick.AddListener([self] {
            if (BuildTaskItem* row = self.Get()) row->OnClickBuildBtn();
        });
}

void BuildTaskItem::OnEnable() { PlayCompleteOneTaskAnim().Forget(); }

// Also undoes what the animations left behind: a finished row has scale 0, a hidden button and a
// visible check mark. The row keeps a pointer to the task, so the task must outlive the row's use
// of it.
void BuildTaskItem::RefrehItem(const cfg::BuildingTask& task) {
    // A button animation still running from the previous task would otherwise shrink and hide the
    // button of the new one.
    sequenceBtn.Kill();
    buildingTask = &task;
    if (eng::Text* t = taskIntroTxt.Get()) t->SetText(LocalizationMgr::GetString(task.TaskIntroLanguageKey));
    if (GImage_SizeAdaptive* img = taskImg.Get()) {
        BuildResLoadHelper* res = BuildResLoadHelper::Instance();
        img->SetSprite(res->currentBuildTaskAtlas ? res->currentBuildTaskAtlas->GetSprite(task.TaskSpriteName)
                                                  : nullptr);
    }
    if (eng::Text* t = currencyNumTxt.Get()) t->SetText(std::to_string(task.NeedStar));
    if (eng::Button* b = buildBtn.Get()) {
        b->GetNode()->SetLocalScale(1);
        b->GetNode()->SetActive(true);
        b->SetInteractable(true);
    }
    GetNode()->SetLocalScale(1);
    if (eng::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    if (eng::Node* n = buyClickImg.Get()) n->SetActive(false);
}

void BuildTaskItem::OnClickBuildBtn() {
    // The button answers once per task: a second tap during the payment does nothing.
    if (eng::Button* b = buildBtn.Get()) {
        if (!b->GetInteractable()) return;
        b->SetInteractable(false);
    }
    PayTask().Forget();
}

eng::Task<void> BuildTaskItem::PayTask() {
    eng::Handle<BuildTaskItem> self(this);
    // Kept in a local, so the payment and the build stay with the tapped task even if the row is
    // refilled with another during the waits.
    const cfg::BuildingTask* task = buildingTask;
    Panel_BuildArea* window = panel.Get();
    auto reenable = [self] {
        if (BuildTaskItem* row = self.Get())
            if (eng::Button* b = row->buildBtn.Get()) b->SetInteractable(true);
    };
    if (!task || !window) co_return;
    PlumoraEvent::GF_UseStar_12();
    PlumoraEvent::BuildList_Build();
    // Remembered before the guide step is completed, since that may change the answer; it is
    // needed again at the very end.
    const bool wasGuide = Panel_BuildArea::IsGuidePending();
    if (wasGuide)
        if (Panel_GuideBuild* guide = UIManager::Instance()->GetWindow<Panel_GuideBuild>()) guide->ComPleteOneGuide();
    PlumoraEvent::s_PADBuild();
    BuildAreaManager* model = BuildAreaManager::Instance();
    // Checked before any star is taken, so a task that is already built cannot be paid for twice.
    if (!model->IsTaskOpen(task->Id)) {
        ZelmorDebug::LogError("BuildTaskItem: task " + std::to_string(task->Id) + " is already built; nothing paid");
        co_return;
    }
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    UIManager* ui = UIManager::Instance();
    // Having exactly the needed number is enough: with 3 stars a task costing 3 goes on, one
    // costing 4 opens the window for missing stars instead of this list.
    if (player->star() < task->NeedStar) {
        reenable();
        ui->ShowWindow<Panel_StarNotEnough>();
        ui->HideWindow<Panel_BuildArea>(false);
        co_return;
    }
    if (eng::Button* m = window->maskBtn.Get()) m->SetInteractable(false);
    PlumoraEvent::Build_Task(task->Id);
    // The task goes into the record first and the star payment saves both together, so quitting during the
    // animations that follow loses neither.
    const BuildingAreaSaveData before = player->BuildingAreaSaveData();
    model->CompleteOneTask(*task, false);
    if (!ItemManager::Instance()->SubCurrency(cfg::CurrencyType::Star, task->NeedStar)) {
        player->BuildingAreaSaveData() = before;
        // Rebuilds the model's state from the restored record, because CompleteOneTask has already
        // run on it.
        model->InitBuildInfo();
        reenable();
        if (eng::Button* m = window->maskBtn.Get()) m->SetInteractable(true);
        co_return;
    }
    // Comes after the payment succeeded, so a refused one never hands out the reward.
    model->GrantCompletedReward();
    // Covers the list against taps while the animations run; it is lifted just before the list is
    // hidden.
    if (eng::Node* mask = window->clickMask.Get()) mask->SetActive(true);

    eng::Handle<eng::Node> btn(buildBtn ? buildBtn->GetNode() : nullptr);
    if (btn)
        eng::tween::Scale(btn, 0.9f, 0.1f).OnComplete([btn] {
            if (btn) eng::tween::Scale(btn, 1.0f, 0.1f);
        });
    // The star counter is the home window's when it is open, else this window's own.
    StarShower* stars = nullptr;
    if (Panel_Welcome* home = ui->GetWindow<Panel_Welcome>())
        if (eng::Node* n = Finder::DeepFind(home->GetNode(), "starShower")) stars = n->GetComponent<StarShower>();
    if (!stars)
        if (eng::Node* n = Finder::DeepFind(window->GetNode(), "starShower")) stars = n->GetComponent<StarShower>();
    // The row may be destroyed while the stars fly, which is why members are reached through self
    // from here on.
    if (stars) co_await stars->FlyAnim_Line(task->NeedStar, currencyIcon.Get(), nullptr);
    if (!self) co_return;
    if (btn) {
        self->sequenceBtn = eng::tween::NewSequence();
        self->sequenceBtn.Append(eng::tween::Scale(btn, 1.1f, 0.2f));
        self->sequenceBtn.Append(eng::tween::Scale(btn, 0.0f, 0.2f).SetEase(eng::Ease::Linear));
        self->sequenceBtn.AppendCallback([btn] {
            if (btn) btn->SetActive(false);
        });
        // Tied to the button's node, the object that its tweens scale.
        self->sequenceBtn.SetTarget(btn);
    }
    // The button's pop and shrink take 0.2 + 0.2 = 0.4 s, so this leaves 0.15 s before the windows
    // change.
    co_await eng::Delay(550);
    window = self ? self->panel.Get() : nullptr;
    if (!window) co_return;
    if (eng::Button* m = window->maskBtn.Get()) m->SetInteractable(true);
    if (eng::Node* mask = window->clickMask.Get()) mask->SetActive(false);
    ui = UIManager::Instance();
    ui->HideWindow<Panel_BuildArea>(true);
    Panel_BuildAreaBG* bg = ui->ShowWindow<Panel_BuildAreaBG>();
    // The list comes back only after the build has finished playing. The UI manager is then
    // fetched again without creating one, as it may have gone during that time.
    if (bg) co_await bg->StartBuild(*task);
    ui = UIManager::InstanceNotAutoCreate();
    if (!ui) co_return;
    Panel_BuildArea* again = ui->ShowWindow<Panel_BuildArea>(UIWindowContextData::Make());
    // After the guided build, closing the list lets the queued windows start.
    if (wasGuide && again)
        again->OnHideCallDaily = [] {
            ZelmorDebug::Log("显示签到页");
            UIManagerExtension::StartDequeueUI(UIManager::Instance());
        };
}

eng::Task<void> BuildTaskItem::PlayCompleteOneTaskAnim() {
    eng::Handle<BuildTaskItem> self(this);
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_BuildAreaBG* bg = ui ? ui->GetWindow<Panel_BuildAreaBG>() : nullptr;
    // Most calls end here: a row that is merely enabled, or one whose task was not just built, has
    // nothing to play.
    if (!bg || !bg->startBuildingTask || !buildingTask || bg->startBuildingTask->Id != buildingTask->Id) co_return;
    eng::Handle<Panel_BuildAreaBG> bgHandle(bg);
    if (Panel_BuildArea* w = panel.Get())
        if (eng::Node* mask = w->clickMask.Get()) mask->SetActive(true);
    if (eng::Node* n = buyClickImg.Get()) n->SetActive(false);
    if (eng::Button* b = buildBtn.Get()) b->GetNode()->SetActive(false);
    co_await eng::Delay(300);
    BuildTaskItem* row = self.Get();
    if (!row) co_return;
    // Copied into locals, so the sequence and its callback work with handles and not with the row
    // itself.
    eng::Handle<eng::Node> check(row->buyClickImg);
    eng::Handle<eng::Node> rowNode(row->GetNode());
    eng::Handle<Panel_BuildArea> window = row->panel;
    if (check) {
        check->SetActive(true);
        check->SetLocalScale(0);
    }
    eng::Sequence seq = eng::tween::NewSequence();
    if (check) seq.Append(eng::tween::Scale(check, 1.5f, 0.2f).SetEase(eng::Ease::Linear));
    // With a check mark the sequence lasts 0.2 + 0.2 + 0.4 = 0.8 s, without one 0.6 s, in both
    // cases after the 0.3 s delay above.
    seq.AppendInterval(0.2f);
    seq.Append(eng::tween::Scale(rowNode, 0.0f, 0.4f));
    seq.AppendCallback([bgHandle, window] {
        // Cleared before InitPanel rebuilds the list, so rows enabled by that or by a later
        // opening do not play this again.
        if (Panel_BuildAreaBG* b = bgHandle.Get()) b->startBuildingTask = nullptr;
        if (Panel_BuildArea* w = window.Get()) {
            if (eng::Node* mask = w->clickMask.Get()) mask->SetActive(false);
            w->InitPanel();
        }
    });
    seq.SetTarget(rowNode);
}

// Puts the button back and hides the check mark first, so the shared completion animation starts
// from the unpaid look.
eng::Task<void> BuildTaskItem::PlayCompleteAreaAnim() {
    if (eng::Node* n = buyClickImg.Get()) n->SetActive(false);
    if (eng::Button* b = buildBtn.Get()) b->GetNode()->SetActive(true);
    co_await BuildAreaManager::PlayBuildTaskBtnComplete(buildBtn ? buildBtn->GetNode() : nullptr, buyClickImg.Get());
}
