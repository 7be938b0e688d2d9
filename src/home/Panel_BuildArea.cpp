/*
 * Runs the window in which the player works through the current building's tasks or pays stars to
 * finish them all at once. OnBeforeShow plays the opening and refreshes the progress and the
 * finish offer, and InitPanel fills the task list or goes straight on to the reward when the
 * building is complete. The star counter is one node shared with the home window: it is fetched on
 * show and given back in OnHide. clickMask, maskBtn and completing_ hold off input while an
 * animation or a finish runs. Callbacks keep a handle and look the window up again, as it may be
 * gone by then.
 */
#include "home/Panel_BuildArea.h"

#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/BuildTaskItem.h"
#include "home/HomeEntries.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_BuildReward.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Welcome.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/ItemManager.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

Panel_BuildArea::Panel_BuildArea(const Panel_BuildArea& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

// The base goes first, then the fields of this class through the same map, so that fields copied
// by the constructor above are translated for the clone.
void Panel_BuildArea::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

bool Panel_BuildArea::IsGuidePending() {
    // Both are needed: the player's record still asks for the guide, and an opener is wired for
    // it.
    return PlayerSave_PlayerDataManager::Instance()->isGuideBuild() && HomeEntries::Has(HomeEntry::BuildGuide);
}

// The guide's hand points at the first task's build button: with too few stars for it (a first game quit
// early) the hand would lead into "not enough stars" with no way out, so the step waits for a later visit
// and the window keeps its close button meanwhile.
bool Panel_BuildArea::IsGuideLeading() { return IsGuidePending() && CanPayGuidedTask(); }

bool Panel_BuildArea::CanPayGuidedTask() {
    const BuildAreaManager* model = BuildAreaManager::Instance();
    // Without a first task there is nothing for the hand to point at, which counts as not payable.
    if (!model || model->taskMissions.empty() || !model->taskMissions.front()) return false;
    // Exactly enough stars will do: a task that needs 2 is payable with 2 but not with 1.
    return PlayerSave_PlayerDataManager::Instance()->star() >= model->taskMissions.front()->NeedStar;
}

// Lets callers switch nodes that may not be bound; an empty handle is passed over.
void Panel_BuildArea::SetActive(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

void Panel_BuildArea::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Normal; }

void Panel_BuildArea::OnInit() {
    eng::Handle<Panel_BuildArea> self(this);
    if (auto* list = buildAreaTaskScrollview.Get())
        for (auto& cell : list->cells)
            if (BuildTaskItem* row = cell.Get()) row->panel = self;
    SetActive(clickMask, false);
    InitUIEvent();
}

void Panel_BuildArea::InitUIEvent() {
    eng::Handle<Panel_BuildArea> self(this);
    if (eng::Button* b = closeBtn.Get())
        b->onClick.AddListener([self] {
            Panel_BuildArea* w = self.Get();
            if (!w) return;
            // Leaving during the guide takes its hand along; the guide picks up again at the next build.
            if (Panel_GuideBuild* guide = UIManager::Instance()->GetWindow<Panel_GuideBuild>(false, false);
                guide && guide->IsShown())
                guide->Hide();
            w->HideSelfAnim();
        });
    if (eng::Button* b = maskBtn.Get())
        b->onClick.AddListener([self] {
            // A tap on the background acts as a tap on the close button, and only while that
            // button is active, so hiding the close button shuts this way out too.
            ZelmorDebug::Log("点击遮罩");
            if (Panel_BuildArea* w = self.Get())
                if (eng::Button* close = w->closeBtn.Get(); close && close->GetNode()->ActiveSelf())
                    close->onClick.Invoke();
        });
    if (eng::Button* b = completeAreaBtn.Get())
        b->onClick.AddListener([self] {
            if (Panel_BuildArea* w = self.Get()) w->OnClickCompleteArea().Forget();
        });
    if (eng::Button* b = BoxImage.Get())
        b->onClick.AddListener([self] {
            Panel_BuildArea* w = self.Get();
            const cfg::BuildingItem* building = BuildAreaManager::Instance()->currentbuildingItem;
            // Without a current building there is no reward to preview, and the box must still
            // exist because the bubble is placed at its position.
            if (!w || !building || !w->BoxImage) return;
            GetRewardsPanel_Helper::Show_Lit_FlipVer(w->BoxImage->GetNode()->GetPosition(),
                                                     ItemManager::Instance()->GetRewardsData(building->Reward),
                                                     Direction::Left, nullptr);
        });
}

void Panel_BuildArea::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    PlumoraEvent::GF_Build();
    ShowSelfAnim();
    AlwaysRefresh();
    // Progress and offer are refreshed on each show, but the task list is rebuilt only when the
    // window is opened without show data.
    if (!showData) InitPanel();
}

