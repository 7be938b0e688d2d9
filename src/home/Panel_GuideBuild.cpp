/*
 * Leads a new player through three steps by moving a bobbing hand to the place to tap. Show opens
 * the window and StartGuide places the hand, then PlayHandAnim advances the saved step and starts
 * the bobbing. ComPleteOneGuide reads that advanced step: 1 or 2 hides the window until the next
 * step, 3 clears the guide flag and destroys it. While step 0 runs, the home window's area button
 * sits under this window's mask and has to be handed back.
 */
#include "home/Panel_GuideBuild.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/AreaButton.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_Welcome.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/UIEventListener.h"
#include "ui/UIManager.h"

void Panel_GuideBuild::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Top2; }

void Panel_GuideBuild::Find() {
    eng::Node* root = GetNode();
    mask = Finder::Bind<eng::RectTransform>(root, "mask");
    hand = Finder::Bind<eng::RectTransform>(root, "hand");
    tipTran = Finder::Bind<eng::RectTransform>(root, "tipTran");
    img_TipShadow = Finder::Bind<eng::RectTransform>(root, "img_TipShadow");
}

void Panel_GuideBuild::OnInit() {
    Find();
    // The first step holds every other home button under its dim: a tap on the dim steps aside, as
    // leaving home does, and the building's own button still leads on to the next step.
    eng::Handle<Panel_GuideBuild> self(this);
    if (eng::RectTransform* m = mask.Get())
        UIEventListener::Get(m->GetNode())->onClick = [self](eng::Node*, eng::PointerEventData&) {
            Panel_GuideBuild* w = self.Get();
            // guideStep keeps its value after hiding, so IsShown is what rejects a tap that
            // arrives once step 0 is over.
            if (w && w->guideStep == 0 && w->IsShown()) w->ComPleteOneGuide();
        };
}

void Panel_GuideBuild::Show(int step) {
    UIManager* ui = UIManager::Instance();
    if (Panel_GuideBuild* w = ui->ShowWindow<Panel_GuideBuild>()) w->StartGuide(step);
}

// At a saved step of 3, StartGuide no longer accepts 0, 1 or 2, so the guide cannot finish through
// its steps; this lets a caller detect that.
bool Panel_GuideBuild::IsOverdue() {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    return record->isGuideBuild() && record->currentGuidBuildStep() >= 3;
}

void Panel_GuideBuild::StartGuide(int step) {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    // Also stops a repeated start: after StartGuide(0) the saved step is 1, so a second
    // StartGuide(0) ends here. Otherwise the mask would be recorded as the button's original
    // parent.
    if (!record->isGuideBuild() || step != record->currentGuidBuildStep()) return;
    ZelmorDebug::LogWarning("开始引导步骤" + std::to_string(step));
    eng::Node* handNode = hand ? hand->GetNode() : nullptr;
    if (handNode) {
        // The bobbing loops without end and would go on writing the hand's height while it is
        // being placed anew.
        eng::tween::KillTweensOf(hand);
        handNode->SetActive(false);
    }
    UIManager* ui = UIManager::Instance();
    if (step == 0) {
        ShowTip(true);
        if (mask) mask->GetNode()->SetActive(true);
        Panel_Welcome* home = ui->GetWindow<Panel_Welcome>();
        AreaButton* area = home ? home->areaButton.Get() : nullptr;
        if (area && mask) {
            // Remembered before the move, because SetParent replaces the parent that
            // ComPleteOneGuide must restore.
            originParent = eng::Handle<eng::Node>(area->GetNode()->GetParent());
            area->GetNode()->SetParent(mask->GetNode(), true);
        }
        if (handNode && area) {
            handNode->SetPosition(area->GetNode()->GetPosition());
            // Lifts the hand from the button's position in canvas units. With a lift of 290 and a
            // bob of 180, it swings between 290 and 110 above that point, turned upside down.
            hand->SetAnchoredPosition(hand->GetAnchoredPosition() + eng::Vec2{0, kHandLift});
            handNode->SetLocalRotationZ(180);
        }
    } else {
        ShowTip(false);
        if (mask) mask->GetNode()->SetActive(false);
        Panel_BuildArea* tasks = ui->GetWindow<Panel_BuildArea>();
        eng::Node* place = tasks ? tasks->guidHandPos.Get() : nullptr;
        // Without the task window or its marker, the hand stays where it last was.
        if (handNode && place) handNode->SetPosition(place->GetPosition());
        if (handNode) handNode->SetLocalRotationZ(0);
    }
    // Has to follow the placing, since the bob starts from the hand's current height.
    PlayHandAnim();
    guideStep = step;
}

void Panel_GuideBuild::ShowTip(bool show) {
    for (const auto* part : {&tipTran, &img_TipShadow})
        if (eng::RectTransform* rect = part->Get()) rect->GetNode()->SetActive(show);
}

void Panel_GuideBuild::PlayHandAnim() {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    // The step counts as done as soon as it starts, even if the app closes before the player acts.
    record->currentGuidBuildStep(record->currentGuidBuildStep() + 1);
    eng::RectTransform* rect = hand.Get();
    // A missing hand loses just the animation; the step has already been counted above.
    if (!rect) return;
    rect->GetNode()->SetActive(true);
    eng::tween::AnchorPosY(hand, rect->GetAnchoredPosition().y - kHandBob, kHandBobTime)
        .SetEase(eng::Ease::InSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void Panel_GuideBuild::ComPleteOneGuide() {
    ZelmorDebug::LogWarning("完成引导");
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (record->currentGuidBuildStep() < totalStep) {
        // A saved step of 1 means step 0 is the one ending, the step that moved the button.
        // Clearing originParent afterwards keeps a second call from moving it again.
        if (record->currentGuidBuildStep() == 1 && originParent) {
            Panel_Welcome* home = ui->GetWindow<Panel_Welcome>();
            if (AreaButton* area = home ? home->areaButton.Get() : nullptr)
                area->GetNode()->SetParent(originParent.Get(), true);
            originParent = {};
        }
        if (hand) eng::tween::KillTweensOf(hand);
        Hide();
        return;
    }
    ZelmorDebug::LogWarning("完成全部引导");
    record->isGuideBuild(false);
    // Kept for last, as nothing here may touch the window once it is destroyed.
    ui->DestroyWindow<Panel_GuideBuild>();
}