// Gives the star counter back to the home window, however this window came to be hidden.
void Panel_BuildArea::OnHide(const UIWindowContextDataPtr&) { InitStarShower(false); }

void Panel_BuildArea::ShowSelfAnim() {
    // Off during the opening, so a tap on the background cannot start the closing animation on top
    // of it.
    if (eng::Button* m = maskBtn.Get()) m->SetInteractable(false);
    eng::Handle<Panel_BuildArea> self(this);
    UIAnimationHelper::UIScaleAnimation_Open(
        tra_animation.Get(),
        [self] {
            Panel_BuildArea* w = self.Get();
            if (!w) return;
            // The guide's first step waits for the end of the animation, when the card has reached
            // its full size.
            if (IsGuideLeading() && PlayerSave_PlayerDataManager::Instance()->currentGuidBuildStep() == 1)
                Panel_GuideBuild::Show(1);
            // The background never closes the window during the guide or over a finished building.
            if (!IsGuideLeading() && !BuildAreaManager::Instance()->CheckIsCompleteCurrentBuildItem())
                if (eng::Button* m = w->maskBtn.Get()) m->SetInteractable(true);
        },
        kShowAnimationTime, 0.3f, 1.0f);
}

void Panel_BuildArea::HideSelfAnim() {
    // Blocks the window's controls while it shrinks; the callback below takes the block away and
    // then does the actual hiding.
    SetActive(clickMask, true);
    if (eng::Button* m = maskBtn.Get()) m->SetInteractable(false);
    eng::Handle<Panel_BuildArea> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        tra_animation.Get(),
        [self] {
            Panel_BuildArea* w = self.Get();
            if (!w) return;
            SetActive(w->clickMask, false);
            if (eng::Button* m = w->maskBtn.Get()) m->SetInteractable(true);
            w->HideSelf();
        },
        kShowAnimationTime, 1.0f, 0.2f);
}

// Hides at once, without the animation, and puts both masks back so that the next show starts
// clean. The waiting callback runs last, after the window has been hidden.
void Panel_BuildArea::HideSelf() {
    if (BaseUIManagerCore* ui = Manager()) ui->HideWindow<Panel_BuildArea>(false);
    SetActive(clickMask, false);
    if (eng::Button* m = maskBtn.Get()) m->SetInteractable(true);
    if (OnHideCallDaily) {
        // The callback is moved out and the member cleared before the call, so it runs once even
        // if it leads back here, and it may set a new one. The explicit null is needed because a
        // moved-from std::function has no defined content.
        auto call = std::move(OnHideCallDaily);
        OnHideCallDaily = nullptr;
        call();
    }
}

void Panel_BuildArea::AlwaysRefresh() {
    InitStarShower(true);
    RefreshProgress();
    RefreshOneComplete();
}

void Panel_BuildArea::InitStarShower(bool isBuildLayer) {
    BaseUIManagerCore* ui = Manager();
    Panel_Welcome* home = ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
    if (!home) return;
    // The star counter moves between the home window and this one; it is wherever it was left.
    eng::Node* star = Finder::DeepFind(isBuildLayer ? home->GetNode() : GetNode(), "starShower");
    if (!star) return;
    eng::Node* target = isBuildLayer ? GetNode() : home->starShowerParent.Get();
    if (target) star->SetParent(target, true);
}

void Panel_BuildArea::InitPanel() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    model->InitBuildInfo();
    // Filled only when empty, so tasks already on offer stay as they are when the window is opened
    // again.
    if (model->taskMissions.empty()) model->RefreshTaskMissions();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    if (eng::Text* t = buildNameTxt.Get())
        t->SetText(building ? LocalizationMgr::GetString(building->BuildingName) : "");
    if (!building) return;
    // A finished building has no tasks to list, so the window hands over to the reward and hides
    // itself.
    if (model->CheckIsCompleteCurrentBuildItem()) {
        PlayCompleteBuildAnim();
        return;
    }
    if (auto* list = buildAreaTaskScrollview.Get()) list->RefreshScrollview(model->taskMissions);
    // The last guide step is started only after the list has been refreshed.
    if (IsGuideLeading() && PlayerSave_PlayerDataManager::Instance()->currentGuidBuildStep() == 2)
        StartLastGuide().Forget();
}

// Waits six frames before the second guide step; nothing of the window is used after the wait.
eng::Task<void> Panel_BuildArea::StartLastGuide() {
    co_await eng::DelayFrame(6);
    ZelmorDebug::Log("开始最后引导");
    Panel_GuideBuild::Show(2);
}

void Panel_BuildArea::RefreshProgress() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    const int max = building ? building->MaxProcess : 0;
    const int done = building ? model->currentBuildingProcess() : 0;
    // With 3 of 8 steps done the bar stands at 0.375 and the text below reads "3/8". A maximum of
    // 0, as without a building, gives an empty bar instead of a division by zero, and the cast
    // keeps the division from being done in whole numbers.
    if (eng::Image* s = processSlider.Get()) s->SetFillAmount(max > 0 ? static_cast<float>(done) / max : 0);
    if (eng::Text* t = processTxt.Get()) t->SetText(std::to_string(done) + "/" + std::to_string(max));
    // Translated like the title above it: a player of another language would read the English name here.
    if (eng::Text* t = processTitleTxt.Get())
        t->SetText(building ? LocalizationMgr::GetString(building->BuildingName) : "");
}

// Shows or hides the offer to finish the building with one payment, and fits the card's height to
// it.
void Panel_BuildArea::RefreshOneComplete() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    const int remain = building ? model->GetCompleteCurrentBuildRemainStart() : 0;
    // Offered when stars are still owed and the building's index is at least 2; at index 0 or 1 it
    // stays hidden whatever remains.
    const bool offer = building && remain != 0 && BuildAreaManager::GetCurrentBuildIndex(*building) >= 2;
    SetActive(oneCompleteTran, offer);
    // Without the offer the card ends under its list instead of leaving an empty half; its top and every
    // button on it stay where they are.
    if (eng::Node* card = tra_animation.Get())
        if (auto* rect = card->GetComponent<eng::RectTransform>()) {
            const float height = offer ? kCardHeight : kCardHeightNoOffer;
            rect->SetSizeDelta({rect->GetSizeDelta().x, height});
            // Moves the card by half of the height it loses. With a centred pivot and heights of,
            // say, 1000 and 600 it goes up by 200, and its top edge stays 500 above kCardY in both
            // cases. With the offer the shift is 0.
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, kCardY + (kCardHeight - height) / 2});
        }
    if (!offer) return;
    // OnClickCompleteArea hands these two nodes to the button's completion effect, so a new offer
    // sets them to their starting state.
    if (eng::Button* b = completeAreaBtn.Get()) b->GetNode()->SetActive(true);
    SetActive(completeAreaBuyClickImg, false);
    if (eng::Text* t = completeAreaStarNumTxt.Get()) t->SetText(std::to_string(remain));
}

// Takes the remaining price, completes the tasks in the model, plays the effects and then opens
// the reward. It waits in the middle, so it holds itself by handle and checks that again before
// touching the window.
eng::Task<void> Panel_BuildArea::OnClickCompleteArea() {
    // One finish at a time: the button stays off until this one has run.
    if (completing_) co_return;
    eng::Handle<Panel_BuildArea> self(this);
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    if (!building || model->CheckIsCompleteCurrentBuildItem()) co_return;
    const int remain = model->GetCompleteCurrentBuildRemainStart();
    BaseUIManagerCore* ui = Manager();
    // With a price of 5 and 4 stars the player is sent to the "not enough stars" window, before
    // anything has been locked or taken.
    if (PlayerSave_PlayerDataManager::Instance()->star() < remain) {
        ui->ShowWindow<Panel_StarNotEnough>();
        ui->HideWindow<Panel_BuildArea>(false);
        co_return;
    }
    // Set before the stars are taken, so a second tap cannot pay again while this run is under
    // way.
    completing_ = true;
    if (eng::Button* b = completeAreaBtn.Get()) b->SetInteractable(false);
    // If the payment is refused, the flag and the button are put back; otherwise the offer would
    // stay locked.
    if (!ItemManager::Instance()->SubCurrency(cfg::CurrencyType::Star, remain)) {
        completing_ = false;
        if (eng::Button* b = completeAreaBtn.Get()) b->SetInteractable(true);
        co_return;
    }
    // The model is completed right after the payment and before any animation, so what follows
    // only shows a result already reached.
    model->CompleteCurrentBuildAllTask();
    if (Panel_BuildAreaBG* bg = ui->GetWindow<Panel_BuildAreaBG>())
        if (BuildingTorvelItem* view = bg->buildingTorvelItem.Get()) view->InitBuildStartAnim().Forget();
    BuildAreaManager::PlayBuildTaskBtnComplete(completeAreaBtn ? completeAreaBtn->GetNode() : nullptr,
                                               completeAreaBuyClickImg.Get())
        .Forget();
    const int max = building->MaxProcess;
    // The tween gets its own copies of these handles and of the maximum, because it may still run
    // after the window is gone.
    eng::Handle<eng::Image> slider(processSlider);
    eng::Handle<eng::Text> text(processTxt);
    const float start = slider ? slider->GetFillAmount() : 0;
    eng::tween::Value(start, 1.0f, 0.8f, [slider, text, max](float v) {
        if (eng::Image* s = slider.Get()) s->SetFillAmount(v);
        // Counts up in whole steps along with the bar: with a maximum of 8, a fill of 0.5 reads
        // "4/8". The small addition keeps a product such as 2.99999, a rounding error below 3,
        // from being shown as 2.
        if (eng::Text* t = text.Get())
            t->SetText(std::to_string(static_cast<int>(std::floor(v * max + 1e-4f))) + "/" + std::to_string(max));
    }).SetTarget(eng::Handle<eng::Object>(slider.Get()));
    Panel_BuildAreaBG::PlayAreaProgress().Forget();
    std::vector<BuildTaskItem*> rows;
    if (auto* list = buildAreaTaskScrollview.Get()) rows = list->ShownCells();
    // Rows are held by handle, since one may disappear while the last animation is awaited.
    std::vector<eng::Handle<BuildTaskItem>> held(rows.begin(), rows.end());
    for (std::size_t i = 0; i < held.size(); ++i) {
        BuildTaskItem* row = held[i].Get();
        if (!row) continue;
        // The earlier rows are started without waiting, so the animations overlap; only the last
        // one is awaited before the reward.
        if (i + 1 < held.size())
            row->PlayCompleteAreaAnim().Forget();
        else
            co_await row->PlayCompleteAreaAnim();
    }
    // With no rows there is no animation to wait for, so a fixed delay stands in and lets the
    // progress bar be seen.
    if (held.empty()) co_await eng::Delay(800);
    Panel_BuildArea* w = self.Get();
    if (!w) co_return;
    w->PlayCompleteBuildAnim();
    // Released after the window has handed over to the reward, so the button cannot be used in
    // between and works again for the next building.
    w->completing_ = false;
    if (eng::Button* b = w->completeAreaBtn.Get()) b->SetInteractable(true);
}

// Hands over to the reward window: input is blocked, the reward is shown, and then this window
// hides. HideSelf comes last because it lifts this window's own masks again and runs the waiting
// callback, by which time the reward window has already been asked for.
void Panel_BuildArea::PlayCompleteBuildAnim() {
    if (eng::Button* m = maskBtn.Get()) m->SetInteractable(false);
    ZelmorDebug::Log("打开遮罩3");
    // The home window's blocker is released by the sequence after the reward window, so it is only set
    // when there is a reward window to hand over to.
    if (BaseUIManagerCore* ui = Manager()) {
        if (Panel_Welcome* home = ui->GetWindow<Panel_Welcome>())
            if (eng::Node* mask = home->clickMask.Get()) mask->SetActive(true);
        SetActive(clickMask, true);
        ui->ShowWindow<Panel_BuildReward>();
    }
    HideSelf();
}
